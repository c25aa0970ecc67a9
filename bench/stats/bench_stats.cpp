// Times the statistics window on a generated school (large by default,
// "medium" as the first argument): each count table for the school and for
// one class, each check, the lesson query and loading the whole window. Each
// round runs the step and then its floor (a bare query: the plain scan of
// the rows and columns of pn the answer depends on, which any count or
// check must read at least); each figure is the median of its rounds,
// printed with the time it must stay under. The window's load is told beside
// its floor of five list queries, not judged against it: its goal is judged
// on the window's opening under X11 (bench_x11).
//     bench_stats [large|medium] [--scale N]

#include "menutestsupport.h"
#include "timetablefixture.h"

#include "common/lookups.h"
#include "platform/choice.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "floors.h"
#include "school.h"
#include "timing.h"
#include "scheduling/Form8.h"
#include "views/Form13.h"
#include "engine/statistics.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int runs = 11;
constexpr double stepLimitMs = 200;
constexpr double windowLimitMs = 300;

// The floor: a bare query.
std::function<void()> floorOf(const QString& sql, const QVariantList& params = {})
{
    return [sql, params] { timetableDb.query(sql, params); };
}

// A figure beside its floor, within its limit and, where its ratio is
// judged, within the goal's ratio of the floor.
bool report(const char* what, double ms, double floorMs, double limitMs, int found, bool ratioJudged = true)
{
    const double ratio = floorMs > 0 ? ms / floorMs : 0.0;
    std::printf("| %s | %.2f | %.2f | %.1f | %.0f | %d |%s%s\n", what, ms, floorMs, ratio, limitMs, found,
                ms <= limitMs ? "" : " SLOW", ratioJudged ? floorGoalMark(ratio) : ratioToldMark);
    return ms <= limitMs && (!ratioJudged || withinFloorGoal(ratio));
}

QString firstText(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}

