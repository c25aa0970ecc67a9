/*
 * Drives the assignment window Form9 and the conditions window Form14 through real mouse clicks
 * and scripted message boxes, against a small school rebuilt in a fresh fixture by every test.
 * Form9 is checked for its three lists of assignments, fixed lessons and not-available periods:
 * their order, widths and merges, sorting on a title, deleting only a chosen record after a
 * critical confirmation, clearing whole tables, and the teaching-group filter. Form14 is checked
 * for refusing bad input, writing one row per ticked class or teacher, and undoing a write that
 * fails part-way.
 */
#include "menutestsupport.h"
#include "schoolbuilder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "assignment/Form14.h"
#include "assignment/Form9.h"
#include "assignment/conditions.h"
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/grid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Four classes, three subjects, four teachers in two groups (赵六 in none),
// one activity. Assignments: 初一(1) 数学 李四, 语文 张三; 初一(2) 语文 张三,
// 数学 无教师; 初一(3) 语文 王五; 初一(4) 语文 王五 — stored out of key order.
// Two fixed lessons in the same slot of 初一(1), one of 初一(2); three
// not-available periods.
void addSchool()
{
    // The assignment arguments line up with the columns cn, kn, tn, id, kd and cd that the direct
    // insert into fn uses further down. 语文 has subject id 001 and 数学 002, and each class id is the
    // class's number, so 初一(2) is 002.
    SchoolBuilder()
        .subjects({u"语文"_s, u"数学"_s, u"英语"_s})
        .classes({u"初一(1)"_s, u"初一(2)"_s, u"初一(3)"_s, u"初一(4)"_s})
        .rows(u"jn"_s, {u"id"_s, u"jn"_s}, {{u"001"_s, u"语文组"_s}, {u"002"_s, u"数学组"_s}})
        .teacher(u"001"_s, u"张三"_s, u"语文组"_s)
        .teacher(u"002"_s, u"李四"_s, u"数学组"_s)
        .teacher(u"003"_s, u"王五"_s, u"语文组"_s)
        .teacher(u"004"_s, u"赵六"_s)
        .rows(u"jt"_s, {u"id"_s, u"jt"_s}, {{u"001"_s, u"教研活动"_s}})
        .assignment(u"初一(2)"_s, u"语文"_s, u"张三"_s, u"001"_s, u"001"_s, u"002"_s)
        .assignment(u"初一(1)"_s, u"数学"_s, u"李四"_s, u"002"_s, u"002"_s, u"001"_s)
        .assignment(u"初一(1)"_s, u"语文"_s, u"张三"_s, u"001"_s, u"001"_s, u"001"_s)
        .assignment(u"初一(2)"_s, u"数学"_s, u"无教师"_s, u"000"_s, u"002"_s, u"002"_s)
        .assignment(u"初一(4)"_s, u"语文"_s, u"王五"_s, u"003"_s, u"001"_s, u"004"_s)
        .assignment(u"初一(3)"_s, u"语文"_s, u"王五"_s, u"003"_s, u"001"_s, u"003"_s)
        .fixedLesson(u"002"_s, u"初一(2)"_s, u"星期三"_s, u"第一节"_s, u"语文"_s, u"张三"_s)
        .fixedLesson(u"001"_s, u"初一(1)"_s, u"星期二"_s, u"第二节"_s, u"数学"_s, u"李四"_s)
        .fixedLesson(u"001"_s, u"初一(1)"_s, u"星期二"_s, u"第二节"_s, u"语文"_s, u"张三"_s)
        .unavailable(u"002"_s, u"李四"_s, u"星期一"_s, u"第三节"_s, u"教研活动"_s)
        .unavailable(u"001"_s, u"张三"_s, u"星期二"_s, u"第一节"_s)
        .unavailable(u"001"_s, u"张三"_s, u"星期一"_s, u"第二节"_s, u"教研活动"_s);
    // One scheduled lesson in pn and two area rows let clearButtons see which tables a clear
    // empties: pn starts with 1 row and area with 2.
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn, tn) values ('初一(1)', '001', '星期一', '001', '第一节', '数学', '李四')"_s);
    // Neither area row is touched by any of the clears, so area keeps 2 in every case.
    F::exec(u"insert into area (bq, anbn) values ('b', '初一(1)'), ('q', '星期一*第一节')"_s);
}

// Expected grid lines are a row's cells joined by tabs, with the title line first, matching what
// gridLines returns.
const QStringList fixedTitle{u"班级编号\t班级\t星期\t节次\t科目\t任课教师"_s};
const QString fixed1Math = u"001\t初一(1)\t星期二\t第二节\t数学\t李四"_s;
const QString fixed1Chinese = u"001\t初一(1)\t星期二\t第二节\t语文\t张三"_s;
const QString fixed2Chinese = u"002\t初一(2)\t星期三\t第一节\t语文\t张三"_s;
const QString unavailableTitle = u"教师编号\t教师姓名\t星期\t节次\t不排原因"_s;
const QString zhangMonday = u"001\t张三\t星期一\t第二节\t教研活动"_s;
// An empty reason still leaves its trailing tab.
const QString zhangTuesday = u"001\t张三\t星期二\t第一节\t"_s;
const QString liMonday = u"002\t李四\t星期一\t第三节\t教研活动"_s;

// The texts of a combo box's items in list order, so a whole list of choices can be compared at
// once.
QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// The same for a list widget, item by item.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Real mouse events on whichever part of the grid shows the cell (the title
// row lies in the grid's fixed part).
void clickCell(FlexGrid* grid, int row, int col, bool doubleClick = false)
{
    // The cell's centre is found in grid coordinates and then mapped into the child widget lying
    // there, so the events reach the child that draws that part of the grid.
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    // A failing QVERIFY returns from this helper only; QTest still records the failure, but the
    // calling test goes on.
    QVERIFY(target);
    const QPoint local = target->mapFrom(grid, point);
    if (doubleClick)
        QTest::mouseDClick(target, Qt::LeftButton, {}, local);
    else
        QTest::mouseClick(target, Qt::LeftButton, {}, local);
}

