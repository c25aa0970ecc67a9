/*
 * Writes lessons straight into the pn table and fills a small school, for tests that read what the
 * engine finds. addLesson splits a "|" row, pads it to ten fields, replaces a fixed week pattern
 * with its week list, looks up the day, period and teacher ids, and inserts one row. fillSchool
 * fills the teacher, class, subject and place tables. The three list helpers return the week lists
 * of the fixed patterns.
 */
#include "lessonfixture.h"

#include "common/lookups.h"
#include "engine/weeks.h"

using namespace Qt::StringLiterals;

void addLesson(const QString& row)
{
    QStringList v = row.split(u'|');
    // Measured before padding, so a trailing "|" with an empty tenth field still counts as a
    // given, empty shown name.
    const bool shownGiven = v.size() > 9;
    // Padding lets every at() from 0 to 9 be read without a range check.
    while (v.size() < 10)
        v << QString();
    const QString day = v.at(1), period = v.at(2), teacher = v.at(4);
    // A fixed pattern in the weeks field stands for its list.
    if (v.at(6) == u"每周"_s || v.at(6) == u"单周"_s || v.at(6) == u"双周"_s) {
        QString pattern = v.at(6);
        // The pattern field is filled only when left empty. For example, "…|单周" stores the odd
        // week list as weeks and 单周 as the pattern.
        if (v.at(8).isEmpty())
            v[8] = pattern;
        v[6] = weekListFromPattern(pattern, {}).weeks;
    }
    // A place chosen shows its name; the own room (the class's name) none.
    const QString shown = shownGiven ? v.at(9) : v.at(5) == v.at(0) ? QString() : v.at(5);
    // The bound values follow the column list with three left out: jd and jm are always 'y' and zk
    // always empty. With no pattern given, the stored pattern is 特定.
    TimetableFixture::exec(
        u"insert into pn (cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk) "
        "values (?, ?, ?, ?, ?, ?, ?, ?, 'y', ?, 'y', ?, ?, ?, ?, '')"_s,
        {v.at(0), dayIdByName(day), day, periodIdByName(period), period, v.at(3), teacher, teacherIdByName(teacher),
         v.at(5), v.at(7), v.at(8).isEmpty() ? u"特定"_s : v.at(8), v.at(6), shown});
}

void addLessons(const QStringList& rows)
{
    for (const QString& s : rows)
        addLesson(s);
}

QStringList lessonRows()
{
    return TimetableFixture::rows(u"select rowid, * from pn order by rowid"_s);
}

void fillSchool()
{
    using F = TimetableFixture;
    // Doubled quotes are SQL escapes, so the stored names are O'Brien, Class'A and P'E.
    F::exec(u"insert into tn (id, tn, jn, gn) values ('001', '张三', '', ''), ('002', '李四', '', ''), "
            "('003', 'O''Brien', '', '')"_s);
    F::exec(u"insert into cn (id, cn) values ('001', '初一1班'), ('002', '初一2班'), ('003', 'Class''A')"_s);
    F::exec(u"insert into kn (id, kn, spare) values ('001', '语文', ''), ('002', '数学', ''), ('003', '英语', ''), "
            "('004', 'P''E', '')"_s);
    F::exec(u"insert into rm (id, rm, bs) values ('001', '实验室', '1'), ('002', '机房', '2'), ('003', '初一2班', '5')"_s);
}

QString everyWeekList()
{
    QString p = u"每周"_s;
    return weekListFromPattern(p, {}).weeks;
}

QString oddWeekList()
{
    QString p = u"单周"_s;
    return weekListFromPattern(p, {}).weeks;
}

QString evenWeekList()
{
    QString p = u"双周"_s;
    return weekListFromPattern(p, {}).weeks;
}