QStringList texts(const QString& sql)
{
    const QueryResult r = timetableDb.query(sql);
    QStringList list;
    for (int i = 0; i < r.rowCount(); ++i)
        list << r.text(i, 0);
    return list;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::printf("usage: bench_stats [large|medium] [--scale 1|2|4|8]\n");
        return 2;
    }
    judgeRatios(!size.medium);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
    std::printf("%s school: %s lessons, %s teachers, %s classes\n\n", qPrintable(size.name()),
                qPrintable(firstText(u"select count(*) from pn"_s)), qPrintable(firstText(u"select count(*) from tn"_s)),
                qPrintable(firstText(u"select count(*) from cn"_s)));

    const QString cls = firstText(u"select cn from cn order by id limit 1"_s);
    const QString lastDay = firstText(u"select max(id) from an where an <> ''"_s);
    const QStringList busiest =
        texts(u"select tn from pn where tn <> '无教师' group by tn order by count(*) desc, tn limit 2"_s);
    const QString lastMorning = firstText(u"select max(id) from bn where ap = '上午' and g = '否'"_s);
    const QString firstAfternoon = firstText(u"select min(id) from bn where ap = '下午' and g = '否'"_s);
    const QString firstPeriod = firstText(u"select min(id) from bn where g = '否'"_s);
    const QStringList classes = texts(u"select cn from cn where cn <> '' order by id"_s);
    const QStringList subjects = texts(u"select kn from kn where kn <> '' order by id"_s);
    const QStringList queryPeriods{firstPeriod, lastMorning};
    const QVariant noTeacher = u"无教师"_s;

    std::printf("| operation | median ms | floor ms | ratio | limit ms | rows |\n|---|---:|---:|---:|---:|---:|\n");
    bool fast = true;
    const auto step = [&](const char* what, auto&& run, const std::function<void()>& floor,
                          double limit = stepLimitMs) {
        int found = 0;
        const Paired ms = actionAndFloorMs(runs, {[&] { found = int(run()); }}, {floor});
        fast &= report(what, ms.ms, ms.floorMs, limit, found);
    };

    // The teacher tables and the subject table count from one read of pn:
    // their floor is that plain scan of the columns the counts need. The
    // window's refreshes count both teacher tables from one such read.
    const auto periodFloor = floorOf(u"select id, tn, ad, bd, wk from pn where tn <> ?"_s, {noTeacher});
    const auto dayFloor = periodFloor;
    const auto bothTablesFloor = periodFloor;
    step("teachers x periods, school",
         [] { return TeacherCountTables().periods({}, CountScope::School).rows.size(); }, periodFloor);
    step("teachers x periods, class",
         [&] { return TeacherCountTables().periods(cls, CountScope::CurrentClass).rows.size(); }, periodFloor);
    step("teachers x days, school", [] { return TeacherCountTables().days({}, CountScope::School).rows.size(); },
         dayFloor);
    step("teachers x days, class",
         [&] { return TeacherCountTables().days(cls, CountScope::CurrentClass).rows.size(); }, dayFloor);
    step("days and periods x subjects", [] { return slotSubjectCounts().rows.size(); },
         floorOf(u"select ad, bd, kn from pn"_s));

    const auto runFloor = floorOf(u"select id, tn, ad, bd from pn where tn <> ?"_s, {noTeacher});
    step("three in a row, 不包括", [&] { return threeInARow(lastDay, false).size(); }, runFloor);
    step("three in a row, 包括", [&] { return threeInARow(lastDay, true).size(); }, runFloor);
    step("slots of two teachers", [&] { return sharedSlots(busiest.value(0), busiest.value(1)).size(); },
         floorOf(u"select an, bn from pn where tn in (?, ?)"_s, {busiest.value(0), busiest.value(1)}));
    step("teachers in two periods", [&] { return teachersInBothPeriods(lastMorning, firstAfternoon).size(); },
         floorOf(u"select tn, ad, bd from pn where bd in (?, ?)"_s, {lastMorning, firstAfternoon}));
    step("uneven spread", [&] { return unevenSpread(lastDay).size(); },
         floorOf(u"select cn, kn, ad from pn"_s));
    step("same subject in a period", [&] { return sameSubjectInPeriod(lastMorning).size(); },
         floorOf(u"select cn, kn from pn where bd = ?"_s, {lastMorning}));
    step("lesson query, every class and subject", [&] { return lessonsOf(classes, queryPeriods, subjects).size(); },
         floorOf(u"select cn, ad, bd, kn from pn where bd in (?, ?)"_s, {firstPeriod, lastMorning}));

    // The window: its load (pick lists), and its own refresh buttons into the grids.
    int items = 0;
    const Paired loadMs = actionAndFloorMs(runs,
                                           {[&] {
                                                auto* loaded = qobject_cast<Form13*>(forms().show(formNames::Form13));
                                                items = loaded ? loaded->Combo4->count() + loaded->List3->count() : 0;
                                            },
                                            [] { forms().destroyAll(); }},
                                           {statisticsListReads});
    // Its ratio is told: most of the load is building the window's widgets,
    // which the five queries do not. The opening's goal is judged on its wait
    // under X11, whose floor opens a bare window of the same picture
    // (bench_x11, "statistics window opened (统计)").
    fast &= report("window load (teachers + classes listed)", loadMs.ms, loadMs.floorMs, windowLimitMs, items, false);

    auto* form = qobject_cast<Form13*>(forms().show(formNames::Form13));
    if (!form)
        return 1;
    currentClass = cls;
    step("window 全校刷新 (both tables)", [form] { form->Command5_Click(); return form->MSFlexGrid5->rows() - 1; },
         bothTablesFloor, windowLimitMs);
    step("window 当班刷新 (both tables)", [form] { form->Command2_Click(); return form->MSFlexGrid5->rows() - 1; },
         bothTablesFloor, windowLimitMs);
    step("window 刷新查看", [form] { form->Command4_Click(); return form->MSFlexGrid6->rows() - 1; },
         floorOf(u"select ad, bd, kn from pn"_s), windowLimitMs);
    forms().destroyAll();
    return fast ? 0 : 2;
}
