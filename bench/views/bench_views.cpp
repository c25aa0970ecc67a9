// Times the master timetable on the large school: both layouts built as
// tables, and the window's own rebuild into its grid. Each figure is the
// median of its runs, printed beside its floor (the one query of all lessons
// alone, in the same run) and the time it must stay under.

#include "menutestsupport.h"
#include "timetablefixture.h"

#include "platform/database.h"
#include "platform/grid.h"
#include "school.h"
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

double medianMs(const std::function<void()>& step)
{
    return medianRunMs(runs, step);
}

bool report(const char* what, double ms, double floorMs)
{
    std::printf("| %s | %.2f | %.2f | %.1f | %.0f |%s\n", what, ms, floorMs, floorMs > 0 ? ms / floorMs : 0.0,
                limitMs, ms <= limitMs ? "" : " SLOW");
    return ms <= limitMs;
}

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
    const bool medium = argc > 1 && QByteArray(argv[1]) == "medium";
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    writeSchool(school.timetablePath(), medium ? mediumSchool : largeSchool, 20261216);
    const QueryResult count = timetableDb.query(u"select count(*) from pn"_s);
    std::printf("%s school: %s lessons\n\n", medium ? "medium" : "large", qPrintable(count.text(0, 0)));

    const double floorMs = medianMs([] { timetableDb.query(u"select cn, an, bn, kn from pn order by ad, bd, rowid"_s); });
    std::printf("| operation | median ms | floor ms | ratio | limit ms |\n|---|---:|---:|---:|---:|\n");
    bool fast = true;
    fast &= report("master timetable, across", medianMs([] { buildHorizontalMasterTable(); }), floorMs);
    fast &= report("master timetable, down", medianMs([] { buildVerticalMasterTable(); }), floorMs);
    std::printf("|   (%d and %d cells with text) | | | | |\n", filledCells(buildHorizontalMasterTable()),
                filledCells(buildVerticalMasterTable()));

    auto* form = qobject_cast<Form7*>(forms().show(formNames::Form7));
    if (!form)
        return 1;
    fast &= report("window rebuild, across (刷新)", medianMs([form] { form->hkb(); }), floorMs);
    fast &= report("window rebuild, down", medianMs([form] { form->zkb(); }), floorMs);
    forms().destroyAll();
    return fast ? 0 : 2;
}
