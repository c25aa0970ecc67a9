/*
 * Qt Test cases for the Form7 window. Each case writes a school into the timetable database
 * through TimetableFixture and the school helpers, shows the form, clicks its buttons, and
 * compares the grid's cells, merged areas, column widths and alignment with the expected layouts.
 * ScriptedDialogs collects the texts of shown dialogs, so a case can require none or exactly one.
 * MemoryClipboard stands in for the clipboard in the export case. eventsOfRebuild counts the
 * accessibility events of one button's rebuild, so that two school sizes can be compared. cleanup
 * destroys every form after each case, so each case starts from a new window.
 */
#include "accessibilityprobe.h"
#include "menutestsupport.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "views/Form7.h"
#include "platform/clipboard.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/units.h"

#include <QFrame>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using Cells = QList<QStringList>;

// Shorthand used by every case. It relies on the registration that initTestCase does once, before
// any case runs.
Form7* showForm7()
{
    return showForm<Form7>(formNames::Form7);
}

// A real left-button click sent through QTest, so the button reacts as it would to a user instead
// of having its slot called directly.
void clickButton(QPushButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

// A school of that many classes, five days of eight periods and a lesson
// in every class; the window shown, its every cell read by a screen reader,
// then the button clicked: the accessibility events of that build.
int eventsOfRebuild(AccessibilityProbe& probe, int classCount, QPushButton* Form7::*button)
{
    QStringList classes;
    // Class names are numbered from 1. For example, a classCount of 3 gives three names, numbered
    // 1 to 3.
    for (int k = 1; k <= classCount; ++k)
        classes << u"初一(%1)班"_s.arg(k);
    const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
    QStringList periods;
    for (int p = 1; p <= 8; ++p)
        periods << u"第%1节"_s.arg(p);
    writeLists(classes, days, periods);
    SchoolBuilder school;
    // Class k gets its single lesson on day k mod 5 and period k mod 8. For example, k = 7 gives
    // 星期三 and 第8节. With many classes, several of them share a slot, but each class still has
    // exactly one lesson.
    for (int k = 0; k < classes.size(); ++k)
        school.lesson(bareLesson(classes[k], days[k % days.size()], periods[k % periods.size()], u"语文"_s));
    Form7* form = showForm7();
    AccessibilityProbe::readAllCells(form->MSFlexGrid2);
    // Events raised by showing the window and by reading its cells are dropped here, so the count
    // covers the click alone.
    probe.clear();
    clickButton(form->*button);
    const int events = probe.events();
    // Destroyed here so that the next call's showForm7 builds a new window over the lists it has
    // just written.
    forms().destroyAll();
    return events;
}
} // namespace

