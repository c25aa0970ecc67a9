/*
 * Issues, against the shared timetableDb, the fewest SQL statements that an action's result needs,
 * so that benchmarks can time SQLite's share on its own; it also picks the pages, grid cells and
 * names that the benchmarks act on. Most routines throw their rows away and keep only counts, or
 * nothing. masterTimetableScan is the exception: it holds its rows in a function-static result
 * until the next call.
 */
#include "floors.h"

#include "common/namelists.h"
#include "common/sharedstate.h"
#include "engine/schedulingreport.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {
// Returns the text of the first row's first column, or an empty string when the query yields no
// row.
QString firstValueOf(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}
} // namespace

PageReads readPage(const QString& kind, const QString& name)
{
    // The settings the page lays itself out by: its size, lists, picture,
    // grid, fonts and labels (not the print orientation, which it leaves to
    // the print).
    const QueryResult settings = timetableDb.query(
        u"select colname, rowname, w, h, bk, bleft, btop, bfont1, bsize1, bbold1, bfont2, bsize2, bbold2, "
        "r1h, r2h, ww, c1w, c2w, t1left, t1top, t1font, t1size, t1bold, t1name, t2left, t2top, t2font, t2size, "
        "t2bold, t3left, t3top, t3font, t3size, t3bold, t3name from pp where jb = ? order by rowid limit 1"_s,
        {kind});
    // With no settings row for the kind, all three counts stay zero.
    if (settings.isEmpty())
        return {};
    // Its days, and its periods of the three half days in one statement.
    const BoundNameList dayList = boundNameList(settings.text(0, 0));
    // The day names listed in the settings' first column become bound placeholders, so the query
    // reads only the page's own days.
    const QueryResult days = timetableDb.query(
        u"select an from an where an <> '' and an in "_s + dayList.placeholders + u" order by id, rowid"_s,
        dayList.values);
    const BoundNameList periodList = boundNameList(settings.text(0, 1));
    const QueryResult periods =
        timetableDb.query(u"select ap, bn, g from bn where ap in ('上午', '下午', '晚上') and bn <> '' and bn in "_s +
                              periodList.placeholders + u" order by id, rowid"_s,
                          periodList.values);
    // Its lessons: what the cells show and whether they are red, in the
    // order the cells list them.
    QueryResult lessons;
    // "b" selects lessons by class and "j" by teacher; any other kind selects them by place.
    if (kind == u"b"_s)
        lessons = timetableDb.query(
            u"select an, bn, kn, wkn, rmn, jd, jm from pn where cn = ? order by kn, wkn, rowid"_s, {name});
    else if (kind == u"j"_s)
        lessons = timetableDb.query(
            u"select an, bn, cn, kn, wkn, rmn, jd, jm from pn where tn = ? order by jd desc, rowid"_s, {name});
    else
        lessons = timetableDb.query(
            u"select an, bn, cn, kn, wkn, jd, jm from pn where rm = ? order by jd desc, rowid"_s, {name});
    // Only the row counts leave; the rows themselves are dropped.
    return {days.rowCount(), periods.rowCount(), lessons.rowCount()};
}

void bareSubjectPlace(const QString& cls, const QString& day, const QString& period, const QString& subject)
{
    Transaction tx(timetableDb);
    // The result is unused; the read is kept so that the timed work matches a drop, which reads
    // the cell before inserting.
    timetableDb.query(u"select kn, wkn, wk from pn where cn = ? and an = ? and bn = ?"_s, {cls, day, period});
    timetableDb.execute(u"insert into pn (cn, an, bn, kn, wkn) values (?, ?, ?, ?, '每周')"_s,
                        {cls, day, period, subject});
    tx.commit();
}

void masterTimetableScan()
{
    // Static, so that assigning a new result frees the previous call's rows and the new rows
    // outlive this call.
    static QueryResult rows;
    rows = timetableDb.query(u"select cn, an, bn, kn from pn"_s);
}

void recheckReads()
{
    // Holds both reads inside one transaction; it is never committed.
    Transaction snapshot(timetableDb);
    timetableDb.query(u"select rowid, tn, an, bn, rm, wk from pn"_s);
    timetableDb.query(u"select rm, bs from rm"_s);
}

void statisticsListReads()
{
    for (const QString& sql : {u"select * from tn order by id"_s, u"select * from an order by id"_s,
                               u"select * from bn order by id"_s, u"select * from cn order by id"_s,
                               u"select * from kn order by id"_s})
        timetableDb.query(sql);
}

void basicDataListReads()
{
    for (const char* table : {"tn", "kn", "cn", "gn", "jn", "rm", "an", "bn", "jt"})
        timetableDb.query(u"select * from %1 order by id"_s.arg(QLatin1StringView(table)));
}

int removeConflicts()
{
    int removed = 0;
    // Deletes, by rowid, each lesson whose retest reports any conflict, and counts the deletions.
    for (const ReportLesson& l : allLessons())
        if (retestLesson(l).any()) {
            timetableDb.execute(u"delete from pn where rowid = ?"_s, {l.rowid});
            ++removed;
        }
    // Sets both flags to 'y' on every remaining row.
    timetableDb.execute(u"update pn set jd = 'y', jm = 'y'"_s);
    return removed;
}

GridCell findLessonCell(const FlexGrid* grid, bool empty)
{
    // Starts at row 1 and column 2. A row is skipped when its column 1 is blank or its column 2
    // repeats column 1. A default GridCell means no match.
    for (int r = 1; r < grid->rows(); ++r) {
        if (grid->text(r, 1).trimmed().isEmpty() || grid->text(r, 2) == grid->text(r, 1))
            continue;
        for (int c = 2; c < grid->cols(); ++c)
            if (grid->text(r, c).trimmed().isEmpty() == empty)
                return {r, c};
    }
    return {};
}

Busiest busiestOfSchool()
{
    Busiest b;
    // Ties go to the smallest name. An empty pn table leaves every field empty.
    b.cls = firstValueOf(u"select cn from pn group by cn order by count(*) desc, cn limit 1"_s);
    b.teacher = firstValueOf(u"select tn from pn where tn <> '无教师' group by tn order by count(*) desc, tn limit 1"_s);
    b.teacherId = firstValueOf(u"select id from tn where tn = ? order by id limit 1"_s, {b.teacher});
    b.place = firstValueOf(u"select rm from pn where rmn <> '' group by rm order by count(*) desc, rm limit 1"_s);
    // Leaves out every class that has even one lesson with lk = 'y'.
    b.unlockedClass = firstValueOf(u"select cn from pn where cn not in (select cn from pn where lk = 'y') "
                                   "group by cn order by count(*) desc, cn limit 1"_s);
    return b;
}
