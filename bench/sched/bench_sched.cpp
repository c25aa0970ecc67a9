// Times the scheduling window on the large school: building a class, a
// teacher and a place page, and switching pages by a click on the tree. Each
// figure is the median of its runs, printed beside its floor (the database
// reads of the same page alone) and the time it must stay under.

#include "menutestsupport.h"
#include "scripteddialogs.h"
#include "timetablefixture.h"

#include "scheduling/Form8.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "scheduling/cells.h"
#include "scheduling/pages.h"
#include "school.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace {
constexpr int runs = 25;

// The first row's first value of a query on the open timetable.
QString firstValue(const QString& sql, const QVariantList& params = {})
{
    const QueryResult r = timetableDb.query(sql, params);
    return r.isEmpty() ? QString() : r.text(0, 0);
}

double medianMs(const std::function<void()>& step)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A figure beside its floor (the database reads the same page needs, alone,
// in the same run) and the time it must stay under.
bool report(const char* what, double ms, double floorMs, double limitMs)
{
    std::printf("| %s | %.2f | %.2f | %.1f | %.0f |%s\n", what, ms, floorMs, floorMs > 0 ? ms / floorMs : 0.0,
                limitMs, ms <= limitMs ? "" : " SLOW");
    return ms <= limitMs;
}

// What building a page reads: its settings row, its days and periods, its lessons.
void readPage(const QString& kind, QVector<PageLesson> (*lessons)(const QString&), const QString& name)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    if (settings)
        readPageSkeleton(settings->colname, settings->rowname);
    lessons(name);
}

// How many lesson cells of a page grid hold text: a page that failed to
// build would time as fast as nothing.
int filledCells(const FlexGrid* grid)
{
    int filled = 0;
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 2; c < grid->cols(); ++c)
            filled += grid->text(r, c).trimmed().isEmpty() ? 0 : 1;
    return filled;
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    // The large school, written where the fixture's timetable stands; it
    // stays open in timetableDb as the open timetable.
    writeSchool(school.timetablePath(), largeSchool, 20261216);
    std::printf("large school: %s lessons\n\n", qPrintable(firstValue(u"select count(*) from pn"_s)));

    auto* form = qobject_cast<Form8*>(forms().show(formNames::Form8, WindowShow::Maximized));
    if (!form)
        return 1;
    bool fast = true;
    std::printf("| operation | median ms | floor ms | ratio | limit ms |\n|---|---:|---:|---:|---:|\n");

    // The busiest class, teacher and place of the school.
    const QString cls = firstValue(u"select cn from pn group by cn order by count(*) desc, cn limit 1"_s);
    const QString teacher =
        firstValue(u"select tn from pn where tn <> '无教师' group by tn order by count(*) desc, tn limit 1"_s);
    const QString teacherId = firstValue(u"select id from tn where tn = ? order by id limit 1"_s, {teacher});
    const QString place =
        firstValue(u"select rm from pn where rmn <> '' group by rm order by count(*) desc, rm limit 1"_s);

    currentClass = cls;
    fast &= report("class page", medianMs([form] { form->buildClassTimetablePage(); }),
                   medianMs([&] { readPage(u"b"_s, classPageLessons, cls); }), 50);
    std::printf("|   (%s: %d cells filled) | | | | |\n", qPrintable(cls), filledCells(form->MSFlexGrid1));
    currentTeacher = teacher;
    fast &= report("teacher page", medianMs([form] { form->buildTeacherTimetablePage(); }),
                   medianMs([&] { readPage(u"j"_s, teacherPageLessons, teacher); }), 50);
    std::printf("|   (%s: %d cells filled) | | | | |\n", qPrintable(teacher), filledCells(form->MSFlexGrid2));
    currentPlace = place;
    fast &= report("place page", medianMs([form] { form->buildPlaceTimetablePage(); }),
                   medianMs([&] { readPage(u"d"_s, placePageLessons, place); }), 50);

    std::printf("|   (%s: %d cells filled) | | | | |\n", qPrintable(place), filledCells(form->MSFlexGrid4));

    QTreeWidgetItem* classNode = form->node(u"b"_s + cls);
    QTreeWidgetItem* teacherNode = form->node(u"j"_s + teacherId + teacher);
    QTreeWidgetItem* placeNode = form->node(u"d"_s + place);
    if (!classNode || !teacherNode || !placeNode) {
        std::printf("tree nodes not found\n");
        return 1;
    }
    const double floorMs = medianMs([&] {
        readPage(u"b"_s, classPageLessons, cls);
        readPage(u"j"_s, teacherPageLessons, teacher);
        readPage(u"d"_s, placePageLessons, place);
    }) / 3;
    fast &= report("tree click (class, teacher, place; each)", medianMs([&] {
                       form->TreeView1_NodeClick(classNode);
                       form->TreeView1_NodeClick(teacherNode);
                       form->TreeView1_NodeClick(placeNode);
                   }) / 3,
                   floorMs, 100);
    forms().destroyAll();
    return fast ? 0 : 2;
}