class TestForm7 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any case, so that showForm7 can find Form7 by its name.
    void initTestCase() { registerAllForms(); }
    // Qt Test calls this after every case, including failing ones. Resetting the clipboard to null
    // leaves nothing pointing at a MemoryClipboard that lived on the finished case's stack.
    void cleanup()
    {
        forms().destroyAll();
        setClipboard(nullptr);
    }

    void showingBuildsTheAcrossLayoutWithEachDayOnce()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeSmallSchool();
        Form7* form = showForm7();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"总课表"_s);
        FlexGrid* grid = form->MSFlexGrid2;
        QCOMPARE(gridCells(grid), smallSchoolAcross());
        QCOMPARE(grid->fixedRows(), 1);
        QCOMPARE(grid->fixedCols(), 1);
        // Each day's name spans its two period rows; periods and lessons stand alone.
        QCOMPARE(grid->mergedArea(1, 0), QRect(0, 1, 1, 2));
        QCOMPARE(grid->mergedArea(3, 0), QRect(0, 3, 1, 2));
        // Row 1, column 1 holds a period name, which keeps a one-cell area of its own.
        QCOMPARE(grid->mergedArea(1, 1), QRect(1, 1, 1, 1));
        // Every column, headings included, is expected at 1000 twips and centred on both axes.
        for (int c = 0; c < grid->cols(); ++c) {
            QCOMPARE(grid->colWidthTwips(c), 1000);
            QCOMPARE(grid->colAlignment(c), int(FlexGrid::AlignCenterCenter));
        }
        QVERIFY(dialogs.texts().isEmpty());
    }

    void layoutButtonsRebuildFromTheDatabase()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeSmallSchool();
        Form7* form = showForm7();
        FlexGrid* grid = form->MSFlexGrid2;

        clickButton(form->Command4); // "纵向总课表"
        QCOMPARE(gridCells(grid), smallSchoolDown());
        // The day name stands over each of its periods, unmerged.
        QCOMPARE(grid->mergedArea(0, 1), QRect(1, 0, 1, 1));
        QCOMPARE(grid->mergedArea(0, 2), QRect(2, 0, 1, 1));

        // Placed after the build: shown only once the grid is rebuilt, and
        // "刷新" rebuilds across whatever layout was shown.
        SchoolBuilder().lesson(bareLesson(u"2班"_s, u"星期一"_s, u"第2节"_s, u"物理"_s));
        // The down layout is still shown after the new lesson is stored: storing a lesson does not
        // change the grid.
        QCOMPARE(gridCells(grid), smallSchoolDown());
        clickButton(form->Command1);
        Cells across = smallSchoolAcross();
        // In the across layout, row 2 is 星期一 第2节 and column 3 is 2班, after the 星期, 节次 and 1班
        // columns.
        across[2][3] = u"物理"_s;
        QCOMPARE(gridCells(grid), across);
        // Rebuilding across from the down layout brings the day merges back.
        QCOMPARE(grid->mergedArea(1, 0), QRect(0, 1, 1, 2));

        SchoolBuilder().lesson(bareLesson(u"2班"_s, u"星期一"_s, u"第2节"_s, u"化学"_s));
        // Command6 also builds the across layout, here over a grid that already has that shape.
        clickButton(form->Command6); // "横向总课表"
        // Two lessons in one cell are joined with '|' in the order they were stored: 物理 before 化学.
        across[2][3] = u"物理|化学"_s;
        QCOMPARE(gridCells(grid), across);

        // A rebuild of the same shape over the shown cells: a cell whose
        // lessons are gone is empty again, a lesson of an empty cell shows.
        timetableDb.execute(u"delete from pn where cn = ? and an = ? and bn = ?"_s,
                            {u"2班"_s, u"星期一"_s, u"第2节"_s});
        SchoolBuilder().lesson(bareLesson(u"2班"_s, u"星期二"_s, u"第1节"_s, u"生物"_s));
        clickButton(form->Command1);
        // Row 3 is 星期二 第1节. The deleted cell on row 2 must come back empty and not keep 物理|化学.
        across[2][3].clear();
        across[3][3] = u"生物"_s;
        QCOMPARE(gridCells(grid), across);
        // A same-shape rebuild keeps the day merge on rows 3 and 4.
        QCOMPARE(grid->mergedArea(3, 0), QRect(0, 3, 1, 2));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void downLayoutKeepsClassesOfOneNameApart()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeLists({u"1班"_s, u"1班"_s}, {u"星期一"_s}, {u"第1节"_s});
        Form7* form = showForm7();
        // Rows 0 and 1 of the down layout are the 星期 and 班级 headings, so the two classes sit on
        // rows 2 and 3.
        clickButton(form->Command4);
        // Although both class names read 1班, each class row keeps a one-cell area instead of being
        // merged with the other.
        QCOMPARE(form->MSFlexGrid2->mergedArea(2, 0), QRect(0, 2, 1, 1));
        QCOMPARE(form->MSFlexGrid2->mergedArea(3, 0), QRect(0, 3, 1, 1));
    }

    // With a screen reader listening, a rebuild for a school of many classes
    // tells the accessibility as often as one for two classes: the vertical
    // layout (a grid of another shape) and "刷新" over the shown layout
    // (every cell written over).
    void rebuildTellsAsOftenForManyClasses_data()
    {
        QTest::addColumn<int>("classes");
        QTest::addColumn<bool>("down");
        QTest::newRow("纵向总课表, 20 classes") << 20 << true;
        QTest::newRow("纵向总课表, 120 classes") << 120 << true;
        QTest::newRow("刷新, 20 classes") << 20 << false;
        QTest::newRow("刷新, 120 classes") << 120 << false;
    }
    void rebuildTellsAsOftenForManyClasses()
    {
        QFETCH(int, classes);
        QFETCH(bool, down);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        AccessibilityProbe probe;
        // A member pointer is used because eventsOfRebuild builds a new Form7 on each call, and
        // the button must be looked up on that new form.
        QPushButton* Form7::*button = down ? &Form7::Command4 : &Form7::Command1;
        // The two-class count is the reference. It must be positive so that a probe that hears
        // nothing cannot pass by comparing 0 with 0.
        const int few = eventsOfRebuild(probe, 2, button);
        QVERIFY(few > 0);
        // Exact equality: the number of events must not grow with the number of classes, and so
        // with the number of cells.
        QCOMPARE(eventsOfRebuild(probe, classes, button), few);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void aFailedRebuildKeepsTheLastBuildAndSaysSo()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeSmallSchool();
        Form7* form = showForm7();
        clickButton(form->Command4);
        // With pn dropped, the next rebuild's read of the lessons fails.
        TimetableFixture::exec(u"drop table pn"_s);
        clickButton(form->Command1);
        // Exactly one message is shown, carrying error number 1 and a database-error text.
        QCOMPARE(dialogs.texts(), QStringList{u"操作失败（出错号码：1）：数据库出错"_s});
        // Command1 would have rebuilt across, but the grid still shows the down layout from the
        // last build that succeeded.
        QCOMPARE(gridCells(form->MSFlexGrid2), smallSchoolDown());
    }

    void exportPutsTheShownGridOnTheClipboard_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<QString>("text");
        // Cells are joined by tabs and rows by carriage returns, with no terminator after the last
        // row. Every across row carries one empty field after its last class.
        QTest::newRow("across") << false
                                << u"星期\t节次\t1班\t2班\t\r"
                                   u"星期一\t第1节\t语文|数学\t\t\r"
                                   u"星期一\t第2节\t\t\t\r"
                                   u"星期二\t第1节\t\t\t\r"
                                   u"星期二\t第2节\t\t英语\t"_s;
        // Down rows have no trailing field, and the text ends in two rows of empty fields.
        QTest::newRow("down, ending in an empty row") << true
                                                      << u"星期\t星期一\t星期一\t星期二\t星期二\r"
                                                         u"班级\t第1节\t第2节\t第1节\t第2节\r"
                                                         u"1班\t语文|数学\t\t\t\r"
                                                         u"2班\t\t\t\t英语\r"
                                                         u"\t\t\t\t\r"
                                                         u"\t\t\t\t"_s;
    }
    void exportPutsTheShownGridOnTheClipboard()
    {
        QFETCH(bool, vertical);
        QFETCH(QString, text);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        MemoryClipboard clip;
        // Set before the form is shown, so the export writes to memory. cleanup resets it after
        // the case.
        setClipboard(&clip);
        writeSmallSchool();
        Form7* form = showForm7();
        // Command4 is clicked first so that the export copies the down layout on screen.
        if (vertical)
            clickButton(form->Command4);
        clickButton(form->Command2);
        QCOMPARE(clip.text(), text);
        // The paste hint is the only dialog expected after an export.
        QCOMPARE(dialogs.texts(), QStringList{u"请您打开excel2000,然后点击粘贴."_s});
    }

    void resizingKeepsTheButtonsCentredUnderTheGrid()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeSmallSchool();
        Form7* form = showForm7();
        // Sizes are given in twips and converted, so the expectations below follow the same
        // conversion.
        form->resize(twipsToPixelsX(15000), twipsToPixelsY(10000));
        // QTRY_COMPARE retries until the resize has been applied or its timeout runs out.
        QTRY_COMPARE(form->width(), twipsToPixelsX(15000));
        const QRect frame = form->Frame2->geometry();
        const QRect grid = form->MSFlexGrid2->geometry();
        const QRect buttons = form->Frame3->geometry();
        QCOMPARE(frame.left(), twipsToPixelsX(120));
        // Frame2 is inset by 120 twips on each side, so its width is the form's width less 240
        // twips. Tolerances of one or two pixels absorb rounding from twips to pixels.
        QVERIFY(qAbs(frame.width() - twipsToPixelsX(15000 - 240)) <= 1);
        QVERIFY(qAbs(grid.top() - twipsToPixelsY(240)) <= 1);
        // QRect::bottom() is inclusive, so the grid ends at bottom() + 1, and the buttons start
        // 120 twips below that.
        QVERIFY(qAbs(buttons.top() - (grid.bottom() + 1 + twipsToPixelsY(120))) <= 1);
        // When the buttons are centred, the sum of their left and right edges equals the frame's
        // width minus 1. For example, in a frame 1000 px wide, a left edge of 400 and a right edge
        // of 599 sum to 999.
        QVERIFY(qAbs((buttons.left() + buttons.right()) - (frame.width() - 1)) <= 2);
        // The frame ends 120 twips below the bottom edge of the buttons.
        QVERIFY(qAbs(frame.height() - (buttons.bottom() + 1 + twipsToPixelsY(120))) <= 2);
    }
};

TEST_RUNNER(TestForm7)
#include "tst_form7.moc"
