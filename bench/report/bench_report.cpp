// Times the scheduling report on a generated school (bench_report [large|medium]):
// its three lists on the school as generated, and the full re-check on the
// same school once every conflicting lesson has been taken out (so that the
// re-check tests every lesson). Each figure is the median of its rounds,
// printed beside its floor (reading once the rows the answer depends on) and
// beside the literal form: the lesson's day name marked with "%" in pn and
// restored around each re-test, each statement its own commit, the lists
// read in name order with one query per entry.

#include "menutestsupport.h"
#include "timetablefixture.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"
#include "engine/conflicts.h"
#include "school.h"
#include "timing.h"
#include "views/Form17.h"
#include "engine/schedulingreport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int rounds = 9;
constexpr int literalRounds = 3;

double medianMs(int n, const std::function<void()>& step)
{
    return medianRunMs(n, step);
}

bool report(const char* what, double ms, double floorMs, double literalMs, double limitMs)
{
    if (literalMs < 0)
        std::printf("| %s | %.2f | %.2f | %.1f | – | – | %.0f |%s\n", what, ms, floorMs,
                    floorMs > 0 ? ms / floorMs : 0.0, limitMs, ms <= limitMs ? "" : " SLOW");
    else
        std::printf("| %s | %.2f | %.2f | %.1f | %.1f | %.0f | %.0f |%s\n", what, ms, floorMs,
                    floorMs > 0 ? ms / floorMs : 0.0, literalMs, ms > 0 ? literalMs / ms : 0.0, limitMs,
                    ms <= limitMs ? "" : " SLOW");
    return ms <= limitMs;
}

// One re-test as the literal form does it: mark, test, restore, each
// statement committed on its own.
Retest literalRetest(qint64 rowid, const QString& tn, const QString& rm, const QString& an, const QString& bn,
                     const QString& wk)
{
    timetableDb.execute(u"update pn set an = ? where rowid = ?"_s, {u"%"_s + an, rowid});
    Retest r;
    r.placeConflict = placeConflict(tn, rm, an, bn, wk) == -1;
    r.teacherConflict = teacherConflict(tn, an, bn, wk, rm) == -1;
    timetableDb.execute(u"update pn set an = ? where rowid = ?"_s, {an, rowid});
    return r;
}

ReportRows literalConflictList()
{
    const QString sql = u"select rowid, cn, an, bn, tn, rm, wk, jd, jm from pn where  jd='n' or jm='n' order by cn,an,bn"_s;
    ReportRows rows;
    const QueryResult first = timetableDb.query(sql);
    for (int i = 0; i < first.rowCount(); ++i) {
        const Retest r = literalRetest(first.value(i, 0).toLongLong(), first.text(i, 4), first.text(i, 5),
                                       first.text(i, 2), first.text(i, 3), first.text(i, 6));
        if (!r.any())
            rows << QStringList{first.text(i, 1), first.text(i, 2), first.text(i, 3), u"显示异常"_s, u"显示异常"_s};
    }
    const QueryResult second = timetableDb.query(sql);
    for (int i = 0; i < second.rowCount(); ++i)
        rows << QStringList{second.text(i, 1), second.text(i, 2), second.text(i, 3),
                            second.text(i, 7) == u"n"_s ? u"是"_s : u"否"_s,
                            second.text(i, 8) == u"n"_s ? u"是"_s : u"否"_s};
    return rows;
}

// A find-first on the open lesson set for each fixed lesson.
ReportRows literalUnplacedFixed()
{
    const QueryResult lessons = timetableDb.query(u"select * from pn "_s);
    const QueryResult fixed = timetableDb.query(u"select * from gkn order by cn,an,bn"_s);
    const int cn = lessons.columnIndex(u"cn"_s), an = lessons.columnIndex(u"an"_s), bn = lessons.columnIndex(u"bn"_s),
              kn = lessons.columnIndex(u"kn"_s);
    ReportRows rows;
    for (int f = 0; f < fixed.rowCount(); ++f) {
        const QString c = fixed.text(f, u"cn"_s), a = fixed.text(f, u"an"_s), b = fixed.text(f, u"bn"_s),
                      k = fixed.text(f, u"kn"_s);
        bool found = false;
        for (int l = 0; l < lessons.rowCount() && !found; ++l)
            found = equalsNoCase(lessons.text(l, cn), c) && equalsNoCase(lessons.text(l, an), a) &&
                    equalsNoCase(lessons.text(l, bn), b) && equalsNoCase(lessons.text(l, kn), k);
        if (!found)
            rows << QStringList{c, a, b, k};
    }
    return rows;
}

