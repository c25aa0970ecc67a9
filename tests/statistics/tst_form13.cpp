/*
 * Qt Test cases for the Form13 statistics window, run against the small school that
 * writeStatsSchool puts into a fresh TimetableFixture database. Each case opens the form through
 * showForm13, clicks its buttons and compares the result grids cell by cell through gridCells,
 * together with the column widths, alignments and row heights that the helpers below read.
 * ScriptedDialogs records every message the form shows, so an empty texts() list means an action
 * passed without a message. cleanup destroys all forms and clears currentClass after each case, so
 * each case starts with a form that loads anew and with no class open unless it sets one before
 * showing the form.
 */
#include "accessibilityprobe.h"
#include "menutestsupport.h"
#include "schoolbuilder.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "platform/choice.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/units.h"
#include "scheduling/Form8.h"
#include "views/Form13.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace Qt::StringLiterals;
using F = TimetableFixture;
using Rows = QList<QStringList>;

namespace {
// Goes through the registered form name; while the form is loaded a second call returns the same
// object, as the loading test checks.
Form13* showForm13()
{
    return showForm<Form13>(formNames::Form13);
}

// Item texts in list order, so comparisons also check the order the form filled them in.
QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Item texts of a ListBox in list order, read through listCount and list(i).
QStringList items(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->listCount(); ++i)
        texts << list->list(i);
    return texts;
}

// One flag per item, in the same order as items(), true where the item is selected.
QList<bool> ticks(const ListBox* list)
{
    QList<bool> on;
    for (int i = 0; i < list->listCount(); ++i)
        on << list->selected(i);
    return on;
}

// Only ever selects, never clears, so ticks from earlier calls stay; texts not in the list are
// ignored and an empty list ticks nothing.
void tick(ListBox* list, const QStringList& texts)
{
    for (int i = 0; i < list->listCount(); ++i)
        if (texts.contains(list->list(i)))
            list->setSelected(i, true);
}

// Chooses the item of that text as the user does.
void choose(ComboBox* box, const QString& text)
{
    const int index = box->findText(text);
    // A text missing from the box fails the test, with that text as the message.
    QVERIFY2(index >= 0, qPrintable(text));
    box->setListIndex(index);
}

// Column widths in twips, left to right, including hidden columns of width 0.
QList<int> widths(const FlexGrid* grid)
{
    QList<int> w;
    for (int c = 0; c < grid->cols(); ++c)
        w << grid->colWidthTwips(c);
    return w;
}

// Column alignments left to right, as FlexGrid alignment values.
QList<int> alignments(const FlexGrid* grid)
{
    QList<int> a;
    for (int c = 0; c < grid->cols(); ++c)
        a << grid->colAlignment(c);
    return a;
}

// Starts at row 1 to skip the heading, so a grid of four teacher rows gives four flags; a row
// counts as hidden when its height is 0.
QList<bool> hiddenRows(const FlexGrid* grid)
{
    QList<bool> hidden;
    for (int r = 1; r < grid->rows(); ++r)
        hidden << (grid->rowHeightTwips(r) == 0);
    return hidden;
}

// Clicks a cell with real mouse events on whichever part of the grid shows it.
void clickCell(FlexGrid* grid, int row, int col)
{
    // The centre of the cell in grid coordinates; childAt finds the inner widget drawn there, and
    // the point is mapped into that widget so the click lands on the cell.
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, point));
}

// Three label columns and then the seven teaching periods; the public 课间操 has no column, so 赵六's
// 星期五 课间操 lesson is missing from the period counts.
const QStringList periodHeading{u"科目"_s, u"编号"_s, u"老师"_s, u"第一节"_s, u"第二节"_s,
                                u"第三节"_s, u"第四节"_s, u"第五节"_s, u"第六节"_s, u"第七节"_s};
// Three label columns and then the five days.
const QStringList dayHeading{u"科目"_s, u"编号"_s, u"老师"_s, u"星期一"_s,
                             u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};

// The teacher tables of the statistics school: 李四's lesson of three classes
// and 王五's odd and even weeks of 星期二 第五节 count one lesson each.
Rows periodTable(const QStringList& subjects)
{
    // Column 0 holds the subject, filled only by a class refresh. Worked example: 王五's 第五节 is 2,
    // counting 星期二 (odd and even weeks as one) and 星期三; 赵六's 1s are 星期一 第一节, 星期一 第四节 and 星期三 第五节.
    return {periodHeading,
            {subjects[0], u"001"_s, u"张三"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u"1"_s, u""_s, u""_s},
            {subjects[1], u"002"_s, u"李四"_s, u"1"_s, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s},
            {subjects[2], u"003"_s, u"王五"_s, u""_s, u""_s, u""_s, u"1"_s, u"2"_s, u"2"_s, u"1"_s},
            {subjects[3], u"004"_s, u"赵六"_s, u"1"_s, u""_s, u""_s, u"1"_s, u"1"_s, u""_s, u""_s}};
}