// Shows a tab of the window and returns the grid of that tab.
FlexGrid* gridOfTab(Form9* form, int tab)
{
    // Events are processed so the tab change takes effect before its grid is used.
    form->SSTab1->setTab(tab);
    QApplication::processEvents();
    // Tab 2 gives the assignment grid and tab 3 the fixed-lesson grid; tab 4 and any other index
    // give the not-available grid.
    switch (tab) {
    case 2: return form->MSFlexGrid1;
    case 3: return form->MSFlexGrid7;
    default: return form->MSFlexGrid4;
    }
}

void tick(ListBox* list, const QStringList& texts)
{
    // Selects each item whose text matches exactly, adding to the selection; a text that is
    // missing fails the test with that text as the message.
    for (const QString& t : texts) {
        const auto found = list->findItems(t, Qt::MatchExactly);
        QVERIFY2(!found.isEmpty(), qPrintable(t));
        list->setSelected(list->row(found.first()), true);
    }
}

void choose(ComboBox* box, const QString& text)
{
    // findText looks for the exact item, and setListIndex then picks it by position; a text not in
    // the list fails the test with that text as the message.
    const int i = box->findText(text);
    QVERIFY2(i >= 0, qPrintable(text));
    box->setListIndex(i);
}

Form14* conditionsWindow()
{
    // Looks Form14 up by its registered name; the tests check the result before they use it.
    return forms().find<Form14>(formNames::Form14);
}

// The fixed-lesson table gkn in insertion order. As the expected lists show, F::rows joins each
// row's fields with '|'.
const QString fixedRows = u"select id, cn, an, bn, kn, tn from gkn order by rowid"_s;
// The not-available table tn1, also in insertion order.
const QString unavailableRows = u"select id, tn, an, bn, jt from tn1 order by rowid"_s;
} // namespace

class TestConditions : public QObject {
    Q_OBJECT
private slots:
    // Every window factory is registered once, before any test, so showForm and forms().load can
    // make windows by name.
    void initTestCase() { registerAllForms(); }

    void cleanup()
    {
        // Destroying every window and unsetting the clipboard keeps one test's windows and
        // clipboard out of the next test.
        forms().destroyAll();
        setClipboard(nullptr);
    }

    void listsShowTheirTablesInKeyOrder()
    {
        // Each test builds its own fixture and school, so what one test writes never reaches
        // another.
        F fixture(F::Listed);
        addSchool();
        // ScriptedDialogs records the message boxes shown and gives the answers queued with
        // answer(), so no dialog waits for a person.
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);

        // The rows come sorted by teacher id and then by class, although addSchool stores them out
        // of order; 无教师 with id 000 sorts first.
        QCOMPARE(gridLines(form->MSFlexGrid1),
                 (QStringList{u"教师编号\t教师姓名\t班级\t科目"_s, u"000\t无教师\t初一(2)\t数学"_s,
                              u"001\t张三\t初一(1)\t语文"_s, u"001\t张三\t初一(2)\t语文"_s,
                              u"002\t李四\t初一(1)\t数学"_s, u"003\t王五\t初一(3)\t语文"_s,
                              u"003\t王五\t初一(4)\t语文"_s}));
        // One class, one slot: the two subjects as stored.
        QCOMPARE(gridLines(form->MSFlexGrid7), (fixedTitle + QStringList{fixed1Math, fixed1Chinese, fixed2Chinese}));
        // Days and periods by their names as text.
        QCOMPARE(gridLines(form->MSFlexGrid4), (QStringList{unavailableTitle, zhangMonday, zhangTuesday, liMonday}));

