/*
 * Fills the SchoolFixture's timetable and writes pn lessons directly, bypassing the lesson
 * builder. The constructor renames periods, sets which days and periods the b, j and d pages show,
 * adds classes, teachers, subjects and rooms, then inserts ten lessons through insertLesson, which
 * resolves day, period and teacher ids by name. setPageGeometry rewrites the size fields of one
 * page kind.
 */
#include "schoolfixture.h"

using namespace Qt::StringLiterals;

namespace {
const QString shownDays = u"'星期一','星期二','星期三'"_s;
// The doubled apostrophe quotes 第7'节 inside this SQL list text.
const QString shownPeriods = u"'第一节','第二节','课间操','第五节','第7''节','晚自习'"_s;
} // namespace

void insertLesson(const PageLessonRow& l)
{
    // Names are looked up rather than ids passed, so a lesson can name a slot or teacher the
    // school lacks.
    const QueryResult day = timetableDb.query(u"select id from an where an = ?"_s, {l.an});
    const QueryResult period = timetableDb.query(u"select id from bn where bn = ?"_s, {l.bn});
    const QueryResult teacher = timetableDb.query(u"select id from tn where tn = ?"_s, {l.tn});
    // Values are positional and so must follow pn's column order; three columns are written as
    // empty text. A missing day or period id becomes empty and a missing teacher such as 无教师 gets
    // 000.
    TimetableFixture::exec(u"insert into pn values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '', ?, '', ?, '')"_s,
                           {l.cn, day.isEmpty() ? u""_s : day.text(0, 0), l.an,
                            period.isEmpty() ? u""_s : period.text(0, 0), l.bn, l.kn, l.tn,
                            teacher.isEmpty() ? u"000"_s : teacher.text(0, 0), l.jd, l.rm, l.jm, l.wkn, l.rmn});
}

void setPageGeometry(const QString& kind, double w, double h, double ww, double c1w, double c2w, double r1h,
                     double r2h)
{
    TimetableFixture::exec(u"update pp set w = ?, h = ?, ww = ?, c1w = ?, c2w = ?, r1h = ?, r2h = ? where jb = ?"_s,
                           {w, h, ww, c1w, c2w, r1h, r2h, kind});
}

SchoolFixture::SchoolFixture() : TimetableFixture(Listed)
{
    // Period 009 becomes 晚自习 in the evening; the name is bound as a parameter rather than written
    // into the SQL.
    exec(u"update bn set bn = ?, g = '否', ap = '晚上', n1 = '2' where id = '009'"_s, {u"晚自习"_s});
    exec(u"update bn set bn = ? where id = '008'"_s, {u"第7'节"_s});
    exec(u"update pp set colname = ?, rowname = ? where jb in ('b', 'j', 'd')"_s, {shownDays, shownPeriods});
    // The apostrophe class name is bound, so no quoting is needed here.
    exec(u"insert into cn (id, cn) values ('001', '一班'), ('002', ?)"_s, {u"1'班"_s});
    exec(u"insert into tn (id, tn, jn, gn) values ('001', '张三', '', ''), ('002', '李四', '', ''),"
         " ('003', '王五', '', '')"_s);
    exec(u"insert into kn (id, kn, spare) values ('001', '语文', ''), ('002', '数学', ''), ('003', '音乐', ''),"
         " ('004', '', ''), ('005', '美术', '')"_s);
    // 琴房's bs of 1 fits the header's place that holds one class.
    exec(u"insert into rm (id, rm, bs) values ('001', '琴房', '1'), ('002', '操场', '2')"_s);

    const QString c1 = u"一班"_s;
    const QString c2 = u"1'班"_s;
    const QVector<PageLessonRow> lessons{
        // 张三 teaches both classes at once in their own rooms: the later one conflicts.
        {c1, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, u"y"_s, c1, u"y"_s, u"每周"_s, u""_s},
        {c2, u"星期一"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"n"_s, c2, u"y"_s, u"每周"_s, u""_s},
        // Both classes together in 琴房, which holds one class: the second exceeds it.
        {c1, u"星期二"_s, u"第二节"_s, u"音乐"_s, u"李四"_s, u"y"_s, u"琴房"_s, u"y"_s, u"每周"_s, u"琴房"_s},
        {c2, u"星期二"_s, u"第二节"_s, u"音乐"_s, u"李四"_s, u"y"_s, u"琴房"_s, u"n"_s, u"每周"_s, u"琴房"_s},
        // Odd weeks in a place, even weeks in the own room.
        {c1, u"星期三"_s, u"第五节"_s, u"美术"_s, u"王五"_s, u"y"_s, u"操场"_s, u"y"_s, u"单周"_s, u"操场"_s},
        {c1, u"星期三"_s, u"第五节"_s, u"体育"_s, u"王五"_s, u"y"_s, c1, u"y"_s, u"双周"_s, u""_s},
        {c2, u"星期二"_s, u"第五节"_s, u"语文"_s, u"张三"_s, u"y"_s, u"琴房"_s, u"y"_s, u"1-6,12,13"_s, u"琴房"_s},
        {c2, u"星期三"_s, u"晚自习"_s, u"自习"_s, u"无教师"_s, u"y"_s, c2, u"y"_s, u"每周"_s, u""_s},
        // Slots no page shows.
        {c1, u"星期四"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"y"_s, c1, u"y"_s, u"每周"_s, u""_s},
        {c1, u"星期一"_s, u"第三节"_s, u"数学"_s, u"张三"_s, u"n"_s, c1, u"y"_s, u"每周"_s, u""_s},
    };
    // Lessons are inserted in list order, so their rowids follow it.
    for (const PageLessonRow& l : lessons)
        insertLesson(l);
}
