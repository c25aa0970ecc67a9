#include "schedulingreport.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "engine/conflicts.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString lessonColumns = u"select rowid, cn, an, bn, kn, tn, jd, jm, rm, wk from pn "_s;
// Names alone leave ties unordered and put the days in text order, so the
// order goes by ids, with the rowid last.
const QString lessonOrder = u" order by (select min(c.id) from cn as c where c.cn = pn.cn), cn, ad, bd, rowid"_s;
const QString flagged = u"where jd = 'n' or jm = 'n'"_s;

const QString flaggedExistSql = u"select 1 from pn where jd = 'n' or jm = 'n' limit 1"_s;

const QString unplacedFixedSql =
    u"select g.cn, g.an, g.bn, g.kn from gkn as g "
    "where not exists (select 1 from pn as p where p.cn = g.cn and p.an = g.an and p.bn = g.bn and p.kn = g.kn) "
    "order by (select min(c.id) from cn as c where c.cn = g.cn), g.cn, "
    "(select min(a.id) from an as a where a.an = g.an), (select min(b.id) from bn as b where b.bn = g.bn), g.rowid"_s;

const QString unavailableSql =
    u"select p.cn, p.an, p.bn, p.kn, t.tn, t.jt from tn1 as t "
    "join pn as p on p.tn = t.tn and p.an = t.an and p.bn = t.bn "
    "order by t.rowid, (select min(c.id) from cn as c where c.cn = p.cn), p.cn, p.ad, p.bd, p.rowid"_s;

QList<ReportLesson> lessonsOf(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    QList<ReportLesson> lessons;
    lessons.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i)
        lessons.append({r.value(i, 0).toLongLong(), r.text(i, 1), r.text(i, 2), r.text(i, 3), r.text(i, 4),
                        r.text(i, 5), r.text(i, 6), r.text(i, 7), r.text(i, 8), r.text(i, 9)});
    return lessons;
}

// Of the lessons given by rowid, the one the report's order puts first,
// ordered by SQLite as allLessons() is, in rounds of a few hundred bound
// values each: always as many, the last rowid repeated, so that one
// statement serves every round.
qint64 firstInReportOrder(QList<qint64> rowids)
{
    constexpr int perStatement = 500;
    const QString sql = u"select rowid from pn where rowid in "_s + inPlaceholders(perStatement) + lessonOrder
        + u" limit 1"_s;
    while (rowids.size() > 1) {
        QList<qint64> firsts;
        for (qsizetype i = 0; i < rowids.size(); i += perStatement) {
            QVariantList part;
            part.reserve(perStatement);
            for (qsizetype k = i; k < i + perStatement; ++k)
                part << rowids.at(std::min(k, rowids.size() - 1));
            firsts << timetableDb.query(sql, part).value(0, 0).toLongLong();
        }
        rowids = firsts;
    }
    return rowids.value(0);
}

ReportRows rowsOf(const QueryResult& r)
{
    ReportRows rows;
    rows.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c)
            cells << r.text(i, c);
        rows << cells;
    }
    return rows;
}

QString yesNo(const QString& flag)
{
    return flag.compare(u"n"_s, Qt::CaseInsensitive) == 0 ? u"是"_s : u"否"_s;
}

} // namespace

QList<ReportLesson> flaggedLessons()
{
    return lessonsOf(lessonColumns + flagged + lessonOrder);
}

QList<ReportLesson> allLessons()
{
    return lessonsOf(lessonColumns + lessonOrder);
}

bool flaggedLessonsExist()
{
    return !timetableDb.query(flaggedExistSql).isEmpty();
}

Retest retestLesson(const ReportLesson& lesson)
{
    const RowIds self{lesson.rowid};
    Retest r;
    // Both tests always run, the place test first.
    r.placeConflict = placeConflictExcept(lesson.tn, lesson.rm, lesson.an, lesson.bn, lesson.wk, self) == -1;
    r.teacherConflict = teacherConflictExcept(lesson.tn, lesson.an, lesson.bn, lesson.wk, lesson.rm, self) == -1;
    return r;
}

ReportRows conflictListRows()
{
    // One read transaction for the walk: outside one SQLite locks and checks
    // the file again for every statement, most of a re-test's cost. Nothing
    // is written; it ends rolled back, the file as it was.
    Transaction snapshot(timetableDb);
    const QList<ReportLesson> lessons = flaggedLessons();
    ReportRows rows;
    for (const ReportLesson& l : lessons)
        if (!retestLesson(l).any())
            rows << QStringList{l.cn, l.an, l.bn, u"显示异常"_s, u"显示异常"_s};
    for (const ReportLesson& l : lessons)
        rows << QStringList{l.cn, l.an, l.bn, yesNo(l.jd), yesNo(l.jm)};
    return rows;
}

ReportRows unplacedFixedLessonRows()
{
    return rowsOf(timetableDb.query(unplacedFixedSql));
}

ReportRows unavailablePeriodLessonRows()
{
    return rowsOf(timetableDb.query(unavailableSql));
}

std::optional<ReportLesson> firstConflictingLesson()
{
    // Every lesson is tested against one read of pn in memory, in any order:
    // each answer depends on the other lessons alone. Of those in conflict
    // the report's order names the first.
    Transaction snapshot(timetableDb); // one read transaction, as for the conflict list
    const PlacedLessons placed = PlacedLessons::read();
    QList<qint64> conflicting;
    for (qsizetype i = 0; i < placed.size(); ++i)
        if (placed.placeConflict(i) || placed.teacherConflict(i))
            conflicting << placed.rowid(i);
    if (conflicting.isEmpty())
        return std::nullopt;
    return lessonsOf(lessonColumns + u"where rowid = ?"_s, {firstInReportOrder(conflicting)}).value(0);
}

QString flaggedLessonsLeftMessage()
{
    return u"先将冲突课调为不冲突后再用排课复查检查。"_s;
}

QString conflictingLessonMessage(const ReportLesson& lesson)
{
    return lesson.cn + u"  "_s + lesson.an + u"  "_s + lesson.bn + u"  "_s + u"冲突,调动一下。"_s;
}

QString recheckSucceededMessage()
{
    return u"排课成功。"_s;
}
