// Times the scheduling report on a generated school
// (bench_report [large|medium] [--scale N]): its three lists on the school as
// generated, and the full re-check on the same school once every conflicting
// lesson has been taken out (so that the re-check tests every lesson). Each
// round runs the action, its floor (reading once the rows the answer depends
// on) and, at the large and the medium school, the same answer worked out
// entry by entry: the re-check (and the conflict list's re-tests) marking
// each lesson's day name with "%" in pn and restoring it around its tests,
// each statement its own commit on the program's own handle (so with its
// journal and sync settings); the other two lists read in name order with a
// find-first or a query for each entry. Each figure is the median of its
// rounds; the entry-by-entry form's speed-up is given with the range of the
// rounds' own ratios, as its commits wait on the disk.

#include "menutestsupport.h"
#include "timetablefixture.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"
#include "engine/conflicts.h"
#include "floors.h"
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
// The entry-by-entry forms run only where they are a comparison worth their
// minutes.
bool withEntryByEntry = true;

// An action, its floor and (where it runs) its entry-by-entry form, in
// interleaved rounds; the entry-by-entry form's times scaled by `byEntryScale`.
struct Timed {
    double ms = 0, floorMs = 0, byEntryMs = -1;
    // The entry-by-entry form's time over ours: the median and the range over
    // the rounds.
    double speedUp = 0, leastSpeedUp = 0, mostSpeedUp = 0;
};

Timed timed(const std::function<void()>& action, const std::function<void()>& floor,
            const std::function<void()>& byEntry = {}, double byEntryScale = 1)
{
    std::vector<Step> steps{{action}, {floor}};
    if (byEntry && withEntryByEntry)
        steps.push_back({byEntry});
    const std::vector<std::vector<double>> times = interleavedTimes(rounds, steps);
    Timed t{medianOf(times[0]), medianOf(times[1])};
    if (times.size() > 2) {
        std::vector<double> ratios;
        for (size_t i = 0; i < times[2].size(); ++i)
            ratios.push_back(times[0][i] > 0 ? times[2][i] * byEntryScale / times[0][i] : 0);
        t.byEntryMs = medianOf(times[2]) * byEntryScale;
        t.speedUp = medianOf(ratios);
        t.leastSpeedUp = *std::min_element(ratios.begin(), ratios.end());
        t.mostSpeedUp = *std::max_element(ratios.begin(), ratios.end());
    }
    return t;
}

// The action's row, and where its entry-by-entry form ran, a row of that
// form named `byEntry`.
bool report(const char* what, const Timed& t, double limitMs, const char* byEntry = "")
{
    const double ratio = t.floorMs > 0 ? t.ms / t.floorMs : 0.0;
    std::printf("| %s | %.2f | %.2f | %.1f | %.0f |%s%s\n", what, t.ms, t.floorMs, ratio, limitMs,
                t.ms <= limitMs ? "" : " SLOW", floorGoalMark(ratio));
    if (t.byEntryMs >= 0)
        std::printf("| %s: %s | %.1f | | ours %.0f (%.0f–%.0f)× faster | |\n", what, byEntry, t.byEntryMs, t.speedUp,
                    t.leastSpeedUp, t.mostSpeedUp);
    return t.ms <= limitMs && withinFloorGoal(ratio);
}

// One re-test that marks the lesson's day in the file: mark, test, restore,
// each statement committed on its own.
Retest markingRetest(qint64 rowid, const QString& tn, const QString& rm, const QString& an, const QString& bn,
                     const QString& wk)
{
    timetableDb.execute(u"update pn set an = ? where rowid = ?"_s, {u"%"_s + an, rowid});
    Retest r;
    r.placeConflict = placeConflict(tn, rm, an, bn, wk) == -1;
    r.teacherConflict = teacherConflict(tn, an, bn, wk, rm) == -1;
    timetableDb.execute(u"update pn set an = ? where rowid = ?"_s, {an, rowid});
    return r;
}