ReportRows literalUnavailable()
{
    const QueryResult periods = timetableDb.query(u"select * from tn1 "_s);
    ReportRows rows;
    for (int t = 0; t < periods.rowCount(); ++t) {
        const QString tn = periods.text(t, u"tn"_s), an = periods.text(t, u"an"_s), bn = periods.text(t, u"bn"_s);
        const QueryResult lessons =
            timetableDb.query(u"select * from pn where tn = ? and an = ? and bn = ?"_s, {tn, an, bn});
        for (int l = 0; l < lessons.rowCount(); ++l)
            rows << QStringList{lessons.text(l, u"cn"_s), lessons.text(l, u"an"_s), lessons.text(l, u"bn"_s),
                                lessons.text(l, u"kn"_s), tn, periods.text(t, u"jt"_s)};
    }
    return rows;
}

// The literal full re-check over the first `count` lessons in name order;
// the index of the first conflicting lesson, or -1.
int literalRecheck(int count)
{
    const QueryResult all = timetableDb.query(u"select rowid, cn, an, bn, tn, rm, wk from pn  order by cn,an,bn"_s);
    for (int i = 0; i < std::min(count, all.rowCount()); ++i)
        if (literalRetest(all.value(i, 0).toLongLong(), all.text(i, 4), all.text(i, 5), all.text(i, 2),
                          all.text(i, 3), all.text(i, 6))
                .any())
            return i;
    return -1;
}

// Takes out, one by one in the report's order, every lesson that conflicts
// with the lessons still there; what is left has no conflict at all (a
// conflict only needs lessons, so taking more out never makes one).
int removeConflicts()
{
    int removed = 0;
    for (const ReportLesson& l : allLessons())
        if (retestLesson(l).any()) {
            timetableDb.execute(u"delete from pn where rowid = ?"_s, {l.rowid});
            ++removed;
        }
    timetableDb.execute(u"update pn set jd = 'y', jm = 'y'"_s);
    return removed;
}

QStringList sorted(const ReportRows& rows)
{
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(u'|');
    std::sort(lines.begin(), lines.end());
    return lines;
}

int countOf(const QString& sql)
{
    return timetableDb.query(sql).value(0, 0).toInt();
}

// The floors: the least SQLite work for each answer. The conflict list
// needs the flagged lessons, the lessons sharing a teacher or a place with
// them in their slot, and their places' capacities; the re-check every
// lesson and every capacity once; the other two lists their one query,
// unordered.
void conflictListFloor()
{
    // One scan for the flags, then three index look-ups per flagged lesson.
    Transaction snapshot(timetableDb);
    const QueryResult f = timetableDb.query(
        u"select rowid, cn, an, bn, tn, rm, wk, jd, jm from pn where jd = 'n' or jm = 'n'"_s);
    for (int i = 0; i < f.rowCount(); ++i) {
        const QString an = f.text(i, 2), bn = f.text(i, 3), tn = f.text(i, 4), rm = f.text(i, 5);
        timetableDb.query(u"select rowid, wk, rm from pn where tn = ? and an = ? and bn = ?"_s, {tn, an, bn});
        timetableDb.query(u"select rowid, wk, tn from pn where rm = ? and an = ? and bn = ?"_s, {rm, an, bn});
        timetableDb.query(u"select bs from rm where rm = ?"_s, {rm});
    }
}

void recheckFloor()
{
    Transaction snapshot(timetableDb);
    timetableDb.query(u"select rowid, cn, an, bn, tn, rm, wk from pn"_s);
    timetableDb.query(u"select rm, bs from rm"_s);
}

void unplacedFixedFloor()
{
    timetableDb.query(u"select g.cn, g.an, g.bn, g.kn from gkn as g where not exists (select 1 from pn as p "
                      "where p.cn = g.cn and p.an = g.an and p.bn = g.bn and p.kn = g.kn)"_s);
}