        // Expected column widths in twips for each grid. Each width may differ by up to 15 twips,
        // which is one pixel at 96 dots per inch. Every column must also be aligned left and
        // centred.
        const QList<QPair<FlexGrid*, QList<int>>> widths{{form->MSFlexGrid1, {1000, 1000, 2000, 2000}},
                                                         {form->MSFlexGrid7, {1000, 2000, 1000, 1000, 2000, 1000}},
                                                         {form->MSFlexGrid4, {1000, 1000, 1000, 1000, 2000}}};
        for (const auto& [grid, twips] : widths) {
            QCOMPARE(grid->cols(), twips.size());
            for (int c = 0; c < twips.size(); ++c) {
                QVERIFY(std::abs(grid->colWidthTwips(c) - twips[c]) <= 15);
                QCOMPARE(grid->colAlignment(c), int(FlexGrid::AlignLeftCenter));
            }
            // Row 1, the first data row, must be 300 twips high within the same tolerance.
            QVERIFY(std::abs(grid->rowHeightTwips(1) - 300) <= 15);
        }
    }

    void assignmentListShowsEachTeacherAsOneCell()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        FlexGrid* grid = gridOfTab(showForm<Form9>(formNames::Form9), 2);
        // The assignment grid is set to the restrict-columns mode of merging.
        QCOMPARE(grid->mergeCells(), int(FlexGrid::MergeRestrictColumns));
        // 张三 in rows 2 and 3, 王五 in rows 5 and 6; id and name merge.
        QCOMPARE(grid->mergedArea(2, 0), QRect(0, 2, 1, 2));
        QCOMPARE(grid->mergedArea(3, 1), QRect(1, 2, 1, 2));
        QCOMPARE(grid->mergedArea(6, 1), QRect(1, 5, 1, 2));
        // Classes stay one cell each; every row keeps its own texts.
        QCOMPARE(grid->mergedArea(3, 3), QRect(3, 3, 1, 1));
        QCOMPARE(grid->text(3, 1), u"张三"_s);
        // Row 1, 000 无教师, has no neighbour with the same id, so its id cell stays single.
        QCOMPARE(grid->mergedArea(1, 0), QRect(0, 1, 1, 1));
    }

    void exportAndRefreshOfTheAssignmentList()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        MemoryClipboard memory;
        setClipboard(&memory);
        Form9* form = showForm<Form9>(formNames::Form9);
        // Tab 2 is shown, so the export reads the assignment list.
        gridOfTab(form, 2);

        // The export puts the grid lines into the clipboard joined by carriage returns, with none
        // after the last line, and then shows one message telling the user to paste.
        click(form->Command11);
        QCOMPARE(memory.text(), (QStringList{u"教师编号\t教师姓名\t班级\t科目"_s, u"000\t无教师\t初一(2)\t数学"_s,
                                             u"001\t张三\t初一(1)\t语文"_s, u"001\t张三\t初一(2)\t语文"_s,
                                             u"002\t李四\t初一(1)\t数学"_s, u"003\t王五\t初一(3)\t语文"_s,
                                             u"003\t王五\t初一(4)\t语文"_s})
                                    .join(u'\r'));
        QCOMPARE(dialogs.texts(), QStringList{u"请您打开excel2000,然后点击粘贴."_s});

        // The list is a snapshot until 刷新.
        F::exec(u"insert into fn (cn, kn, tn, id, kd, cd, zk) values ('初一(3)', '英语', '赵六', '004', '003', '003', '')"_s);
        // Still the title plus the six assignments that were listed when the window opened.
        QCOMPARE(form->MSFlexGrid1->rows(), 7);
        click(form->Command12);
        // After 刷新 (Command12) the new row for 赵六, id 004, sorts last.
        QCOMPARE(form->MSFlexGrid1->rows(), 8);
        QCOMPARE(gridLines(form->MSFlexGrid1).last(), u"004\t赵六\t初一(3)\t英语"_s);
    }

    void doubleClickOnATitleSorts_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row"); // where the double-click lands
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("firstColumn"); // the key column's cells after, title first
        QTest::addColumn<int>("keyCol");
        // Double-clicking the title 班级 sorts the data rows by class.
        QTest::newRow("assignment list on 班级") << 2 << 0 << 2
            << QStringList{u"班级"_s, u"初一(1)"_s, u"初一(1)"_s, u"初一(2)"_s, u"初一(2)"_s, u"初一(3)"_s, u"初一(4)"_s} << 2;
        // A double-click on a data row leaves the listing in its key order, which is the order the
        // 初一 classes show here.
        QTest::newRow("assignment list, data row: nothing") << 2 << 2 << 2
            << QStringList{u"班级"_s, u"初一(2)"_s, u"初一(1)"_s, u"初一(2)"_s, u"初一(1)"_s, u"初一(3)"_s, u"初一(4)"_s} << 2;
        // Texts sort by their characters' codes: 三 before 二.
        QTest::newRow("fixed lessons on 星期") << 3 << 0 << 2
            << QStringList{u"星期"_s, u"星期三"_s, u"星期二"_s, u"星期二"_s} << 2;
        QTest::newRow("fixed lessons on 科目") << 3 << 0 << 4
            << QStringList{u"科目"_s, u"数学"_s, u"语文"_s, u"语文"_s} << 4;
        // As noted above, 三 sorts before 二 by code, so 第三节 comes before 第二节.
        QTest::newRow("not-available on 节次") << 4 << 0 << 3
            << QStringList{u"节次"_s, u"第一节"_s, u"第三节"_s, u"第二节"_s} << 3;
        QTest::newRow("not-available, data row: nothing") << 4 << 1 << 3
            << QStringList{u"节次"_s, u"第二节"_s, u"第一节"_s, u"第三节"_s} << 3;
    }

    void doubleClickOnATitleSorts()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QStringList, firstColumn);
        QFETCH(int, keyCol);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        FlexGrid* grid = gridOfTab(showForm<Form9>(formNames::Form9), tab);
        // A real double-click through clickCell, so the grid's own event handling decides whether
        // to sort.
        clickCell(grid, row, col, true);
        QStringList cells;
        for (int r = 0; r < grid->rows(); ++r)
            cells << grid->text(r, keyCol);
        QCOMPARE(cells, firstColumn);
        // Sorting must show no dialog.
        QVERIFY(dialogs.shown().isEmpty());
    }

    void deleteRemovesTheChosenRecord_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("sortCol"); // -1: no sort between choice and delete
        QTest::addColumn<int>("rowAfterSort"); // where the chosen record then stands
        QTest::addColumn<QString>("question");
        QTest::addColumn<QStringList>("gridAfter");
        QTest::addColumn<QStringList>("tableAfter");
        // The two questions differ only in their question mark: full-width for fixed lessons,
        // ASCII for not-available periods.
        const QString fixedQuestion = u"确认删除此设置吗？"_s;
        const QString unavailableQuestion = u"确认删除此设置吗?"_s;
        // The other subject in the same class, day and period stays.
        QTest::newRow("fixed lesson") << 3 << 1 << -1 << 1 << fixedQuestion
            << fixedTitle + QStringList{fixed1Chinese, fixed2Chinese}
            << QStringList{u"002|初一(2)|星期三|第一节|语文|张三"_s, u"001|初一(1)|星期二|第二节|语文|张三"_s};
        // Sorting on 星期 moves 初一(2)'s row first; the chosen 数学 row goes.
        QTest::newRow("fixed lesson chosen, then sorted") << 3 << 1 << 2 << 2 << fixedQuestion
            << fixedTitle + QStringList{fixed1Chinese, fixed2Chinese}
            << QStringList{u"002|初一(2)|星期三|第一节|语文|张三"_s, u"001|初一(1)|星期二|第二节|语文|张三"_s};
        // Row 2 is 张三's Tuesday period. It goes, and the two rows left in the table keep their
        // stored order.
        QTest::newRow("not-available") << 4 << 2 << -1 << 2 << unavailableQuestion
            << QStringList{unavailableTitle, zhangMonday, liMonday}
            << QStringList{u"002|李四|星期一|第三节|教研活动"_s, u"001|张三|星期一|第二节|教研活动"_s};
        // Sorting on 节次 moves the chosen 第一节 row first; that row goes.
        QTest::newRow("not-available chosen, then sorted") << 4 << 2 << 3 << 1 << unavailableQuestion
            << QStringList{unavailableTitle, zhangMonday, liMonday}
            << QStringList{u"002|李四|星期一|第三节|教研活动"_s, u"001|张三|星期一|第二节|教研活动"_s};
    }

    void deleteRemovesTheChosenRecord()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(int, sortCol);
        QFETCH(int, rowAfterSort);
        QFETCH(QString, question);
        QFETCH(QStringList, gridAfter);
        QFETCH(QStringList, tableAfter);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = gridOfTab(form, tab);
        // Tab 3 deletes through Command18 and tab 4 through Command13.
        QPushButton* remove = tab == 3 ? form->Command18 : form->Command13;

        // Clicking a data cell chooses its record and highlights the whole row, from the first
        // column to the last.
        clickCell(grid, row, 1);
        QVERIFY(grid->isSelected(row, 0) && grid->isSelected(row, grid->cols() - 1));
        // The optional sort runs between choosing and deleting, so the test shows the choice
        // follows the record and not the row number.
        if (sortCol >= 0)
            clickCell(grid, 0, sortCol, true);
        // The highlight follows the chosen record.
        QVERIFY(grid->isSelected(rowAfterSort, 0) && grid->isSelected(rowAfterSort, grid->cols() - 1));

        // No keeps the row and the choice.
        dialogs.answer(false);
        click(remove);
        QCOMPARE(dialogs.texts(), QStringList{question});
        // The confirmation appears as a critical message box.
        QCOMPARE(dialogs.kinds(), QList{ScriptedDialogs::Critical});
        // After No the grid still has its title and three rows.
        QCOMPARE(grid->rows(), 4);

        // The recorded dialogs are cleared so the next comparison sees only the question of this
        // delete.
        dialogs.clear();
        dialogs.answer(true);
        click(remove);
        QCOMPARE(dialogs.texts(), QStringList{question});
        QCOMPARE(gridLines(grid), gridAfter);
        // Grid and table each lose exactly the chosen record.
        QCOMPARE(F::rows(tab == 3 ? fixedRows : unavailableRows), tableAfter);

        // The refill forgot the choice.
        dialogs.clear();
        click(remove);
        QCOMPARE(dialogs.texts(), QStringList{u"选中表格中删除项"_s});
    }

    void deleteWithoutALiveChoiceAsksForOne_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("before");
        // Each of the four situations runs on both tabs, and in each one no record may count as
        // chosen.
        for (int tab : {3, 4}) {
            const QByteArray t = tab == 3 ? "fixed lessons: " : "not-available: ";
            QTest::newRow(t + "right after opening") << tab << u""_s;
            QTest::newRow(t + "No to a clear") << tab << u"clear No"_s;
            QTest::newRow(t + "No to the other tab's clear") << tab << u"other clear No"_s;
            QTest::newRow(t + "the grid refilled") << tab << u"refill"_s;
        }
    }

    void deleteWithoutALiveChoiceAsksForOne()
    {
        QFETCH(int, tab);
        QFETCH(QString, before);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = gridOfTab(form, tab);
        const QStringList tableBefore = F::rows(tab == 3 ? fixedRows : unavailableRows);
        // Every case except the one right after opening first chooses row 1, and the step that
        // follows must undo that choice.
        if (!before.isEmpty())
            clickCell(grid, 1, 1);
        if (before == u"clear No" || before == u"other clear No") {
            const bool same = before == u"clear No";
            // Index 2 of Command4 clears fixed lessons and index 0 clears not-available periods.
            // same picks the clear of the tested tab's own list, otherwise the clear of the other
            // list.
            const int index = (tab == 3) == same ? 2 : 0;
            // Answering No keeps every row, yet the choice must still be forgotten.
            dialogs.answer(false);
            click(form->Command4[index]);
            dialogs.clear();
            // The tested tab is shown again before the delete, whatever the clear did to the tabs.
            form->SSTab1->setTab(tab);
        }
        if (before == u"refill") {
            // The grid is refilled from code: refillFixedLessons for tab 3, and for tab 4 picking
            // the filter's first item, which refills the not-available grid.
            if (tab == 3)
                form->refillFixedLessons();
            else
                form->Combo1->setListIndex(0);
        }
        click(tab == 3 ? form->Command18 : form->Command13);
        QCOMPARE(dialogs.texts(), QStringList{u"选中表格中删除项"_s});
        QCOMPARE(F::rows(tab == 3 ? fixedRows : unavailableRows), tableBefore);
    }

    void aClickOutsideTheDataRowsChoosesNothing()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // Clicks the title row, then a point 20 pixels below the last row's cell, which is inside
        // the viewport but outside every data row.
        const auto clickTitleAndBelow = [](FlexGrid* grid) {
            clickCell(grid, 0, 1);
            const QRect last = grid->cellRect(grid->rows() - 1, 1);
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                              grid->viewport()->mapFrom(grid, QPoint(last.center().x(), last.bottom() + 20)));
        };
        // Both tabs must refuse the delete after such clicks, so the two refusals add up in the
        // recorded texts.
        for (int tab : {3, 4}) {
            FlexGrid* grid = gridOfTab(form, tab);
            clickTitleAndBelow(grid);
            click(tab == 3 ? form->Command18 : form->Command13);
        }
        QCOMPARE(dialogs.texts(), (QStringList{u"选中表格中删除项"_s, u"选中表格中删除项"_s}));

        // An earlier choice stays through such clicks.
        FlexGrid* grid = gridOfTab(form, 3);
        // Row 3 of the fixed lessons is 初一(2)'s, and row 3 of the not-available periods is 李四's.
        clickCell(grid, 3, 1);
        clickTitleAndBelow(grid);
        QCOMPARE(form->chosenFixedLesson()->className, u"初一(2)"_s);
        grid = gridOfTab(form, 4);
        clickCell(grid, 3, 1);
        clickTitleAndBelow(grid);
        QCOMPARE(form->chosenUnavailable()->teacher, u"李四"_s);
    }

    void deleteOfARowGoneMeanwhileDeletesNothing()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = gridOfTab(form, 3);
        // Row 3, 初一(2)'s fixed lesson, is chosen and then deleted straight from the database
        // before the window's own delete.
        clickCell(grid, 3, 1);
        F::exec(u"delete from gkn where cn = '初一(2)'"_s);
        dialogs.answer(true);
        click(form->Command18);
        // The window's delete still refills the grid from the table. Both 初一(1) rows stay, and no
        // further row is lost.
        QCOMPARE(gridLines(grid), (fixedTitle + QStringList{fixed1Math, fixed1Chinese}));
        QCOMPARE(F::rows(fixedRows).size(), 2);
    }

    void clearButtons_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("question");
        QTest::addColumn<QList<int>>("countsAfter"); // fn, pn, gkn, tn1, area
        const QString unavailable = u"确认删除所有教师排课限制吗？"_s;
        const QString all = u"确认删除所有分工吗（包括不可见的分工部分）？排课信息也将删除"_s;
        const QString fixed = u"确认删除所有固定课设置吗？"_s;
        // The starting counts are fn 6, pn 1, gkn 3, tn1 3 and area 2.
        const QList<int> untouched{6, 1, 3, 3, 2};
        // Clearing the not-available periods empties tn1 only.
        QTest::newRow("not-available, Yes") << 0 << true << unavailable << QList<int>{6, 1, 3, 0, 2};
        QTest::newRow("not-available, No") << 0 << false << unavailable << untouched;
        // Clearing all assignments also empties pn and gkn, but leaves tn1 and area.
        QTest::newRow("assignments, Yes") << 1 << true << all << QList<int>{0, 0, 0, 3, 2};
        QTest::newRow("assignments, No") << 1 << false << all << untouched;
        // Clearing the fixed lessons empties gkn only.
        QTest::newRow("fixed lessons, Yes") << 2 << true << fixed << QList<int>{6, 1, 0, 3, 2};
        QTest::newRow("fixed lessons, No") << 2 << false << fixed << untouched;
    }

    void clearButtons()
    {
        QFETCH(int, index);
        QFETCH(bool, yes);
        QFETCH(QString, question);
        QFETCH(QList<int>, countsAfter);
        F fixture(F::Listed);
        addSchool();
        // pp's row with jb 'f' gets quoted lists of subjects and classes. The sheet in MSFlexGrid2
        // then has rows for 初一(1) and 初一(2) with teachers under 语文 and 数学, as the check of its
        // first row at the end shows.
        F::exec(u"update pp set colname = ?, rowname = ? where jb = 'f'"_s, {u"'语文','数学'"_s, u"'初一(1)','初一(2)'"_s});
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // The filter stays on its group through the refill.
        choose(form->Combo1, u"语文组"_s);
        // Index 0 is tried on tab 4, index 1 on tab 1, and index 2 on tab 3.
        form->SSTab1->setTab(index == 0 ? 4 : index == 1 ? 1 : 3);
        QApplication::processEvents();
        dialogs.answer(yes);
        click(form->Command4[index]);
        QCOMPARE(dialogs.texts(), QStringList{question});
        QCOMPARE(dialogs.kinds(), QList{ScriptedDialogs::Critical});

        QList<int> counts;
        for (const QString& table : {u"fn"_s, u"pn"_s, u"gkn"_s, u"tn1"_s, u"area"_s})
            counts << F::rows(u"select count(*) from "_s + table).first().toInt();
        QCOMPARE(counts, countsAfter);

        // Each grid shows what its table holds.
        QCOMPARE(form->MSFlexGrid7->rows(), 1 + countsAfter[2]);
        QCOMPARE(form->MSFlexGrid1->rows(), 1 + countsAfter[0]);
        // With tn1 still full, the 语文组 filter shows 张三's two periods under the title, hence 3;
        // with tn1 empty only the title is left.
        QCOMPARE(form->MSFlexGrid4->rows(), countsAfter[3] ? 3 : 1);
        QCOMPARE(form->unavailableFilter().name, u"语文组"_s);
        const QString sheetFirstRow = gridLines(form->MSFlexGrid2).at(1);
        // Only clearing the assignments with Yes empties the teacher cells of the sheet; the class
        // name stays.
        QCOMPARE(sheetFirstRow, index == 1 && yes ? u"初一(1)\t\t"_s : u"初一(1)\t张三\t李四"_s);
    }

    void groupFilterShowsTheGroupsTeachers()
    {
        F fixture(F::Listed);
        addSchool();
        // 赵六 belongs to no group, so this row can only show with every teacher listed.
        F::exec(u"insert into tn1 (id, tn, an, bn, jt) values ('004', '赵六', '星期五', '第一节', '')"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = gridOfTab(form, 4);
        // The title and four rows, 赵六's included, so the grid starts unfiltered.
        QCOMPARE(grid->rows(), 5);

        choose(form->Combo1, u"数学组"_s);
        QCOMPARE(gridLines(grid), (QStringList{unavailableTitle, liMonday}));
        choose(form->Combo1, u"语文组"_s);
        QCOMPARE(gridLines(grid), (QStringList{unavailableTitle, zhangMonday, zhangTuesday}));

        // Chosen again from code, the same item refills the grid.
        F::exec(u"insert into tn1 (id, tn, an, bn, jt) values ('003', '王五', '星期一', '第一节', '')"_s);
        choose(form->Combo1, u"语文组"_s);
        QCOMPARE(grid->rows(), 4);
        // 王五's new row comes after 张三's two rows, in teacher-id order.
        QCOMPARE(grid->text(3, 1), u"王五"_s);

        // A typed text that is no item is no choice.
        form->Combo1->setEditText(u"英语组"_s);
        // Click is emitted by hand, as a choice would emit it, while the text matches no item.
        emit form->Combo1->Click();
        QCOMPARE(dialogs.texts(), QStringList{u"选择教研组"_s});
        // The refused choice leaves the grid as it was.
        QCOMPARE(grid->rows(), 4);

        // A teacher without a group shows only under 所有教师.
        form->Combo1->setListIndex(0);
        // 所有教师 shows all five tn1 rows, and 赵六's comes last with id 004.
        QCOMPARE(grid->rows(), 6);
        QCOMPARE(gridLines(grid).last(), u"004\t赵六\t星期五\t第一节\t"_s);

        // A delete refills with the filter shown.
        choose(form->Combo1, u"语文组"_s);
        // Row 1 is 张三's Monday period, deleted with Yes.
        clickCell(grid, 1, 1);
        dialogs.answer(true);
        click(form->Command13);
        // The refill keeps 语文组: 李四's row stays hidden, and 王五's added row shows.
        QCOMPARE(gridLines(grid), (QStringList{unavailableTitle, zhangTuesday, u"003\t王五\t星期一\t第一节\t"_s}));
    }

    void newButtonsOpenTheConditionsWindowOnTheirTab()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // Command17 is pressed while Form9 shows its fixed-lesson tab.
        gridOfTab(form, 3);
        click(form->Command17);
        Form14* conditions = conditionsWindow();
        QVERIFY(conditions);
        QVERIFY(conditions->isVisible());
        QCOMPARE(conditions->windowTitle(), u"排课条件输入"_s);
        // The conditions window opens on its tab 1, the fixed lessons.
        QCOMPARE(conditions->SSTab1->tab(), 1);
        QCOMPARE(conditions->SSTab1->tabText(0), u"教师排课限制"_s);
        QCOMPARE(conditions->SSTab1->tabText(1), u"固定课 "_s);
        // Opened for fixed lessons, the window's teacher list starts empty.
        QCOMPARE(conditions->List1->count(), 0);

        // The choices of the load: only lesson periods, the named days.
        QCOMPARE(items(conditions->Combo1[4]), (QStringList{u"教研活动"_s}));
        QCOMPARE(items(conditions->Combo9), (QStringList{u"所有教师"_s, u"语文组"_s, u"数学组"_s}));
        const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
        QCOMPARE(items(conditions->Combo11), days);
        QCOMPARE(items(conditions->Combo1[0]), days);
        const QStringList periods{u"第一节"_s, u"第二节"_s, u"第三节"_s, u"第四节"_s,
                                  u"第五节"_s, u"第六节"_s, u"第七节"_s};
        QCOMPARE(items(conditions->Combo1[1]), periods);
        QCOMPARE(items(conditions->Combo1[2]), periods);
        QCOMPARE(items(conditions->Combo1[3]), (QStringList{u"语文"_s, u"数学"_s, u"英语"_s}));
        QCOMPARE(items(conditions->List3), (QStringList{u"初一(1)"_s, u"初一(2)"_s, u"初一(3)"_s, u"初一(4)"_s}));

        // Shown again for the not-available periods: tab 0, every teacher,
        // ticks gone; the fixed-lesson ticks stay.
        tick(conditions->List3, {u"初一(2)"_s});
        choose(conditions->Combo9, u"语文组"_s);
        // Each item is the teacher id, three spaces and the name; 语文组 holds 张三 and 王五 but not 赵六.
        QCOMPARE(items(conditions->List1), (QStringList{u"001   张三"_s, u"003   王五"_s}));
        tick(conditions->List1, {u"001   张三"_s});
        // Command29 reuses the window that is already open instead of making another.
        click(form->Command29);
        QCOMPARE(conditionsWindow(), conditions);
        QCOMPARE(conditions->SSTab1->tab(), 0);
        QCOMPARE(conditions->Combo9->currentText(), u"所有教师"_s);
        QCOMPARE(items(conditions->List1),
                 (QStringList{u"001   张三"_s, u"002   李四"_s, u"003   王五"_s, u"004   赵六"_s}));
        QVERIFY(!conditions->List1->selected(0));
        // Row 1 of List3 is 初一(2), ticked above.
        QVERIFY(conditions->List3->selected(1));
        QVERIFY(dialogs.shown().isEmpty());

        // The assignment window takes the conditions window with it.
        QVERIFY(forms().unload(formNames::Form9));
        QVERIFY(!forms().isLoaded(formNames::Form14));
    }

    void notAvailableRefusals_data()
    {
        QTest::addColumn<QStringList>("teachers");
        QTest::addColumn<QString>("day"); // typed
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("message");
        const QStringList three{u"001   张三"_s, u"002   李四"_s, u"003   王五"_s};
        // Each row checks one refusal. A day or period typed outside the lists counts as none
        // chosen.
        QTest::newRow("no teacher") << QStringList{} << u"星期一"_s << u"第三节"_s << u"选择教师"_s;
        QTest::newRow("no day") << three << u""_s << u"第三节"_s << u"选择星期"_s;
        QTest::newRow("a typed day") << three << u"星期八"_s << u"第三节"_s << u"选择星期"_s;
        QTest::newRow("no period") << three << u"星期一"_s << u""_s << u"选择节次"_s;
        // 课间操 is typed here; the period list holds lesson periods only.
        QTest::newRow("a public activity") << three << u"星期一"_s << u"课间操"_s << u"选择节次"_s;
        // Letter case and the stored slot: 李四 already has it.
        QTest::newRow("the second already set") << three << u"星期一"_s << u"第三节"_s
                                                << u"李四  星期一  第三节 不排已设置。 "_s;
    }

    void notAvailableRefusals()
    {
        QFETCH(QStringList, teachers);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        click(form->Command29);
        Form14* conditions = conditionsWindow();
        // For the no-teacher row nothing is ticked.
        tick(conditions->List1, teachers);
        // The texts are typed with setEditText, so they need not be items of the lists.
        conditions->Combo11->setEditText(day);
        conditions->Combo1[2]->setEditText(period);
        const QStringList before = F::rows(unavailableRows);
        click(conditions->Command5);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(F::rows(unavailableRows), before);
        // After a refusal Form9 is not switched away from its tab 0.
        QCOMPARE(form->SSTab1->tab(), 0);
    }

    void notAvailableWritesEveryTickedTeacher()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // Form9's filter is set to 数学组 first, so the write has to reset it.
        choose(form->Combo1, u"数学组"_s);
        click(form->Command29);
        Form14* conditions = conditionsWindow();
        tick(conditions->List1, {u"003   王五"_s, u"004   赵六"_s});
        choose(conditions->Combo11, u"星期四"_s);
        choose(conditions->Combo1[2], u"第七节"_s);
        // The reason is typed freely, not picked from the list, and is stored as typed.
        conditions->Combo1[4]->setEditText(u"外出学习"_s);
        click(conditions->Command5);
        QVERIFY(dialogs.shown().isEmpty());
        // mid(3) skips the three rows addSchool stored.
        QCOMPARE(F::rows(unavailableRows).mid(3), (QStringList{u"003|王五|星期四|第七节|外出学习"_s,
                                                               u"004|赵六|星期四|第七节|外出学习"_s}));
        // After the write Form9 shows tab 4 with the filter 所有教师, giving the title and all five
        // rows.
        QCOMPARE(form->SSTab1->tab(), 4);
        QCOMPARE(form->Combo1->currentText(), u"所有教师"_s);
        QCOMPARE(form->MSFlexGrid4->rows(), 6);
        // The conditions window stays open for further entries.
        QVERIFY(conditions->isVisible());

        // Another period for the same teacher and day is a row of its own;
        // the same again, with another reason, is refused by the first name.
        choose(conditions->Combo1[2], u"第六节"_s);
        click(conditions->Command5);
        // 王五 and 赵六 on 第六节 add two rows: 5 + 2 = 7.
        QCOMPARE(F::rows(unavailableRows).size(), 7);
        choose(conditions->Combo1[4], u"教研活动"_s);
        click(conditions->Command5);
        QCOMPARE(dialogs.texts(), QStringList{u"王五  星期四  第六节 不排已设置。 "_s});
        QCOMPARE(F::rows(unavailableRows).size(), 7);
    }

    void fixedLessonRefusals_data()
    {
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("slot"); // day, period, subject, typed
        QTest::addColumn<QString>("message");
        const QStringList four{u"初一(1)"_s, u"初一(2)"_s, u"初一(3)"_s, u"初一(4)"_s};
        QTest::newRow("no class") << QStringList{} << QStringList{u"星期一"_s, u"第一节"_s, u"语文"_s} << u"选择班级"_s;
        QTest::newRow("no day") << four << QStringList{u""_s, u"第一节"_s, u"语文"_s} << u"选择星期"_s;
        // A period made only of spaces counts as none chosen.
        QTest::newRow("no period") << four << QStringList{u"星期一"_s, u"  "_s, u"语文"_s} << u"选择节次"_s;
        QTest::newRow("a public activity") << four << QStringList{u"星期一"_s, u"课间操"_s, u"语文"_s} << u"选择节次"_s;
        QTest::newRow("no subject") << four << QStringList{u"星期一"_s, u"第一节"_s, u""_s} << u"选择科目"_s;
        // 初一(2) has 数学 (无教师), 初一(3) has no 数学: the first such is named.
        QTest::newRow("a class without the subject") << four << QStringList{u"星期一"_s, u"第一节"_s, u"数学"_s}
                                                     << u"初一(3) 数学没有教师分工 "_s;
        // 初一(3) has no 语文 lesson fixed in that slot, while 初一(1) already has one, and that class
        // is named.
        QTest::newRow("already set") << QStringList{u"初一(3)"_s, u"初一(1)"_s}
                                     << QStringList{u"星期二"_s, u"第二节"_s, u"语文"_s}
                                     << u"初一(1)  星期二  第二节  语文 设置已存在"_s;
        // The assignment test comes first, also for a later class.
        QTest::newRow("set for one, unassigned for a later one") << QStringList{u"初一(1)"_s, u"初一(3)"_s}
                                     << QStringList{u"星期二"_s, u"第二节"_s, u"数学"_s}
                                     << u"初一(1)  星期二  第二节  数学 设置已存在"_s;
    }

    void fixedLessonRefusals()
    {
        QFETCH(QStringList, classes);
        QFETCH(QStringList, slot);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        click(form->Command17);
        Form14* conditions = conditionsWindow();
        tick(conditions->List3, classes);
        // Day, period and subject are typed into Combo1[0], [1] and [3].
        conditions->Combo1[0]->setEditText(slot[0]);
        conditions->Combo1[1]->setEditText(slot[1]);
        conditions->Combo1[3]->setEditText(slot[2]);
        click(conditions->Command4);
        QCOMPARE(dialogs.texts(), QStringList{message});
        // gkn keeps its three stored rows after every refusal.
        QCOMPARE(F::rows(fixedRows).size(), 3);
        QCOMPARE(form->SSTab1->tab(), 0);
    }

    void fixedLessonWritesEveryTickedClass()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        click(form->Command17);
        Form14* conditions = conditionsWindow();
        tick(conditions->List3, {u"初一(1)"_s, u"初一(2)"_s});
        choose(conditions->Combo1[0], u"星期五"_s);
        choose(conditions->Combo1[1], u"第四节"_s);
        choose(conditions->Combo1[3], u"数学"_s);
        click(conditions->Command4);
        QVERIFY(dialogs.shown().isEmpty());
        // Each with its class id and the teacher of its own assignment.
        QCOMPARE(F::rows(fixedRows).mid(3), (QStringList{u"001|初一(1)|星期五|第四节|数学|李四"_s,
                                                         u"002|初一(2)|星期五|第四节|数学|无教师"_s}));
        QCOMPARE(form->SSTab1->tab(), 3);
        // The title and five rows. Row 3 holds 李四, because the new 初一(1) row follows that class's
        // two stored rows.
        QCOMPARE(form->MSFlexGrid7->rows(), 6);
        QCOMPARE(form->MSFlexGrid7->text(3, 5), u"李四"_s);

        // Another subject in the same classes, day and period is accepted.
        choose(conditions->Combo1[3], u"语文"_s);
        click(conditions->Command4);
        QVERIFY(dialogs.shown().isEmpty());
        // Three stored rows, two for 数学 and two for 语文 make 7.
        QCOMPARE(F::rows(fixedRows).size(), 7);
    }

    void aWriteThatFailsLeavesNoRow_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("table");
        // The first trigger aborts the insert for 初一(2) after 初一(1)'s row is written, and the
        // second aborts the insert for 王五 after 张三's. The third aborts the delete from gkn while
        // all assignments are cleared, and fn must then come back whole.
        QTest::newRow("fixed lessons") << u"create trigger t before insert on gkn when new.cn = '初一(2)'"
                                          " begin select raise(abort, 'full'); end"_s << u"gkn"_s;
        QTest::newRow("not-available") << u"create trigger t before insert on tn1 when new.tn = '王五'"
                                          " begin select raise(abort, 'full'); end"_s << u"tn1"_s;
        QTest::newRow("clear of all assignments") << u"create trigger t before delete on gkn"
                                                     " begin select raise(abort, 'locked'); end"_s << u"fn"_s;
    }

    void aWriteThatFailsLeavesNoRow()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, table);
        F fixture(F::Listed);
        addSchool();
        F::exec(trigger);
        const QStringList before = F::rows(u"select * from "_s + table + u" order by rowid"_s);
        const QStringList lessonsBefore = F::rows(u"select * from pn"_s);
        // Each write must throw DbError; reaching QFAIL means it returned normally.
        try {
            if (table == u"gkn")
                addFixedLessons({u"初一(1)"_s, u"初一(2)"_s}, u"星期五"_s, u"第四节"_s, u"数学"_s);
            else if (table == u"tn1")
                addUnavailablePeriods({{u"001"_s, u"张三"_s}, {u"003"_s, u"王五"_s}}, u"星期五"_s, u"第四节"_s, {});
            else
                clearAllAssignments();
            QFAIL("the write went through");
        } catch (const DbError&) {
        }
        // The rows written before the abort are gone too, so the whole write was undone.
        QCOMPARE(F::rows(u"select * from "_s + table + u" order by rowid"_s), before);
        // pn, which the clear of assignments empties, is back as it was.
        QCOMPARE(F::rows(u"select * from pn"_s), lessonsBefore);
        // The failure leaves no transaction open on timetableDb.
        QVERIFY(!timetableDb.inTransaction());
    }

    void existenceOfANotAvailablePeriodIgnoresLetterCase_data()
    {
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("found");
        // 'Émile' and 'O''Neil' are stored for 星期一 第一节. jtn1 is expected to give −1 when the slot
        // is found and 0 when it is not.
        QTest::newRow("as stored") << u"Émile"_s << u"第一节"_s << -1;
        QTest::newRow("other case") << u"éMILE"_s << u"第一节"_s << -1;
        QTest::newRow("other period") << u"Émile"_s << u"第二节"_s << 0;
        QTest::newRow("a quote") << u"O'Neil"_s << u"第一节"_s << -1;
    }

    void existenceOfANotAvailablePeriodIgnoresLetterCase()
    {
        QFETCH(QString, teacher);
        QFETCH(QString, period);
        QFETCH(int, found);
        F fixture(F::Listed);
        F::exec(u"insert into tn1 (id, tn, an, bn, jt) values ('001', 'Émile', '星期一', '第一节', ''),"
                " ('002', 'O''Neil', '星期一', '第一节', '')"_s);
        ScriptedDialogs dialogs;
        auto* conditions = qobject_cast<Form14*>(forms().load(formNames::Form14));
        QCOMPARE(conditions->jtn1(teacher, u"星期一"_s, period), found);
        // −1 counts as true, so a hit expects one row in sharedRecordset3 and a miss none.
        QCOMPARE(sharedRecordset3.rowCount(), found ? 1 : 0);
    }
};

// Builds the runner for TestConditions; the moc include below supplies its Q_OBJECT code.
TEST_RUNNER(TestConditions)
#include "tst_conditions.moc"
