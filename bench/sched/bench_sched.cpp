// Times the scheduling window on the large school: building a class, a
// teacher and a place page, switching pages by a click on the tree, the
// swap marks of a drag start, and the drops that place, swap and move. Each
// figure is the median of its rounds, each round running the action, (for a
// page) the action until its grid has been painted into the offscreen
// platform's image in memory, and the floor (the database reads of the same
// page alone), printed with the time it must stay under. The ratio judged is
// the action's own; the painted time's ratio is told, since its floor paints
// nothing: the pages' and the tree click's painted waits are judged under
// X11, beside a floor that draws the same picture (bench_x11).
//     bench_sched [large|medium] [--scale N]

#include "menutestsupport.h"
#include "scripteddialogs.h"
#include "timetablefixture.h"

#include "scheduling/Form8.h"
#include "platform/choice.h"
#include "platform/database.h"
#include "platform/dragdrop.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "common/pagesettings.h"
#include "engine/celltexts.h"
#include "engine/pageskeleton.h"
#include "engine/paste.h"
#include "floors.h"
#include "school.h"
#include "screen.h"
#include "timing.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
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

Paired pairedMs(const Step& action, const Step& floor)
{
    return actionAndFloorMs(runs, action, floor);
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
// The centre of a grid cell in pixels of the grid.
QPoint cellPoint(const FlexGrid* grid, int row, int col)
{
    return grid->cellRect(row, col).center();
}

// Whether a page's floor reads the rows its build reads: the days and the
// lesson and public-activity periods the page shows, and its lessons, as the
// build's own readers give them here, untimed. A floor that read fewer rows
// would flatter nothing but itself.
bool floorReadsPage(const QString& kind, const QString& name)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    if (!settings)
        return false;
    const PageSkeleton page = readPageSkeleton(settings->colname, settings->rowname);
    const auto periods = std::count_if(page.rows.begin(), page.rows.end(),
                                       [](const PageRow& row) { return row.kind != PageRow::Separator; });
    const QVector<PageLesson> lessons = kind == u"b"_s   ? classPageLessons(name)
                                        : kind == u"j"_s ? teacherPageLessons(name)
                                                         : placePageLessons(name);
    const PageReads built{int(page.days.size()), int(periods), int(lessons.size())};
    const PageReads floor = readPage(kind, name);
    if (floor == built)
        return true;
    std::printf("|   (the floor of %s's page read %d days, %d periods and %d lessons, its build %d, %d and %d) "
                "| | | | | | |\n",
                qPrintable(name), floor.days, floor.periods, floor.lessons, built.days, built.periods, built.lessons);
    return false;
}

// What one swap writes at least: the two groups of rows exchanged through a
// tag, in one transaction.
void bareSwap(const QString& cls, const QString& d1, const QString& p1, const QString& d2, const QString& p2)
{
    Transaction tx(timetableDb);
    timetableDb.execute(u"update pn set an = '*' where cn = ? and an = ? and bn = ?"_s, {cls, d1, p1});
    timetableDb.execute(u"update pn set an = ?, bn = ? where cn = ? and an = ? and bn = ?"_s, {d1, p1, cls, d2, p2});
    timetableDb.execute(u"update pn set an = ?, bn = ? where cn = ? and an = '*' and bn = ?"_s, {d2, p2, cls, p1});
    tx.commit();
}

