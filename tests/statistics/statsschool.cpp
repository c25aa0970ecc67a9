/*
 * Builds the small school that the statistics tests read from the fixture database: first the
 * teachers and subjects, then classes, class assignments and placed lessons. Each Lesson becomes
 * one pn row, and the teacher id and the day and period names for that row are looked up in tables
 * filled earlier. So the teacher rows must exist before placeLessons runs, which is why
 * writeStatsSchool writes them first.
 */
#include "statsschool.h"
#include "timetablefixture.h"

using namespace Qt::StringLiterals;
using F = TimetableFixture;

void placeLessons(const QList<Lesson>& lessons)
{
    for (const Lesson& l : lessons) {
        // A teacher with no tn row, such as 无教师, finds nothing here and takes the id 000.
        const QString teacherId = F::rows(u"select id from tn where tn = ?"_s, {l.teacher}).value(0, u"000"_s);
        // The day and period names are copied into the row beside their ids; an id with no slot
        // row gives an empty name.
        const QString dayName = F::rows(u"select an from an where id = ?"_s, {l.day}).value(0);
        const QString periodName = F::rows(u"select bn from bn where id = ?"_s, {l.period}).value(0);
        // The class goes into both cn and rm, and the week pattern goes into wkn; every row gets
        // the same fixed 'y' and empty values for the other columns.
        F::exec(u"insert into pn (cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk) "
                "values (?, ?, ?, ?, ?, ?, ?, ?, 'y', ?, 'y', '', ?, '')"_s,
                {l.cls, l.day, dayName, l.period, periodName, l.subject, l.teacher, teacherId, l.cls, l.weeks});
    }
}

void writeTeachersAndSubjects()
{
    F::exec(u"insert into tn (id, tn) values ('001', '张三'), ('002', '李四'), ('003', '王五'), ('004', '赵六')"_s);
    F::exec(u"insert into kn (id, kn) values ('001', '语文'), ('002', '数学'), ('003', '英语'), ('004', '体育'),"
            " ('005', '自习')"_s);
}

void writeStatsSchool()
{
    // Must come before placeLessons, whose teacher lookup in tn would otherwise give every lesson
    // the id 000.
    writeTeachersAndSubjects();
    F::exec(u"insert into cn (id, cn) values ('001', '一班'), ('002', '二班'), ('003', '三班')"_s);
    // 一班 also gets 班会, which has no kn row and no lessons, while 李四's 数学 for 二班 and 三班 has lessons
    // but no fn row.
    F::exec(u"insert into fn (cn, kn, tn) values ('一班', '语文', '张三'), ('一班', '数学', '李四'),"
            " ('一班', '班会', '张三'), ('二班', '语文', '张三'), ('二班', '英语', '王五'), ('三班', '体育', '赵六')"_s);
    const QString zhang = u"张三"_s, li = u"李四"_s, wang = u"王五"_s, zhao = u"赵六"_s, none = u"无教师"_s;
    // Two pairs of rows share one slot: 李四 teaches 一班, 二班 and 三班 on 星期二 001, and 二班 has 星期二 006
    // once for odd and once for even weeks.
    placeLessons({
        {u"一班"_s, u"001"_s, u"001"_s, u"语文"_s, zhang},
        {u"一班"_s, u"001"_s, u"002"_s, u"语文"_s, zhang},
        {u"二班"_s, u"001"_s, u"004"_s, u"语文"_s, zhang},
        {u"一班"_s, u"005"_s, u"005"_s, u"语文"_s, zhang},
        {u"二班"_s, u"005"_s, u"006"_s, u"语文"_s, zhang},
        {u"一班"_s, u"002"_s, u"001"_s, u"数学"_s, li},
        {u"二班"_s, u"002"_s, u"001"_s, u"数学"_s, li},
        {u"三班"_s, u"002"_s, u"001"_s, u"数学"_s, li},
        {u"一班"_s, u"002"_s, u"002"_s, u"数学"_s, li},
        {u"二班"_s, u"002"_s, u"005"_s, u"英语"_s, wang},
        {u"二班"_s, u"002"_s, u"006"_s, u"英语"_s, wang, u"单周"_s},
        {u"二班"_s, u"002"_s, u"006"_s, u"英语"_s, wang, u"双周"_s},
        {u"二班"_s, u"002"_s, u"007"_s, u"英语"_s, wang},
        {u"二班"_s, u"003"_s, u"006"_s, u"英语"_s, wang},
        {u"二班"_s, u"003"_s, u"007"_s, u"英语"_s, wang},
        {u"二班"_s, u"003"_s, u"008"_s, u"英语"_s, wang},
        {u"三班"_s, u"001"_s, u"001"_s, u"体育"_s, zhao},
        {u"三班"_s, u"001"_s, u"005"_s, u"体育"_s, zhao},
        {u"三班"_s, u"003"_s, u"006"_s, u"体育"_s, zhao, u"单周"_s},
        {u"三班"_s, u"005"_s, u"003"_s, u"体育"_s, zhao},
        {u"三班"_s, u"004"_s, u"001"_s, u"自习"_s, none},
        {u"三班"_s, u"004"_s, u"002"_s, u"自习"_s, none},
        {u"三班"_s, u"004"_s, u"004"_s, u"自习"_s, none},
    });
}