Rows dayTable(const QStringList& subjects)
{
    // Here 课间操 counts: 赵六's 星期五 1 is that lesson. 李四's 星期二 2 is the three-class lesson once plus
    // 第二节, and 张三's 星期一 3 spans 第一节 to 第三节.
    return {dayHeading,
            {subjects[0], u"001"_s, u"张三"_s, u"3"_s, u""_s, u""_s, u""_s, u"2"_s},
            {subjects[1], u"002"_s, u"李四"_s, u""_s, u"2"_s, u""_s, u""_s, u""_s},
            {subjects[2], u"003"_s, u"王五"_s, u""_s, u"3"_s, u"3"_s, u""_s, u""_s},
            {subjects[3], u"004"_s, u"赵六"_s, u"2"_s, u""_s, u"1"_s, u""_s, u"1"_s}};
}

// A whole-school refresh leaves the subject column empty; a refresh for 一班 fills 语文 for 张三 and 数学
// for 李四 from 一班's assignments, and 王五 and 赵六 have none there.
const QStringList noSubjects{u""_s, u""_s, u""_s, u""_s};
const QStringList classSubjects{u"语文"_s, u"数学"_s, u""_s, u""_s};
} // namespace

class TestForm13 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any case, so showForm can find each form by name.
    void initTestCase() { registerAllForms(); }
    void cleanup()
    {
        // Destroying the forms makes the next case load Form13 again and read its new database;
        // clearing currentClass brings back the no-class state that the refusal cases rely on.
        forms().destroyAll();
        currentClass.clear();
    }

    void loadingFillsThePickListsAndLeavesTheGridsEmpty()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"排课统计"_s);
        // The window offers no maximize button.
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->SSTab1->tab(), 0);
        QStringList captions;
        for (int i = 0; i < form->SSTab1->tabs(); ++i)
            captions << form->SSTab1->tabText(i);
        QCOMPARE(captions, (QStringList{u"教师课时"_s, u"全校各节课时"_s, u"教师连上3节、相同课时"_s,
                                        u"班级课时统计、分布"_s, u"科目节次检查"_s}));
        QCOMPARE(form->Label6->text(), u"单击第一行排序."_s);

        // Teachers are listed as id, three spaces and name, the text later cases pass to choose().
        const QStringList teachers{u"001   张三"_s, u"002   李四"_s, u"003   王五"_s, u"004   赵六"_s};
        QCOMPARE(items(form->Combo4), teachers);
        QCOMPARE(items(form->Combo5), teachers);
        const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
        QCOMPARE(items(form->Combo1), days);
        QCOMPARE(items(form->Combo8), days);
        const QStringList periods{u"第一节"_s, u"第二节"_s, u"第三节"_s, u"第四节"_s,
                                  u"第五节"_s, u"第六节"_s, u"第七节"_s};
        // The three period boxes list the seven teaching periods without 课间操 and start with
        // nothing chosen.
        for (ComboBox* box : {form->Combo3, form->Combo9, form->Combo10}) {
            QCOMPARE(items(box), periods);
            QCOMPARE(box->listIndex(), -1);
        }
        // The period check list also leaves out 课间操.
        QCOMPARE(items(form->List1), periods);
        QCOMPARE(items(form->List3), (QStringList{u"一班"_s, u"二班"_s, u"三班"_s}));
        QCOMPARE(items(form->List2), (QStringList{u"语文"_s, u"数学"_s, u"英语"_s, u"体育"_s, u"自习"_s}));
        QVERIFY(form->Option1->isChecked() && !form->Option2->isChecked());

        // Each result grid starts with only its heading row; the pairs give its column count.
        const std::pair<FlexGrid*, int> shapes[] = {{form->MSFlexGrid5, 4}, {form->MSFlexGrid4, 9},
                                                    {form->MSFlexGrid6, 4}, {form->MSFlexGrid3, 4},
                                                    {form->MSFlexGrid8, 2}, {form->MSFlexGrid13, 2},
                                                    {form->MSFlexGrid1, 2}, {form->MSFlexGrid2, 2},
                                                    {form->MSFlexGrid9, 3}};
        for (const auto& [grid, cols] : shapes) {
            QCOMPARE(grid->rows(), 1);
            QCOMPARE(grid->cols(), cols);
            QCOMPARE(grid->fixedRows(), 1);
        }
        QCOMPARE(form->MSFlexGrid5->fixedCols(), 3);
        QCOMPARE(form->MSFlexGrid6->fixedCols(), 2);
        QCOMPARE(form->MSFlexGrid9->fixedCols(), 0);
        QCOMPARE(form->MSFlexGrid1->fixedCols(), 1);

        // Showing it again while it is loaded reads nothing anew.
        F::exec(u"insert into tn (id, tn) values ('005', '钱七')"_s);
        // The teacher inserted after loading must not appear, which shows the lists were not read
        // again.
        QCOMPARE(showForm13(), form);
        QCOMPARE(items(form->Combo4), teachers);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void theSchedulingWindowsButtonShowsTheWindow()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        auto* form8 = showForm<Form8>(formNames::Form8);
        QVERIFY(form8);
        // The statistics button of the scheduling window is looked up by object name, and its
        // caption is checked too.
        auto* statistics = form8->findChild<QPushButton*>(u"Command11"_s);
        QVERIFY(statistics);
        QCOMPARE(statistics->text(), u"统计"_s);
        statistics->click();
        // The form must be registered and visible once the button is clicked.
        auto* form = forms().find<Form13>(formNames::Form13);
        QVERIFY(form);
        QVERIFY(form->isVisible());
        QVERIFY(dialogs.texts().isEmpty());
    }

    void schoolRefreshCountsEveryTeacher()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // Even the whole-school refresh needs an open class (see refreshWithoutAClassRefuses),
        // although it counts every teacher.
        currentClass = u"一班"_s;
        Form13* form = showForm13();
        click(form->Command5);
        QCOMPARE(gridCells(form->MSFlexGrid5), periodTable(noSubjects));
        QCOMPARE(gridCells(form->MSFlexGrid4), dayTable(noSubjects));
        // The subject column has width 0 on a whole-school refresh, while the id and name columns
        // keep 700 and 1000.
        QCOMPARE(widths(form->MSFlexGrid5), (QList<int>{0, 700, 1000, 600, 600, 600, 600, 600, 600, 600}));
        QCOMPARE(widths(form->MSFlexGrid4), (QList<int>{0, 700, 1000, 530, 530, 530, 530, 530}));
        for (FlexGrid* grid : {form->MSFlexGrid5, form->MSFlexGrid4}) {
            QCOMPARE(alignments(grid), QList<int>(grid->cols(), FlexGrid::AlignCenterCenter));
            QCOMPARE(grid->rowHeightTwips(0), 500);
            QCOMPARE(hiddenRows(grid), QList<bool>(4, false));
            // Column 0 of both tables is set to merge equal cells.
            QVERIFY(grid->mergeCol(0));
        }
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A teacher's name shows with all its glyphs in the rows of the default
    // height: an underscore and the letters that reach below the line.
    void teacherNamesShowWholeInTheCountTables_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("underscore") << u"赵_强"_s;
        QTest::newRow("letters below the line") << u"Peggy"_s;
    }
    void teacherNamesShowWholeInTheCountTables()
    {
        QFETCH(QString, name);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // The new name replaces 赵六 in all three tables that hold teacher names, so every table the
        // refresh reads gives the same name.
        for (const QString& table : {u"tn"_s, u"pn"_s, u"fn"_s})
            F::exec(u"update "_s + table + u" set tn = ? where tn = '赵六'"_s, {name});
        currentClass = u"一班"_s;
        Form13* form = showForm13();
        // A fixed size in twips, so the cell geometry checked below does not depend on the default
        // window size.
        form->resize(twipsToPixelsX(8145), twipsToPixelsY(6090));
        click(form->Command5);
        for (FlexGrid* grid : {form->MSFlexGrid5, form->MSFlexGrid4}) {
            // Row 4 is 赵六's row, last by teacher id; column 2 holds the name.
            QCOMPARE(grid->text(4, 2), name);
            QCOMPARE(grid->rowHeightTwips(4), 240);
            verifyCellShowsAllInk(grid, 4, 2);
            // verifyCellShowsAllInk fails only inside itself, so the loop stops here to avoid
            // checking the second grid after a failure.
            if (QTest::currentTestFailed())
                return;
        }
        QVERIFY(dialogs.texts().isEmpty());
    }

    void classRefreshKeepsTheClassTeachersWithTheirSubject()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        currentClass = u"一班"_s;
        Form13* form = showForm13();
        // Refresh for the open class 一班 only.
        click(form->Command2);
        QCOMPARE(gridCells(form->MSFlexGrid5), periodTable(classSubjects));
        QCOMPARE(gridCells(form->MSFlexGrid4), dayTable(classSubjects));
        for (FlexGrid* grid : {form->MSFlexGrid5, form->MSFlexGrid4}) {
            // Unlike the whole-school refresh, the subject column gets a width of 1000.
            QCOMPARE(grid->colWidthTwips(0), 1000);
            // 王五 and 赵六 teach nothing in 一班, so their rows get height 0 but stay in the grid.
            QCOMPARE(hiddenRows(grid), (QList<bool>{false, false, true, true}));
        }
        // The whole school again: every teacher shown, the subject column hidden.
        click(form->Command5);
        QCOMPARE(gridCells(form->MSFlexGrid5), periodTable(noSubjects));
        QCOMPARE(hiddenRows(form->MSFlexGrid5), QList<bool>(4, false));
        // The subject column collapses to width 0 again.
        QCOMPARE(form->MSFlexGrid5->colWidthTwips(0), 0);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void refreshWithoutAClassRefuses_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("全校刷新") << u"Command5"_s;
        QTest::newRow("当班刷新") << u"Command2"_s;
    }
    void refreshWithoutAClassRefuses()
    {
        QFETCH(QString, button);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // No currentClass is set here, and cleanup clears it between cases.
        Form13* form = showForm13();
        auto* b = form->findChild<QPushButton*>(button);
        QVERIFY(b);
        click(b);
        // Exactly one message, and both tables keep only their heading row.
        QCOMPARE(dialogs.texts(), QStringList{u"打开一个班级。"_s});
        QCOMPARE(form->MSFlexGrid5->rows(), 1);
        QCOMPARE(form->MSFlexGrid4->rows(), 1);
    }

    void slotTableCountsEverySubjectInEachDayAndPeriod()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // The slot table counts the whole school, so this button works with no class open.
        Form13* form = showForm13(); // no class needed
        click(form->Command4);
        const QString e;
        // Only slots with at least one lesson get a row, so 星期二 第三节 is missing. Counts are per
        // class lesson: 李四's 星期二 第一节 gives 数学 3, 王五's odd- and even-week 第五节 gives 英语 2, and 赵六's
        // odd-week 星期三 第五节 still counts 1.
        const Rows expected{
            {u"星期"_s, u"节次"_s, u"语文"_s, u"数学"_s, u"英语"_s, u"体育"_s, u"自习"_s},
            {u"星期一"_s, u"第一节"_s, u"1"_s, e, e, u"1"_s, e},
            {u"星期一"_s, u"第二节"_s, u"1"_s, e, e, e, e},
            {u"星期一"_s, u"第三节"_s, u"1"_s, e, e, e, e},
            {u"星期一"_s, u"第四节"_s, e, e, e, u"1"_s, e},
            {u"星期二"_s, u"第一节"_s, e, u"3"_s, e, e, e},
            {u"星期二"_s, u"第二节"_s, e, u"1"_s, e, e, e},
            {u"星期二"_s, u"第四节"_s, e, e, u"1"_s, e, e},
            {u"星期二"_s, u"第五节"_s, e, e, u"2"_s, e, e},
            {u"星期二"_s, u"第六节"_s, e, e, u"1"_s, e, e},
            {u"星期三"_s, u"第五节"_s, e, e, u"1"_s, u"1"_s, e},
            {u"星期三"_s, u"第六节"_s, e, e, u"1"_s, e, e},
            {u"星期三"_s, u"第七节"_s, e, e, u"1"_s, e, e},
            {u"星期四"_s, u"第一节"_s, e, e, e, e, u"1"_s},
            {u"星期四"_s, u"第二节"_s, e, e, e, e, u"1"_s},
            {u"星期四"_s, u"第三节"_s, e, e, e, e, u"1"_s},
            {u"星期五"_s, u"课间操"_s, e, e, e, u"1"_s, e},
            {u"星期五"_s, u"第四节"_s, u"1"_s, e, e, e, e},
            {u"星期五"_s, u"第五节"_s, u"1"_s, e, e, e, e},
        };
        FlexGrid* grid = form->MSFlexGrid6;
        QCOMPARE(gridCells(grid), expected);
        QCOMPARE(widths(grid), (QList<int>{700, 1000, 600, 600, 600, 600, 600}));
        QCOMPARE(alignments(grid), QList<int>(7, FlexGrid::AlignCenterCenter));
        // Each day shows once over its periods.
        QCOMPARE(grid->mergedArea(1, 0), QRect(0, 1, 1, 4));
        QCOMPARE(grid->mergedArea(5, 0), QRect(0, 5, 1, 5));
        // The two-teacher grid already carries its heading after loading, before its check runs.
        QCOMPARE(form->MSFlexGrid8->text(0, 0), u"星期"_s);
        QCOMPARE(form->MSFlexGrid8->text(0, 1), u"节次"_s);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The count tables keep their column widths; a title wider than its
    // column shows whole on two lines, one that fits stays on one.
    void countTitlesWiderThanTheirColumnWrap_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        QTest::newRow("day in its 530 column") << 0 << u"Command5"_s << u"MSFlexGrid4"_s << u"星期一"_s << 2;
        QTest::newRow("subject in its 600 column") << 1 << u"Command4"_s << u"MSFlexGrid6"_s << u"数学拓展"_s << 2;
        QTest::newRow("period that fits its 600 column") << 0 << u"Command5"_s << u"MSFlexGrid5"_s << u"第一节"_s << 1;
    }
    void countTitlesWiderThanTheirColumnWrap()
    {
        QFETCH(int, tab);
        QFETCH(QString, button);
        QFETCH(QString, grid);
        QFETCH(QString, title);
        QFETCH(int, lines);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // The added subject has no lessons, yet the slot table is expected to give it a column
        // heading.
        SchoolBuilder().subject(u"006"_s, u"数学拓展"_s);
        currentClass = u"一班"_s;
        Form13* form = showForm13();
        // Switches to the tab that holds the grid, so the grid is shown when its cell is measured.
        form->SSTab1->setTab(tab);
        click(form->findChild<QPushButton*>(button));
        auto* table = form->findChild<FlexGrid*>(grid);
        QVERIFY(table);
        // The title's column is found by searching the cells of the heading row.
        const int col = int(gridCells(table, 0, 0).value(0).indexOf(title));
        QVERIFY2(col >= 0, qPrintable(title));
        // lines is how many text lines the heading must fill: 2 for a title wider than its column,
        // 1 for one that fits.
        verifyCellShowsWhole(table, 0, col, lines);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void clickingTheHeaderRowSortsLargestFirst()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        currentClass = u"一班"_s;
        Form13* form = showForm13();
        // A fixed window size, so the heading cells that clickCell targets are on screen.
        form->resize(twipsToPixelsX(8145), twipsToPixelsY(6090));
        click(form->Command5);
        FlexGrid* grid = form->MSFlexGrid5;
        const Rows table = periodTable(noSubjects);
        // Sorted by 第五节: 王五 2, then 张三 and 赵六 with 1 in their earlier order, then 李四 with none.
        const Rows byFifth{table[0], table[3], table[1], table[4], table[2]};
        clickCell(grid, 0, 7); // 第五节: 王五 2, 张三 1, 赵六 1, 李四 none
        QCOMPARE(gridCells(grid), byFifth);
        clickCell(grid, 0, 7); // descending again, never ascending
        QCOMPARE(gridCells(grid), byFifth);
        // Row 2, column 3 is a data cell; only the heading row sorts.
        clickCell(grid, 2, 3); // a data row sorts nothing
        QCOMPARE(gridCells(grid), byFifth);

        // Hidden teachers stay hidden wherever the sort puts them.
        click(form->Command2);
        clickCell(grid, 0, 7);
        const Rows classTable = periodTable(classSubjects);
        QCOMPARE(gridCells(grid), (Rows{classTable[0], classTable[3], classTable[1], classTable[4], classTable[2]}));
        // Hidden flags follow the moved rows: 王五 and 赵六 are now first and third.
        QCOMPARE(hiddenRows(grid), (QList<bool>{true, false, true, false}));
        // 第一节: 张三, 赵六 and 李四 (one lesson of three classes) 1 each, in
        // the order they had; 王五 none.
        clickCell(grid, 0, 3);
        QCOMPARE(gridCells(grid), (Rows{classTable[0], classTable[1], classTable[4], classTable[2], classTable[3]}));
        // Now 赵六 and 王五 sit second and fourth, still hidden.
        QCOMPARE(hiddenRows(grid), (QList<bool>{false, true, false, true}));

        form->SSTab1->setTab(1);
        click(form->Command4);
        // Column 4 of the slot table is 英语, and 星期二 第五节 holds its only count of 2.
        clickCell(form->MSFlexGrid6, 0, 4); // 英语: 星期二 第五节 (2) first
        QCOMPARE(form->MSFlexGrid6->text(1, 0), u"星期二"_s);
        QCOMPARE(form->MSFlexGrid6->text(1, 1), u"第五节"_s);
        // Row 18, the last, has no 英语 lesson; slots with none sort to the end.
        QCOMPARE(form->MSFlexGrid6->text(18, 4), u""_s);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The two boxes of a frame list the same items: each is named by the
    // caption over it.
    void choiceBoxesAreNamedByTheirCaption_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("caption");
        QTest::newRow("teacher 1") << u"Combo5"_s << u"教师1"_s;
        QTest::newRow("teacher 2") << u"Combo4"_s << u"教师2"_s;
        QTest::newRow("period 1") << u"Combo10"_s << u"节次1"_s;
        QTest::newRow("period 2") << u"Combo9"_s << u"节次2"_s;
    }
    void choiceBoxesAreNamedByTheirCaption()
    {
        QFETCH(QString, box);
        QFETCH(QString, caption);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        // Kept alive for the whole case, around the accessibility queries below.
        AccessibilityProbe listening;
        Form13* form = showForm13();
        auto* combo = form->findChild<ComboBox*>(box);
        QVERIFY(combo);
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(combo);
        QVERIFY(accessible);
        QCOMPARE(combo->accessibleName(), caption);
        QCOMPARE(accessible->text(QAccessible::Name), caption);
        // The caption is the label right over the box, and labels it for
        // assistive tools also once an item is chosen.
        QLabel* over = nullptr;
        // Among the labels that are direct children of the same parent, the caption is the one
        // ending above the box at the same x; when several match, the lowest is taken.
        for (QLabel* label : combo->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (label->geometry().bottom() < combo->y() && label->x() == combo->x()
                && (!over || label->y() > over->y()))
                over = label;
        QVERIFY(over);
        QCOMPARE(over->text(), caption);
        combo->setListIndex(0);
        QStringList labelledBy;
        // Other labels may also be named; only the caption has to be among them.
        for (const auto& [label, relation] : accessible->relations(QAccessible::Label))
            labelledBy << label->text(QAccessible::Name);
        QVERIFY2(labelledBy.contains(caption), qPrintable(labelledBy.join(u'|')));
    }

    void threeInARowListsEachTeacherRunUpToTheChosenDay_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<bool>("withPublic");
        QTest::addColumn<Rows>("listed");
        // 李四's lesson of three classes and 王五's odd- and even-week lesson
        // beside one neighbour are no runs; 无教师 (星期四) never counts.
        QTest::newRow("不包括, to 星期四") << u"星期四"_s << false
                                           << Rows{{u"001"_s, u"张三"_s}, {u"003"_s, u"王五"_s}};
        // With 包括 the 课间操 slot counts and sits between 张三's 星期一 第二节 and 第三节, so his run breaks; 王五
        // still has 星期三 第五节 to 第七节.
        QTest::newRow("包括, to 星期四") << u"星期四"_s << true << Rows{{u"003"_s, u"王五"_s}};
        // Checking only up to 星期二 leaves out 王五's 星期三 run, so only 张三's 星期一 run remains.
        QTest::newRow("不包括, to 星期二") << u"星期二"_s << false << Rows{{u"001"_s, u"张三"_s}};
    }
    void threeInARowListsEachTeacherRunUpToTheChosenDay()
    {
        QFETCH(QString, day);
        QFETCH(bool, withPublic);
        QFETCH(Rows, listed);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        choose(form->Combo1, day);
        // Option1 leaves the public period out of the check and Option2 counts it; Option1 is the
        // default after loading.
        click(withPublic ? form->Option2 : form->Option1);
        click(form->Command1);
        // The heading row comes first, then one row for each teacher listed.
        QCOMPARE(gridCells(form->MSFlexGrid1), (Rows{{u"编号"_s, u"教师"_s}} + listed));
        QCOMPARE(widths(form->MSFlexGrid1), (QList<int>{700, 1000}));
        QCOMPARE(alignments(form->MSFlexGrid1), QList<int>(2, FlexGrid::AlignCenterCenter));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void twoTeacherChecksListTheirSharedSlots()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        FlexGrid* grid = form->MSFlexGrid8;
        choose(form->Combo5, u"003   王五"_s);
        choose(form->Combo4, u"004   赵六"_s);
        click(form->Command7);
        // 王五 and 赵六 share only 星期三 第五节, which 王五 has every week and 赵六 in odd weeks.
        QCOMPARE(gridCells(grid), (Rows{{u"星期"_s, u"节次"_s}, {u"星期三"_s, u"第五节"_s}}));
        QCOMPARE(widths(grid), (QList<int>{700, 1000}));
        choose(form->Combo4, u"002   李四"_s);
        click(form->Command7);
        // 王五 and 李四 never teach at the same slot, so only the heading remains.
        QCOMPARE(gridCells(grid), (Rows{{u"星期"_s, u"节次"_s}}));
        // The same teacher twice lists nothing and keeps the grid.
        choose(form->Combo5, u"003   王五"_s);
        choose(form->Combo4, u"004   赵六"_s);
        // Restores a non-empty result first, so a grid left unchanged can be told apart from one
        // cleared to its heading.
        click(form->Command7);
        choose(form->Combo4, u"003   王五"_s);
        click(form->Command7);
        QCOMPARE(gridCells(grid), (Rows{{u"星期"_s, u"节次"_s}, {u"星期三"_s, u"第五节"_s}}));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void twoPeriodChecksListTeachersWithBothOnOneDay()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        FlexGrid* grid = form->MSFlexGrid13;
        choose(form->Combo10, u"第四节"_s);
        choose(form->Combo9, u"第五节"_s);
        // Combo10 is 节次1 and Combo9 is 节次2.
        click(form->Command3);
        // 赵六 has 第四节 on 星期一 and 第五节 on 星期三 only.
        QCOMPARE(gridCells(grid), (Rows{{u"编号"_s, u"姓名"_s}, {u"001"_s, u"张三"_s}, {u"003"_s, u"王五"_s}}));
        QCOMPARE(widths(grid), (QList<int>{700, 1000}));
        choose(form->Combo10, u"第七节"_s);
        click(form->Command3);
        // Only 王五 has 第七节 and 第五节 on one day, 星期三.
        QCOMPARE(gridCells(grid), (Rows{{u"编号"_s, u"姓名"_s}, {u"003"_s, u"王五"_s}}));
        choose(form->Combo9, u"第二节"_s);
        click(form->Command3);
        // No teacher has 第七节 and 第二节 on one day.
        QCOMPARE(gridCells(grid), (Rows{{u"编号"_s, u"姓名"_s}}));
        choose(form->Combo10, u"第二节"_s);
        choose(form->Combo9, u"第五节"_s);
        click(form->Command3);
        const Rows last = gridCells(grid);
        // With 节次1 and 节次2 both 第五节, the result from the pair 第二节 and 第五节 must stay.
        choose(form->Combo10, u"第五节"_s);
        click(form->Command3); // the same period twice: nothing changes
        QCOMPARE(gridCells(grid), last);
        QVERIFY(dialogs.texts().isEmpty());
    }

    void spreadChecksListUnevenAndRepeatedSubjects()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        // The check covers the days up to the chosen one.
        choose(form->Combo8, u"星期五"_s);
        click(form->Command6);
        // One row per class and subject, with the day the check found; each listed subject has
        // more than one lesson on that day, such as 三班 自习 with three on 星期四.
        QCOMPARE(gridCells(form->MSFlexGrid9), (Rows{{u"班级"_s, u"科目"_s, u"星期"_s},
                                                     {u"一班"_s, u"数学"_s, u"星期二"_s},
                                                     {u"一班"_s, u"语文"_s, u"星期一"_s},
                                                     {u"三班"_s, u"体育"_s, u"星期一"_s},
                                                     {u"三班"_s, u"自习"_s, u"星期四"_s},
                                                     {u"二班"_s, u"英语"_s, u"星期二"_s}}));
        QCOMPARE(widths(form->MSFlexGrid9), (QList<int>{1200, 1200, 1200}));
        QCOMPARE(alignments(form->MSFlexGrid9), QList<int>(3, FlexGrid::AlignCenterCenter));
        choose(form->Combo8, u"星期一"_s);
        click(form->Command6);
        // With only 星期一 in range nothing is listed, although 一班 has two 语文 lessons that day.
        QCOMPARE(gridCells(form->MSFlexGrid9), (Rows{{u"班级"_s, u"科目"_s, u"星期"_s}}));

        choose(form->Combo3, u"第五节"_s);
        click(form->Command8);
        // 二班 has 英语 at 第五节 three times: 星期二 in odd weeks and in even weeks, and 星期三.
        QCOMPARE(gridCells(form->MSFlexGrid2), (Rows{{u"班级"_s, u"科目"_s}, {u"二班"_s, u"英语"_s}}));
        QCOMPARE(widths(form->MSFlexGrid2), (QList<int>{1000, 1000}));
        // This grid aligns left, unlike the count tables.
        QCOMPARE(alignments(form->MSFlexGrid2), QList<int>(2, FlexGrid::AlignLeftCenter));
        choose(form->Combo3, u"第一节"_s);
        click(form->Command8);
        // At 第一节 no class has the same subject twice.
        QCOMPARE(gridCells(form->MSFlexGrid2), (Rows{{u"班级"_s, u"科目"_s}}));
        QVERIFY(dialogs.texts().isEmpty());
    }

    void checksWithoutTheirChoicesRefuseAndKeepTheGrid_data()
    {
        QTest::addColumn<QString>("button");
        // Pairs of a box name and the item to choose in it; an empty list chooses nothing.
        QTest::addColumn<QStringList>("choices"); // combo name, item text, …
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("message");
        QTest::newRow("three in a row") << u"Command1"_s << QStringList{} << u"MSFlexGrid1"_s << u"选择要检查的范围。"_s;
        QTest::newRow("teacher 2 missing") << u"Command7"_s << QStringList{u"Combo5"_s, u"001   张三"_s}
                                           << u"MSFlexGrid8"_s << u"选择教师1和教师2"_s;
        QTest::newRow("teacher 1 missing") << u"Command7"_s << QStringList{u"Combo4"_s, u"001   张三"_s}
                                           << u"MSFlexGrid8"_s << u"选择教师1和教师2"_s;
        QTest::newRow("period 2 missing") << u"Command3"_s << QStringList{u"Combo10"_s, u"第一节"_s}
                                          << u"MSFlexGrid13"_s << u"选择节次1和节次2"_s;
        QTest::newRow("period 1 missing") << u"Command3"_s << QStringList{u"Combo9"_s, u"第一节"_s}
                                          << u"MSFlexGrid13"_s << u"选择节次1和节次2"_s;
        QTest::newRow("uneven spread") << u"Command6"_s << QStringList{} << u"MSFlexGrid9"_s << u"选择要检查的范围。"_s;
        QTest::newRow("same subject") << u"Command8"_s << QStringList{} << u"MSFlexGrid2"_s << u"选择节次名称"_s;
    }
    void checksWithoutTheirChoicesRefuseAndKeepTheGrid()
    {
        QFETCH(QString, button);
        QFETCH(QStringList, choices);
        QFETCH(QString, grid);
        QFETCH(QString, message);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        auto* result = form->findChild<FlexGrid*>(grid);
        QVERIFY(result);
        // A row no check would produce, so a grid that was cleared or filled again differs from
        // before.
        result->addRow({u"前次"_s, u"结果"_s});
        const Rows before = gridCells(result);
        // Works through the pairs two at a time; a trailing odd entry would be skipped.
        for (int i = 0; i + 1 < choices.size(); i += 2)
            choose(form->findChild<ComboBox*>(choices[i]), choices[i + 1]);
        click(form->findChild<QPushButton*>(button));
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(gridCells(result), before);
    }

    void queryListsTheTickedClassesLessons()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        tick(form->List3, {u"一班"_s, u"二班"_s});
        tick(form->List1, {u"第一节"_s, u"第二节"_s});
        tick(form->List2, {u"语文"_s, u"数学"_s});
        click(form->Command17);
        FlexGrid* grid = form->MSFlexGrid3;
        const QStringList heading{u"班级"_s, u"星期"_s, u"节次"_s, u"科目"_s};
        // 一班 matches 语文 and 数学 in both periods; 二班's only match is 星期二 第一节 数学, as its 语文 lessons
        // fall in other periods.
        QCOMPARE(gridCells(grid), (Rows{heading,
                                        {u"一班"_s, u"星期一"_s, u"第一节"_s, u"语文"_s},
                                        {u"一班"_s, u"星期一"_s, u"第二节"_s, u"语文"_s},
                                        {u"一班"_s, u"星期二"_s, u"第一节"_s, u"数学"_s},
                                        {u"一班"_s, u"星期二"_s, u"第二节"_s, u"数学"_s},
                                        {u"二班"_s, u"星期二"_s, u"第一节"_s, u"数学"_s}}));
        // The class name shows once over its four rows, rows 1 to 4 of column 0.
        QCOMPARE(grid->mergedArea(1, 0), QRect(0, 1, 1, 4));
        QCOMPARE(widths(grid), (QList<int>{1500, 1500, 1500, 1500}));
        QCOMPARE(alignments(grid), QList<int>(4, FlexGrid::AlignLeftCenter));

        // Every class, one period and one subject: both weeks of one cell are rows.
        click(form->Command18);
        // The select-all button ticks all three classes.
        QCOMPARE(ticks(form->List3), QList<bool>(3, true));
        // tick() only adds, so the period and subject ticks of the first query are cleared by
        // hand.
        for (ListBox* list : {form->List1, form->List2})
            for (int i = 0; i < list->listCount(); ++i)
                list->setSelected(i, false);
        tick(form->List1, {u"第五节"_s});
        tick(form->List2, {u"英语"_s});
        click(form->Command17);
        QCOMPARE(gridCells(grid), (Rows{heading,
                                        {u"二班"_s, u"星期二"_s, u"第五节"_s, u"英语"_s},
                                        {u"二班"_s, u"星期二"_s, u"第五节"_s, u"英语"_s},
                                        {u"二班"_s, u"星期三"_s, u"第五节"_s, u"英语"_s}}));
        // 自习 is added to 英语, but 三班's 自习 lessons fall on 第一节 to 第三节, so the result stays at the
        // heading and three rows.
        tick(form->List2, {u"自习"_s});
        click(form->Command17);
        QCOMPARE(grid->rows(), 4);
        QVERIFY(dialogs.texts().isEmpty());

        // Nothing ticked in the class list: refused, the result stays.
        click(form->Command19);
        QCOMPARE(ticks(form->List3), QList<bool>(3, false));
        click(form->Command17);
        QCOMPARE(dialogs.texts(), QStringList{u"班级 科目和节次都选择好才可以查寻."_s});
        // The refused query leaves the previous heading and three rows.
        QCOMPARE(grid->rows(), 4);
    }

    void queryRefusesUntilEveryListHasATick_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QStringList>("subjects");
        QTest::newRow("no class") << QStringList{} << QStringList{u"第一节"_s} << QStringList{u"语文"_s};
        QTest::newRow("no period") << QStringList{u"一班"_s} << QStringList{} << QStringList{u"语文"_s};
        QTest::newRow("no subject") << QStringList{u"一班"_s} << QStringList{u"第一节"_s} << QStringList{};
    }
    void queryRefusesUntilEveryListHasATick()
    {
        QFETCH(QStringList, classes);
        QFETCH(QStringList, periods);
        QFETCH(QStringList, subjects);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        tick(form->List3, classes);
        tick(form->List1, periods);
        tick(form->List2, subjects);
        click(form->Command17);
        QCOMPARE(dialogs.texts(), QStringList{u"班级 科目和节次都选择好才可以查寻."_s});
        // The grid keeps only its heading row.
        QCOMPARE(form->MSFlexGrid3->rows(), 1);
    }

    void helpButtonsExplainTheirCheck_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        QTest::newRow("教师课时") << u"Command9"_s
                                  << u"解决：例张三老师上午最后一节是不是太多。哪天课时是否太多工作量太重\r\n\r\n\r\n"_s;
        QTest::newRow("全校各节课时") << u"Command10"_s << u"解决：例星期一第四节电脑课的和是否大于机房数。\r\n"_s;
        QTest::newRow("连上3节") << u"Command13"_s
                                 << u"解决某教师某天是否连上3节课,这样身体吃不消。\r\n"
                                    u"不包括公共课,如课间操前上两节课,后一节课,此结果为连上3节课"_s;
        QTest::newRow("两教师") << u"Command11"_s << u"解决夫妻双方因带小孩而不能同时有同一节次的课。\r\n\r\n\r\n"_s;
        QTest::newRow("两节次") << u"Command12"_s
                                << u"解决诸如教师某天同时有上午最后一节又同时有下午第一节,这样太匆忙。\r\n\r\n\r\n"_s;
        QTest::newRow("不平均") << u"Command14"_s
                                << u"解决：例初二（1）班某天语文课2节，某天没有。这样不平均,也不利于学生的学习。\r\n"
                                   u"对于大专院校的连上课不适用\r\n\r\n"_s;
        QTest::newRow("相同科目") << u"Command15"_s
                                  << u"解决:例初二(01)班上午最后一节有2节语文课(这一节效率不太高主课不能太多)\r\n\r\n\r\n"_s;
        QTest::newRow("科目节次") << u"Command16"_s
                                  << u"解决所选班级中有无体育等科目排到上午1,2节\r\n"
                                     u"解决所选班级中设置的固定课是不是都排到位了\r\n"
                                     u"下午第一节不适宜上体育课,看有哪些班级上的\r\n"
                                     u"星期一第七节班会固定课有哪些班级,有无遗漏"_s;
    }
    void helpButtonsExplainTheirCheck()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        // No school is written: the help buttons need no data.
        Form13* form = showForm13();
        auto* b = form->findChild<QPushButton*>(button);
        QVERIFY(b);
        QCOMPARE(b->text(), u"帮助"_s);
        b->click();
        // Exactly one information box, with the whole text including its line breaks.
        QCOMPARE(dialogs.shown().size(), 1);
        QCOMPARE(dialogs.shown().first().kind, ScriptedDialogs::Inform);
        QCOMPARE(dialogs.shown().first().text, text);
    }


    void aDatabaseErrorIsReportedAndKeepsTheGrid()
    {
        TimetableFixture fixture;
        ScriptedDialogs dialogs;
        writeStatsSchool();
        Form13* form = showForm13();
        click(form->Command4);
        const Rows before = gridCells(form->MSFlexGrid6);
        // Without its lesson table the slot query fails.
        F::exec(u"drop table pn"_s);
        click(form->Command4);
        // The database error shows as one message with its error number.
        QCOMPARE(dialogs.texts(), QStringList{u"操作失败（出错号码：1）：数据库出错"_s});
        // The failed query leaves the grid as the first click filled it.
        QCOMPARE(gridCells(form->MSFlexGrid6), before);
    }
};

TEST_RUNNER(TestForm13)
#include "tst_form13.moc"