// The swap marks of a drag start and the drops of the class and teacher
// grids, each beside the least database work giving the same result.
bool benchDrags(Form8* form, const QString& cls, const QString& teacher, const QString& teacherId)
{
    bool fast = true;
    // A refusal would stop the run at its message box; it is recorded and
    // reported instead.
    ScriptedDialogs dialogs;
    // The mark pictures of the program folder, as the build ships them.
    for (const auto& [name, colour] : {std::pair{u"blue.jpg"_s, QColor(Qt::blue)}, std::pair{u"green.jpg"_s, QColor(Qt::green)}}) {
        QImage tile(16, 16, QImage::Format_RGB32);
        tile.fill(colour);
        tile.save(programFile(name), "JPG");
    }
    form->Check1->setChecked(true);
    form->TreeView1_NodeClick(form->node(u"b"_s + cls));
    FlexGrid* grid = form->MSFlexGrid1;
    const GridCell full = findLessonCell(grid, false);
    const GridCell free = findLessonCell(grid, true);
    if (!full.isValid() || !free.isValid()) {
        std::printf("no cells to drag\n");
        return false;
    }
    const QString fullDay = grid->text(0, full.col), fullPeriod = grid->text(full.row, 1);
    const QString freeDay = grid->text(0, free.col), freePeriod = grid->text(free.row, 1);

    // Marks: the class's lessons, and for each of its slots the lessons of
    // other classes there, which the conflict tests weigh.
    int marks = 0;
    // The floor: the class's lessons, then for every slot the teacher's
    // lessons each exchange would meet, by the teacher index; in one read
    // transaction, as the marks take theirs.
    const auto marksFloor = [&] {
        Transaction snapshot(timetableDb);
        const QueryResult own = timetableDb.query(u"select an, bn, tn from pn where cn = ?"_s, {cls});
        QStringList sourceTeachers;
        for (int i = 0; i < own.rowCount(); ++i)
            if (own.text(i, 0) == fullDay && own.text(i, 1) == fullPeriod)
                sourceTeachers << own.text(i, 2);
        for (int i = 0; i < own.rowCount(); ++i) {
            for (const QString& t : sourceTeachers)
                timetableDb.query(u"select wk, rm from pn where tn = ? and an = ? and bn = ?"_s,
                                  {t, own.text(i, 0), own.text(i, 1)});
            timetableDb.query(u"select wk, rm from pn where tn = ? and an = ? and bn = ?"_s,
                              {own.text(i, 2), fullDay, fullPeriod});
        }
    };
    const Paired marksMs = pairedMs(
        {[&] {
             form->MSFlexGrid1_MouseDown(cellPoint(grid, full.row, full.col).x(), cellPoint(grid, full.row, full.col).y());
         },
         [&] {
             marks = 0;
             for (int r = 1; r < grid->rows(); ++r)
                 for (int c = 2; c < grid->cols(); ++c)
                     marks += grid->cellPicture(r, c).isNull() ? 0 : 1;
             drags().cancel();
         }},
        {marksFloor});
    fast &= printRow("swap marks of a class-cell drag start", marksMs, 100);
    std::printf("|   (%d cells marked) | | | | | | |\n", marks);

    // Placing: the subject list's drag onto the free cell, the lesson deleted
    // again between runs.
    QString subject;
    int subjectRow = -1;
    for (int i = 0; i < form->List3->count() && subjectRow < 0; ++i) {
        const QString kn = form->List3->list(i);
        if (!firstValue(u"select tn from fn where cn = ? and kn = ? and tn <> '无教师'"_s, {cls, kn}).isEmpty()) {
            subject = kn;
            subjectRow = i;
        }
    }
    if (subjectRow < 0) {
        std::printf("no subject to place\n");
        return false;
    }
    const QRect item = form->List3->visualItemRect(form->List3->item(subjectRow));
    const QPoint itemAt = form->List3->viewport()->mapTo(form->List3, item.center());
    const auto emptyFreeCell = [&] {
        timetableDb.execute(u"delete from pn where cn = ? and an = ? and bn = ?"_s, {cls, freeDay, freePeriod});
    };
    form->List3_MouseDown(itemAt.x(), itemAt.y());
    const Paired placeMs = pairedMs({[&] { drags().dropOn(grid, cellPoint(grid, free.row, free.col)); }, emptyFreeCell},
                                    {[&] { bareSubjectPlace(cls, freeDay, freePeriod, subject); },
                                     [&] {
                                         emptyFreeCell();
                                         form->buildClassTimetablePage();
                                         form->List3_MouseDown(itemAt.x(), itemAt.y());
                                     }});
    drags().cancel();
    fast &= printRow("drop of a subject that places it", placeMs, 50);

    // Swapping: the full cell onto the free one in every round; the floor's
    // bare swap of the same two slots then puts them back, and the page is
    // rebuilt from the file. Only the drop is timed; the press that begins
    // the next drag (and draws its marks) comes between the rounds.
    const auto pressClassCell = [&] {
        form->MSFlexGrid1_MouseDown(cellPoint(grid, full.row, full.col).x(), cellPoint(grid, full.row, full.col).y());
    };
    pressClassCell();
    const Paired swapMs = pairedMs({[&] { drags().dropOn(grid, cellPoint(grid, free.row, free.col)); }},
                                   {[&] { bareSwap(cls, fullDay, fullPeriod, freeDay, freePeriod); },
                                    [&] {
                                        form->buildClassTimetablePage();
                                        pressClassCell();
                                    }});
    drags().cancel();
    fast &= printRow("drop of a class cell that swaps two slots", swapMs, 50);

    // Moving: the teacher's lesson to a free cell of the teacher page and back.
    form->TreeView1_NodeClick(form->node(u"j"_s + teacherId + teacher));
    FlexGrid* tgrid = form->MSFlexGrid2;
    GridCell lesson;
    QString lessonClass;
    for (int r = 1; r < tgrid->rows() && !lesson.isValid(); ++r)
        for (int c = 2; c < tgrid->cols() && !lesson.isValid(); ++c) {
            const QString day = tgrid->text(0, c), period = tgrid->text(r, 1);
            const QueryResult rows = timetableDb.query(
                u"select cn from pn where tn = ? and an = ? and bn = ? and lk <> 'y'"_s, {teacher, day, period});
            const QueryResult locked = timetableDb.query(
                u"select 1 from pn where an = ? and bn = ? and lk = 'y' and cn in (select cn from pn where tn = ?)"_s,
                {day, period, teacher});
            if (rows.rowCount() == 1 && locked.isEmpty()) {
                lesson = {r, c};
                lessonClass = rows.text(0, 0);
            }
        }
    const GridCell hole = findLessonCell(tgrid, true);
    if (!lesson.isValid() || !hole.isValid()) {
        std::printf("no teacher lesson to move\n");
        return false;
    }
    // As the swap: the lesson moved into the hole in every round, the
    // floor's bare swap of the class's two slots putting it back.
    const QString lessonDay = tgrid->text(0, lesson.col), lessonPeriod = tgrid->text(lesson.row, 1);
    const QString holeDay = tgrid->text(0, hole.col), holePeriod = tgrid->text(hole.row, 1);
    const auto pressTeacherCell = [&] {
        form->MSFlexGrid2_MouseDown(cellPoint(tgrid, lesson.row, lesson.col).x(),
                                    cellPoint(tgrid, lesson.row, lesson.col).y());
    };
    pressTeacherCell();
    bool moved = true;
    const Paired moveMs = pairedMs(
        {[&] { drags().dropOn(tgrid, cellPoint(tgrid, hole.row, hole.col)); },
         [&] { moved &= !tgrid->text(hole.row, hole.col).trimmed().isEmpty(); }},
        {[&] { bareSwap(lessonClass, lessonDay, lessonPeriod, holeDay, holePeriod); },
         [&] {
             form->buildTeacherTimetablePage();
             pressTeacherCell();
         }});
    drags().cancel();
    fast &= printRow("drop of a teacher's lesson that moves it", moveMs, 50);
    if (!moved)
        std::printf("|   (the teacher's lesson did not move) | | | | | | |\n");
    for (const QString& text : dialogs.texts())
        std::printf("refused: %s\n", qPrintable(text));
    return fast && dialogs.texts().isEmpty();
}
// Pastes a copy area of ten slots from one class into another of its grade,
// with the conflict tests of every pasted lesson and the page rebuilt.
bool benchPaste(Form8* form)
{
    const QString source = firstValue(
        u"select cn from cn where cn not in (select cn from pn where jd = 'n' or jm = 'n' or lk = 'y') "
        "order by id limit 1"_s);
    const QString target = firstValue(u"select cn from cn where cn <> ? and substr(cn, 1, 2) = substr(?, 1, 2) "
                                      "and cn not in (select cn from pn where lk = 'y') order by id limit 1"_s,
                                      {source, source});
    const QStringList slotNames = copyAreaSlots().mid(0, 10);
    const QString stored = storeCopyArea(source, slotNames);
    std::printf("|   (paste: %s into %s, %lld slots: %s) | | | | | | |\n", qPrintable(source), qPrintable(target),
                static_cast<long long>(slotNames.size()), qPrintable(stored));
    currentClass = target;
    pageKind = u"b"_s;
    QString refusal;
    // The floor: the same lessons copied over by bare statements, and the
    // page's reads.
    QVector<std::pair<QString, QString>> cells;
    for (const QString& slot : slotNames)
        cells << std::pair{slot.section(u'*', 0, 0), slot.section(u'*', 1)};
    const auto floor = [&] {
        Transaction tx(timetableDb);
        for (const auto& [day, period] : cells) {
            timetableDb.execute(u"delete from pn where cn = ? and an = ? and bn = ?"_s, {target, day, period});
            timetableDb.execute(u"insert into pn select ?, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk "
                                "from pn where cn = ? and an = ? and bn = ?"_s,
                                {target, source, day, period});
        }
        tx.commit();
        readPage(u"b"_s, target);
    };
    const Paired pasteMs = pairedMs({[&] {
                                         const PastePreparation prepared = preparePaste(target);
                                         refusal = prepared.refusal.isEmpty() ? pasteIntoClass(source, target)
                                                                              : prepared.refusal;
                                         form->buildClassTimetablePage();
                                     }},
                                    {floor});
    const bool fast = printRow("paste of a 10-slot copy area with the page rebuilt", pasteMs, 100);
    if (!refusal.isEmpty())
        std::printf("refused: %s\n", qPrintable(refusal));
    return fast && refusal.isEmpty();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::printf("usage: bench_sched [large|medium] [--scale 1|2|4|8]\n");
        return 2;
    }
    judgeRatios(!size.medium);
    registerAllForms();
    TimetableFixture school(TimetableFixture::Listed);
    // The school, written where the fixture's timetable stands; it stays
    // open in timetableDb as the open timetable.
    writeCachedSchool(school.timetablePath(), size.size(), schoolSeed);
    std::printf("%s school: %s lessons\n\n", qPrintable(size.name()),
                qPrintable(firstValue(u"select count(*) from pn"_s)));

    auto* form = qobject_cast<Form8*>(forms().show(formNames::Form8, WindowShow::Maximized));
    if (!form)
        return 1;
    bool fast = true;
    printTableHead();

    // The busiest class, teacher and place of the school.
    const Busiest busiest = busiestOfSchool();
    const QString cls = busiest.cls, teacher = busiest.teacher, teacherId = busiest.teacherId, place = busiest.place;

    // Each page is built on its own tab, shown by the tree click that
    // would build it, so that the build is painted.
    QTreeWidgetItem* classNode = form->node(u"b"_s + cls);
    QTreeWidgetItem* teacherNode = form->node(u"j"_s + teacherId + teacher);
    QTreeWidgetItem* placeNode = form->node(u"d"_s + place);
    if (!classNode || !teacherNode || !placeNode) {
        std::printf("tree nodes not found\n");
        return 1;
    }
    PaintWatch classGrid(form->MSFlexGrid1), teacherGrid(form->MSFlexGrid2), placeGrid(form->MSFlexGrid4);
    form->TreeView1_NodeClick(classNode);
    fast &= printRow("class page", actionScreenFloorMs(runs, [form] { form->buildClassTimetablePage(); }, classGrid,
                                                     {[&] { readPage(u"b"_s, cls); }}),
                   50);
    std::printf("|   (%s: %d cells filled) | | | | | | |\n", qPrintable(cls), filledCells(form->MSFlexGrid1));
    fast &= floorReadsPage(u"b"_s, cls);
    form->TreeView1_NodeClick(teacherNode);
    fast &= printRow("teacher page",
                   actionScreenFloorMs(runs, [form] { form->buildTeacherTimetablePage(); }, teacherGrid,
                                       {[&] { readPage(u"j"_s, teacher); }}),
                   50);
    std::printf("|   (%s: %d cells filled) | | | | | | |\n", qPrintable(teacher), filledCells(form->MSFlexGrid2));
    fast &= floorReadsPage(u"j"_s, teacher);
    form->TreeView1_NodeClick(placeNode);
    fast &= printRow("place page", actionScreenFloorMs(runs, [form] { form->buildPlaceTimetablePage(); }, placeGrid,
                                                     {[&] { readPage(u"d"_s, place); }}),
                   50);
    std::printf("|   (%s: %d cells filled) | | | | | | |\n", qPrintable(place), filledCells(form->MSFlexGrid4));
    fast &= floorReadsPage(u"d"_s, place);

    // Three clicks a round; where painted, each page is painted before the
    // next click. Each figure is a third of the round's.
    const auto clicks = [&](bool painted) {
        form->TreeView1_NodeClick(classNode);
        if (painted)
            classGrid.untilPainted();
        form->TreeView1_NodeClick(teacherNode);
        if (painted)
            teacherGrid.untilPainted();
        form->TreeView1_NodeClick(placeNode);
        if (painted)
            placeGrid.untilPainted();
    };
    const std::vector<double> clickMs = interleavedMs(runs, {{[&] { clicks(false); }, [&] { placeGrid.untilPainted(); }},
                                                             {[&] { clicks(true); }},
                                                             {[&] {
                                                                 readPage(u"b"_s, cls);
                                                                 readPage(u"j"_s, teacher);
                                                                 readPage(u"d"_s, place);
                                                             }}});
    fast &= printRow("tree click (class, teacher, place; each)", clickMs[0] / 3, clickMs[1] / 3, clickMs[2] / 3, 100);
    const int missed = classGrid.missed() + teacherGrid.missed() + placeGrid.missed();
    if (missed > 0)
        std::printf("|   (%d waits for a grid's paint ended without one) | | | | | | |\n", missed);
    // The drags want a class and a teacher whose lessons no lock holds.
    const QString freeClass = busiest.unlockedClass;
    const QString freeTeacher = firstValue(
        u"select tn from pn where tn <> '无教师' and tn not in (select tn from pn where lk = 'y') "
        "and cn not in (select cn from pn where lk = 'y') group by tn order by count(*) desc, tn limit 1"_s);
    const QString freeTeacherId = firstValue(u"select id from tn where tn = ? order by id limit 1"_s, {freeTeacher});
    std::printf("|   (drags: class %s, teacher %s) | | | | | | |\n", qPrintable(freeClass), qPrintable(freeTeacher));
    fast &= benchDrags(form, freeClass, freeTeacher, freeTeacherId);
    fast &= benchPaste(form);
    forms().destroyAll();
    return fast ? 0 : 2;
}