ReportRows conflictListByMarking()
{
    const QString sql = u"select rowid, cn, an, bn, tn, rm, wk, jd, jm from pn where  jd='n' or jm='n' order by cn,an,bn"_s;
    ReportRows rows;
    const QueryResult first = timetableDb.query(sql);
    for (int i = 0; i < first.rowCount(); ++i) {
        const Retest r = markingRetest(first.value(i, 0).toLongLong(), first.text(i, 4), first.text(i, 5),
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
ReportRows unplacedFixedByFindFirst()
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

// A query of the lessons for each not-available period.
ReportRows unavailableByQueryEach()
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

// The full re-check that marks each day and commits each statement, over
// the first `count` lessons in name order; the index of the first
// conflicting lesson, or -1.
int recheckByMarking(int count)
{
    const QueryResult all = timetableDb.query(u"select rowid, cn, an, bn, tn, rm, wk from pn  order by cn,an,bn"_s);
    for (int i = 0; i < std::min(count, all.rowCount()); ++i)
        if (markingRetest(all.value(i, 0).toLongLong(), all.text(i, 4), all.text(i, 5), all.text(i, 2),
                          all.text(i, 3), all.text(i, 6))
                .any())
            return i;
    return -1;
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
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::fprintf(stderr, "usage: bench_report [large|medium] [--scale 1|2|4|8]\n");
        return 1;
    }
    withEntryByEntry = size.scale == 1;
    judgeRatios(!size.medium);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
    std::printf("%s school: %d lessons, %d flagged, %d fixed lessons, %d not-available periods\n\n",
                qPrintable(size.name()), countOf(u"select count(*) from pn"_s),
                countOf(u"select count(*) from pn where jd = 'n' or jm = 'n'"_s), countOf(u"select count(*) from gkn"_s),
                countOf(u"select count(*) from tn1"_s));

    bool fast = true;
    bool same = true;
    std::printf("| operation | median ms | floor ms | ratio | limit ms |\n|---|---:|---:|---:|---:|\n");

    if (withEntryByEntry) {
        same &= sorted(conflictListRows()) == sorted(conflictListByMarking());
        same &= sorted(unplacedFixedLessonRows()) == sorted(unplacedFixedByFindFirst());
        same &= sorted(unavailablePeriodLessonRows()) == sorted(unavailableByQueryEach());
    }
    fast &= report("conflict list (mf1)",
                   timed([] { conflictListRows(); }, conflictListFloor, [] { conflictListByMarking(); }), 200,
                   "each flagged lesson re-tested by marking its day, each statement committed");
    fast &= report("fixed lessons not placed (mf2)",
                   timed([] { unplacedFixedLessonRows(); }, unplacedFixedFloor, [] { unplacedFixedByFindFirst(); }),
                   200, "a find-first over the lessons for each fixed lesson");
    fast &= report("lessons in not-available periods (mf3)",
                   timed([] { unavailablePeriodLessonRows(); }, unavailableFloor, [] { unavailableByQueryEach(); }),
                   200, "a query of the lessons for each not-available period");

    auto* form = qobject_cast<Form17*>(forms().show(formNames::Form17));
    if (!form)
        return 1;
    fast &= report("window refresh, three lists (刷新)", timed([form] { form->Command1_Click(); },
                                                              [] {
                                                                  conflictListFloor();
                                                                  unplacedFixedFloor();
                                                                  unavailableFloor();
                                                              }),
                   600);
    forms().destroyAll();

    const int removed = removeConflicts();
    const int lessons = countOf(u"select count(*) from pn"_s);
    same &= !firstConflictingLesson() && !flaggedLessonsExist();
    // The marking re-check commits twice per lesson: it runs on a part of
    // the lessons, and its time is scaled to all of them.
    const int part = std::min(lessons, 400);
    const Timed recheck = timed([] { firstConflictingLesson(); }, recheckReads,
                                [&same, part] { same &= recheckByMarking(part) == -1; },
                                part > 0 ? double(lessons) / part : 0);
    // Its row says how many lessons it was timed on.
    QByteArray byMarking = "the re-check that marks each day and commits each statement";
    if (part < lessons)
        byMarking += ", timed on its first " + QByteArray::number(part) + " lessons and scaled to all " +
                     QByteArray::number(lessons);
    fast &= report("full re-check, every lesson (排课复查)", recheck, 300, byMarking.constData());
    std::printf("\nfull re-check on %d lessons (%d conflicting lessons taken out first)\n", lessons, removed);
    bool hundredfold = true;
    if (withEntryByEntry) {
        std::printf("the marking re-check timed on the first %d lessons (%d rounds), scaled by %d/%d; its commits "
                    "with the program's journal_mode=%s, synchronous=%s\n",
                    part, rounds, lessons, part, qPrintable(timetableDb.query(u"pragma journal_mode"_s).text(0, 0)),
                    qPrintable(timetableDb.query(u"pragma synchronous"_s).text(0, 0)));
        hundredfold = recheck.speedUp >= 100;
        std::printf("re-check at least 100x the marking re-check (median of the rounds' ratios): %s\n",
                    hundredfold ? "yes" : "NO");
        std::printf("same answers as the entry-by-entry forms: %s\n", same ? "yes" : "NO");
    }
    std::printf("no day name left marked: %s\n",
                countOf(u"select count(*) from pn where an like '\\%%' escape '\\'"_s) == 0 ? "yes" : "NO");
    return fast && same && hundredfold ? 0 : 2;
}
