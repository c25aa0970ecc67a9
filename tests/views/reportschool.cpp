/*
 * Builds the fixture school for the scheduling report's tests and lists what the report should
 * show for it. writeReportSchool places lessons through the lesson fixture, then sets their two
 * flags, adds fixed lessons to gkn and unavailable periods to tn1. The three expected lists are
 * kept in step with that data by hand. Names with apostrophes check that quoting survives each
 * query. storedLessons and timetableFileBytes capture the database so tests can prove the report
 * wrote nothing.
 */
#include "reportschool.h"
#include "../scheduling/lessonfixture.h"

#include "common/sharedstate.h"

#include <QFile>

using namespace Qt::StringLiterals;
using F = TimetableFixture;

namespace {
// Sets the jd and jm flags of the lesson in one class, day and period. The value 'n' marks a flag,
// as clearAllFlags shows by setting both to 'y' for no flag.
void flag(const QString& cls, const QString& day, const QString& period, const QString& jd, const QString& jm)
{
    F::exec(u"update pn set jd = ?, jm = ? where cn = ? and an = ? and bn = ?"_s, {jd, jm, cls, day, period});
}
} // namespace

void writeReportSchool()
{
    fillSchool();
    addLessons({
        u"Class'A|星期二|第一节|数学|张三|机房|每周"_s,
        u"初一2班|星期三|第一节|数学|O'Brien|实验室|每周"_s,
        u"初一1班|星期三|第一节|P'E|O'Brien|实验室|每周"_s,
        u"初一2班|星期一|第二节|英语|李四|实验室|每周"_s,
        u"初一1班|星期二|第一节|语文|张三|初一1班|每周"_s,
        u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,
    });
    // Both flags of 初一2班 on Wednesday are 'n', which the conflict list shows as 是 in both conflict
    // columns. The other lessons have only jd set, shown as 是 and 否.
    flag(u"Class'A"_s, u"星期二"_s, u"第一节"_s, u"n"_s, u"y"_s);
    flag(u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"n"_s, u"y"_s);
    flag(u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"n"_s, u"y"_s);
    flag(u"初一2班"_s, u"星期三"_s, u"第一节"_s, u"n"_s, u"n"_s);

    // Of the fixed lessons, 初一1班's 语文 on Tuesday and 初一2班's 英语 on Monday's second period match
    // placed lessons. The other two are not placed and form the unplaced list.
    F::exec(u"insert into gkn (id, cn, an, bn, kn, tn) values "
            "('003', 'Class''A', '星期一', '第一节', '英语', ''), "
            "('001', '初一1班', '星期二', '第一节', '语文', '张三'), "
            "('001', '初一1班', '星期四', '第二节', '数学', ''), "
            "('002', '初一2班', '星期一', '第二节', '英语', '')"_s);
    // 李四 is unavailable on Monday's second period, where 初一2班's 英语 with 李四 is placed; that gives
    // the one unavailable lesson. 张三's Friday period holds no lesson.
    F::exec(u"insert into tn1 (id, tn, an, bn, jt) values "
            "('001', '张三', '星期五', '第一节', '学习'), "
            "('002', '李四', '星期一', '第二节', '开会')"_s);
}

QList<QStringList> reportSchoolConflictList()
{
    return {
        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"显示异常"_s, u"显示异常"_s},
        {u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"是"_s, u"否"_s},
        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"是"_s, u"否"_s},
        {u"初一2班"_s, u"星期三"_s, u"第一节"_s, u"是"_s, u"是"_s},
        {u"Class'A"_s, u"星期二"_s, u"第一节"_s, u"是"_s, u"否"_s},
    };
}

QList<QStringList> reportSchoolUnplacedFixedLessons()
{
    return {
        {u"初一1班"_s, u"星期四"_s, u"第二节"_s, u"数学"_s},
        {u"Class'A"_s, u"星期一"_s, u"第一节"_s, u"英语"_s},
    };
}

QList<QStringList> reportSchoolUnavailableLessons()
{
    return {{u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"英语"_s, u"李四"_s, u"开会"_s}};
}

void clearAllFlags()
{
    F::exec(u"update pn set jd = 'y', jm = 'y'"_s);
}

QStringList storedLessons()
{
    QStringList columns;
    // Comparing typeof plus hex catches a change of storage type or bytes that a plain text
    // comparison would miss, such as a number stored as an integer instead of text.
    for (const QString& c : {u"cn"_s, u"ad"_s, u"an"_s, u"bd"_s, u"bn"_s, u"kn"_s, u"tn"_s, u"id"_s, u"jd"_s, u"rm"_s,
                             u"jm"_s, u"lk"_s, u"wkn"_s, u"wk"_s, u"rmn"_s, u"zk"_s})
        columns << u"typeof(%1) || ':' || hex(%1)"_s.arg(c);
    return F::rows(u"select rowid, "_s + columns.join(u", "_s) + u" from pn order by rowid"_s);
}

QByteArray timetableFileBytes()
{
    QFile file(timetableDb.path());
    // A file that cannot be opened yields an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
