// Times the master timetable on the large school: both layouts built as
// tables, the window opened, and its own rebuild into its grid, each window
// step also until the grid has been painted into the offscreen platform's
// image in memory. Each figure is the median of its rounds, each round
// running the step, the step until painted and the floor (one unordered scan
// of the lessons), printed with the time it must stay under. The ratio
// judged is the step's own; the painted time's ratio is told, since its
// floor paints nothing: the painted waits are judged under X11, beside a
// floor that draws the same picture (bench_x11).
//     bench_views [large|medium] [--scale N]

#include "menutestsupport.h"
#include "timetablefixture.h"

#include "platform/database.h"
#include "platform/grid.h"
#include "floors.h"
#include "school.h"
#include "screen.h"
#include "timing.h"
#include "views/Form7.h"
#include "engine/mastertable.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int runs = 15;
constexpr double limitMs = 300;

// Cells holding text: a build that failed would time as fast as nothing.
int filledCells(const MasterTable& table)
{
    int filled = 0;
    for (const QStringList& row : table.cells)
        for (const QString& cell : row)
            filled += cell.isEmpty() ? 0 : 1;
    return filled;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::printf("usage: bench_views [large|medium] [--scale 1|2|4|8]\n");
        return 2;
    }
    judgeRatios(!size.medium);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
    const QueryResult count = timetableDb.query(u"select count(*) from pn"_s);
    std::printf("%s school: %s lessons\n\n", qPrintable(size.name()), qPrintable(count.text(0, 0)));

    printTableHead();
    bool fast = true;
    fast &= printRow("master timetable, across",
                     actionAndFloorMs(runs, {[] { buildHorizontalMasterTable(); }}, {masterTimetableScan}), limitMs);
    fast &= printRow("master timetable, down",
                     actionAndFloorMs(runs, {[] { buildVerticalMasterTable(); }}, {masterTimetableScan}), limitMs);
    std::printf("|   (%d and %d cells with text) | | | | | | |\n", filledCells(buildHorizontalMasterTable()),
                filledCells(buildVerticalMasterTable()));

    // The window opened as the menu opens it, closed again between rounds;
    // painted, until its grid has been painted into the offscreen image.
    int missed = 0;
    const std::vector<double> openMs = interleavedMs(
        runs, {{[] { forms().show(formNames::Form7); }, [] { forms().destroyAll(); }},
               {[&missed] {
                    auto* shown = qobject_cast<Form7*>(forms().show(formNames::Form7));
                    PaintWatch grid(shown->MSFlexGrid2);
                    missed += grid.untilPainted() ? 0 : 1;
                },
                [] { forms().destroyAll(); }},
               {masterTimetableScan}});
    fast &= printRow("master timetable window opened (总课表)", openMs[0], openMs[1], openMs[2], limitMs);

    auto* form = qobject_cast<Form7*>(forms().show(formNames::Form7));
    if (!form)
        return 1;
    PaintWatch grid(form->MSFlexGrid2);
    grid.untilPainted();
    fast &= printRow("window rebuild, across (刷新)",
                     actionScreenFloorMs(runs, [form] { form->hkb(); }, grid, {masterTimetableScan}), limitMs);
    fast &= printRow("window rebuild, down", actionScreenFloorMs(runs, [form] { form->zkb(); }, grid, {masterTimetableScan}),
                     limitMs);
    missed += grid.missed();
    if (missed > 0)
        std::printf("|   (%d waits for the grid's paint ended without one) | | | | | | |\n", missed);
    forms().destroyAll();
    return fast ? 0 : 2;
}