void unavailableFloor()
{
    timetableDb.query(u"select p.cn, p.an, p.bn, p.kn, t.tn, t.jt from tn1 as t "
                      "join pn as p on p.tn = t.tn and p.an = t.an and p.bn = t.bn"_s);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const bool medium = argc > 1 && std::strcmp(argv[1], "medium") == 0;
    if (argc > 1 && !medium && std::strcmp(argv[1], "large") != 0) {
        std::fprintf(stderr, "usage: bench_report [large|medium]\n");
        return 1;
    }
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    writeSchool(school.timetablePath(), medium ? mediumSchool : largeSchool, 20261216);
    std::printf("%s school: %d lessons, %d flagged, %d fixed lessons, %d not-available periods\n\n",
                medium ? "medium" : "large", countOf(u"select count(*) from pn"_s),
                countOf(u"select count(*) from pn where jd = 'n' or jm = 'n'"_s), countOf(u"select count(*) from gkn"_s),
                countOf(u"select count(*) from tn1"_s));

    bool fast = true;
    bool same = true;
    std::printf("| operation | median ms | floor ms | ratio | literal ms | speed-up | limit ms |\n"
                "|---|---:|---:|---:|---:|---:|---:|\n");

    same &= sorted(conflictListRows()) == sorted(literalConflictList());
    fast &= report("conflict list (mf1)", medianMs(rounds, [] { conflictListRows(); }),
                   medianMs(rounds, conflictListFloor),
                   medianMs(literalRounds, [] { literalConflictList(); }), 200);

    same &= sorted(unplacedFixedLessonRows()) == sorted(literalUnplacedFixed());
    fast &= report("fixed lessons not placed (mf2)", medianMs(rounds, [] { unplacedFixedLessonRows(); }),
                   medianMs(rounds, unplacedFixedFloor),
                   medianMs(literalRounds, [] { literalUnplacedFixed(); }), 200);

    same &= sorted(unavailablePeriodLessonRows()) == sorted(literalUnavailable());
    fast &= report("lessons in not-available periods (mf3)", medianMs(rounds, [] { unavailablePeriodLessonRows(); }),
                   medianMs(rounds, unavailableFloor),
                   medianMs(literalRounds, [] { literalUnavailable(); }), 200);

    auto* form = qobject_cast<Form17*>(forms().show(formNames::Form17));
    if (!form)
        return 1;
    fast &= report("window refresh, three lists (刷新)", medianMs(rounds, [form] { form->Command1_Click(); }),
                   medianMs(rounds,
                            [] {
                                conflictListFloor();
                                unplacedFixedFloor();
                                unavailableFloor();
                            }),
                   -1, 600);
    forms().destroyAll();

    const int removed = removeConflicts();
    const int lessons = countOf(u"select count(*) from pn"_s);
    same &= !firstConflictingLesson() && !flaggedLessonsExist();
    // The literal form commits twice per lesson: it runs on a part of the
    // lessons, and its time is scaled to all of them.
    const int part = std::min(lessons, 400);
    const double literalPartMs = medianMs(literalRounds, [&same, part] { same &= literalRecheck(part) == -1; });
    const double literalAllMs = part > 0 ? literalPartMs * lessons / part : 0;
    const double recheckMs = medianMs(rounds, [] { firstConflictingLesson(); });
    fast &= report("full re-check, every lesson (排课复查)", recheckMs, medianMs(rounds, recheckFloor), literalAllMs,
                   300);
    std::printf("\nfull re-check on %d lessons (%d conflicting lessons taken out first); literal form timed on "
                "the first %d lessons (median of %d rounds), scaled by %d/%d\n",
                lessons, removed, part, literalRounds, lessons, part);
    const bool hundredfold = recheckMs > 0 && literalAllMs / recheckMs >= 100;
    std::printf("re-check at least 100x the literal form: %s\n", hundredfold ? "yes" : "NO");
    std::printf("same answers as the literal form: %s\n", same ? "yes" : "NO");
    std::printf("no day name left marked: %s\n",
                countOf(u"select count(*) from pn where an like '\\%%' escape '\\'"_s) == 0 ? "yes" : "NO");
    return fast && same && hundredfold ? 0 : 2;
}
