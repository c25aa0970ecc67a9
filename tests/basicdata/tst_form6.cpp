/*
 * Drives the Form6 settings window through real mouse clicks and key presses, then checks the
 * database rows, the grids, the cell editor, the focus and the messages shown. Each test opens a
 * TimetableFixture, seeds rows by SQL or SchoolBuilder, opens the form with showForm, and lets
 * ScriptedDialogs record every message box and script the answers to questions. The helpers
 * clickCell, replaceEditorText, typeIntoEditor and perform turn a Step into the events a user
 * would cause. Where the editor sits is read from the shared editRow and editGridIndex values.
 * cleanup destroys every form after each test, so each test starts with no window loaded.
 */
#include "menutestsupport.h"
#include "schoolbuilder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "basicdata/Form6.h"
#include "basicdata/editorstate.h"
#include "platform/choice.h"
#include "platform/documents.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/units.h"

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// What the user does with the editor open: a key in it, or a click elsewhere.
enum class Step { Enter, Tab, ShiftTab, Escape, OtherCell, Refresh, OtherTab };
} // namespace
// These declarations let Step and QList<Step> serve as data columns that the data functions fill
// and QFETCH reads back.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(QList<Step>)

namespace {
using F = TimetableFixture;

// Clicks a cell with real mouse events on whichever part of the grid shows it.
void clickCell(FlexGrid* grid, int row, int col)
{
    // cellRect is in grid coordinates; childAt picks whichever child widget shows that point, so
    // the click reaches the same part a real click would. mapFrom then converts the point into
    // that widget's own coordinates.
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, point));
}

// Replaces the editor's text as the user does: select all, type; no Enter.
void replaceEditorText(Form6* form, const QString& text)
{
    // Select-all and Delete clear the text through the editor's own editing path, so any change
    // handlers run just as they would for a user.
    form->Text1->selectAll();
    QTest::keyClick(form->Text1, Qt::Key_Delete);
    // One key event carrying the whole text, as an input method delivers it.
    if (!text.isEmpty()) {
        // Qt::Key_unknown with text inserts the whole string in one event. An empty string is
        // skipped because the Delete above has already emptied the editor.
        QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
        QApplication::sendEvent(form->Text1, &typed);
    }
}

// Replaces the editor's text and presses Enter.
void typeIntoEditor(Form6* form, const QString& text)
{
    replaceEditorText(form, text);
    // Return is the key the tests expect to save the cell and move the editor down a row.
    QTest::keyClick(form->Text1, Qt::Key_Return);
}

// Shows the window active, so that its controls take the focus as the user's.
Form6* showActiveForm6()
{
    // perform sends keys to QApplication::focusWidget and some tests check hasFocus, so the window
    // must be active. Returning nullptr when activation times out lets the caller's QVERIFY(form)
    // fail.
    Form6* form = showForm<Form6>(formNames::Form6);
    if (form) {
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form))
            return nullptr;
    }
    return form;
}

// Two teachers and a place, written before the window opens.
void addSomeEntries()
{
    // The ids are three-digit strings. With 001 and 002 present, the tests expect 新增 to add 003.
    F::exec(u"insert into tn (id, tn, jn, gn) values ('001', '张三', '', ''), ('002', '李四', '', '')"_s);
    F::exec(u"insert into rm (id, rm, bs) values ('001', '操场', '2')"_s);
}

// Finds the teacher rows with an empty name, such as the one 新增 adds before it is named.
const QString unnamedTeachers = u"select id from tn where tn = ''"_s;

// 张三 in every table that holds a teacher's name (an assignment, a placed
// lesson, a fixed lesson, a not-available period), 李四 beside him.
void addTeacherWithCopies()
{
    // Only teacher 001 is used beyond the teacher list. 002 has just an assignment, so a rename of
    // 001 can be checked against an untouched neighbour.
    SchoolBuilder()
        .teacher(u"001"_s, u"张三"_s)
        .teacher(u"002"_s, u"李四"_s)
        .schoolClass(u"001"_s, u"高一1班"_s)
        .subjects({u"语文"_s, u"数学"_s})
        .assignment(u"高一1班"_s, u"语文"_s, u"张三"_s, u"001"_s, u"001"_s, u"001"_s)
        .assignment(u"高一1班"_s, u"数学"_s, u"李四"_s, u"002"_s, u"002"_s, u"001"_s)
        .lesson({.cls = u"高一1班"_s, .day = u"星期一"_s, .period = u"第一节"_s, .subject = u"语文"_s,
                 .teacher = u"张三"_s, .place = u"高一1班"_s})
        .fixedLesson(u"001"_s, u"高一1班"_s, u"星期二"_s, u"第二节"_s, u"语文"_s, u"张三"_s)
        .unavailable(u"001"_s, u"张三"_s, u"星期三"_s, u"第一节"_s);
}

// The teachers' names in each of those tables, in row order.
QStringList teacherCopies()
{
    QStringList copies;
    // Each table gives one line in the form "table: name,name". For example, with two assignments
    // the fn line reads "fn: 张三,李四". rowid order keeps the comparison stable.
    for (const QString& table : {u"tn"_s, u"fn"_s, u"pn"_s, u"gkn"_s, u"tn1"_s})
        copies << table + u": "_s + F::rows(u"select tn from %1 order by rowid"_s.arg(table)).join(u',');
    return copies;
}

// The same with the first teacher's name as given.
QStringList teacherCopiesNaming(const QString& first)
{
    // Same order as teacherCopies. Only tn and fn hold both teachers; pn, gkn and tn1 hold the
    // first teacher alone.
    return {u"tn: %1,李四"_s.arg(first), u"fn: %1,李四"_s.arg(first), u"pn: %1"_s.arg(first),
            u"gkn: %1"_s.arg(first), u"tn1: %1"_s.arg(first)};
}

// The step done as the user does it: keys go where the focus is, clicks are
// real mouse clicks.
void perform(Form6* form, Step step)
{
    // The focus is read before the step, so Enter, Tab or Escape goes to whichever widget holds it
    // at that moment, for example Text1 after a cell click or Command1 after Shift+Tab.
    QWidget* focus = QApplication::focusWidget();
    switch (step) {
    case Step::Enter:
        QTest::keyClick(focus, Qt::Key_Return);
        break;
    case Step::Tab:
        QTest::keyClick(focus, Qt::Key_Tab);
        break;
    case Step::ShiftTab:
        // As the keyboard sends it.
        QTest::keyClick(focus, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Step::Escape:
        QTest::keyClick(focus, Qt::Key_Escape);
        break;
    case Step::OtherCell:
        // Row 2, column 1 is the second teacher's name. The tests open the editor on row 1, so
        // this is always a different cell.
        clickCell(form->MSFlexGrid1[0], 2, 1);
        break;
    case Step::Refresh:
        // Command4 is the 刷新 button.
        click(form->Command4);
        break;
    case Step::OtherTab: {
        QTabBar* tabs = form->SSTab1->tabBar();
        // Clicks the second tab's rectangle on the bar rather than calling setTab, so the tab
        // change comes from the mouse.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
        break;
    }
    }
}
} // namespace

// Each slot opens its own fixture and ScriptedDialogs, so no database rows or recorded messages
// carry over between tests.
class TestForm6 : public QObject {
    Q_OBJECT
private slots:
    // Registers the forms once, so that showForm, forms().find and forms().isLoaded can name
    // Form6, Form4 and Form2.
    void initTestCase() { registerAllForms(); }

    void cleanup()
    {
        // Destroys every window a test opened, including Form4 and Form2 shown through the menu
        // and import buttons, and clears any help opener a test installed.
        forms().destroyAll();
        setHelpDocumentOpener(nullptr);
    }

    void windowShowsTheNineListsWithTheirButtons()
    {
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"排课设置"_s);
        // The window offers no maximize button.
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));

        const QStringList captions{u" 教师"_s, u" 课程"_s, u" 班级"_s, u" 年级"_s, u" 教研组"_s,
                                   u"公共课地点"_s, u"星期"_s, u"节次"_s, u"集体活动或个人事由"_s};
        // Nine tabs. Each one's page is the parent of the grid with the same index, named with the
        // index in brackets.
        QCOMPARE(form->SSTab1->tabs(), 9);
        for (int i = 0; i < 9; ++i) {
            QCOMPARE(form->SSTab1->tabText(i), captions[i]);
            QCOMPARE(form->MSFlexGrid1[i]->objectName(), u"MSFlexGrid1(%1)"_s.arg(i));
            QCOMPARE(form->MSFlexGrid1[i]->parentWidget(), form->SSTab1->page(i));
        }
        QCOMPARE(form->SSTab1->tab(), 0);

        QCOMPARE(gridLines(form->MSFlexGrid1[0]), (QStringList{u"教师编号\t教师姓名"_s, u"001\t张三"_s, u"002\t李四"_s}));
        QCOMPARE(gridLines(form->MSFlexGrid1[1]), QStringList{u"科目编号\t科目名称"_s});
        QCOMPARE(gridLines(form->MSFlexGrid1[5]), (QStringList{u"地点编号\t地点名称\t班级容量"_s, u"001\t操场\t2"_s}));
        QCOMPARE(gridLines(form->MSFlexGrid1[8]), QStringList{u"编号\t活动名称(或个人事由)"_s});
        // The day and period grids show every slot of the template.
        QStringList days{u"星期编号\t星期名称"_s};
        // F::rows joins columns with '|'; swapping in tabs gives the format gridLines returns.
        for (const QString& row : F::rows(u"select id, an from an order by id"_s))
            days << QString(row).replace(u'|', u'\t');
        // At least one day row is required, so the comparison cannot pass with only a header.
        QVERIFY(days.size() > 1);
        QCOMPARE(gridLines(form->MSFlexGrid1[6]), days);
        QStringList periods{u"节次编号\t节次名称\t公共活动(如课间操等)\t上下午"_s};
        for (const QString& row : F::rows(u"select id, bn, g, ap from bn order by id"_s))
            periods << QString(row).replace(u'|', u'\t');
        QCOMPARE(gridLines(form->MSFlexGrid1[7]), periods);
        // The period title row is 400 twips high and the other rows are 300, which leaves room for
        // a title on two lines.
        QCOMPARE(form->MSFlexGrid1[7]->rowHeightTwips(0), 400);
        QCOMPARE(form->MSFlexGrid1[0]->rowHeightTwips(0), 300);
        QCOMPARE(form->MSFlexGrid1[7]->rowHeightTwips(1), 300);
        QCOMPARE(form->MSFlexGrid1[0]->colWidthTwips(1), 1200);

        // Names with a bracketed number are elements of a control array, found by that object
        // name.
        const QList<QPair<const char*, const char*>> buttons{
            {"Command29", "新增"}, {"Command5(0)", "excel导入"}, {"Command24", "现有导入"}, {"Command3(0)", "导出"},
            {"Command2", "删除"}, {"Command1", "保存"}, {"Command30", "新增"}, {"Command8", "删除"},
            {"Command7", "保存"}, {"Command3(1)", "导出"}, {"Command31", "新增"}, {"Command11", "删除"},
            {"Command14", "保存"}, {"Command32", "新增"}, {"Command15", "删除"}, {"Command18", "保存"},
            {"Command33", "新增"}, {"Command22", "删除"}, {"Command19", "保存"}, {"Command13", "新增"},
            {"Command17", "删除"}, {"Command10", "保存"}, {"Command3(5)", "导出"}, {"Command5(5)", "excel导入"},
            {"Command16", "删除"}, {"Command26", "保存"}, {"Command20", "下移"}, {"Command21", "上移"},
            {"Command28", "删除"}, {"Command35", "保存"}, {"Command9", "下移"}, {"Command12", "上移"},
            {"Command39", "新增"}, {"Command41", "删除"}, {"Command37", "保存"}, {"Command3(8)", "导出"},
            {"Command5(6)", "excel导入"}, {"Command23", "菜单"}, {"Command6", "帮助"}, {"Command4", "刷新"}};
        for (const auto& [name, caption] : buttons) {
            auto* button = form->findChild<QPushButton*>(QString::fromUtf8(name));
            QVERIFY2(button, name);
            QCOMPARE(button->text(), QString::fromUtf8(caption));
        }
        // The import and export buttons sit on the tab of their list.
        QVERIFY(form->SSTab1->page(8)->isAncestorOf(form->Command5[6]));
        QVERIFY(form->SSTab1->page(8)->isAncestorOf(form->Command3[8]));
        // The Command3 array has an element 8 but none at 6.
        QCOMPARE(form->Command3[6], nullptr);
        for (const char* frame : {"Frame4", "Frame1", "Frame2", "Frame3", "Frame5", "Frame8", "Frame10", "Frame9", "Frame7"})
            QVERIFY2(form->findChild<QFrame*>(QString::fromUtf8(frame)), frame);

        QCOMPARE(form->Label1[1]->text(),
                 u"1：鼠标点在第二列为选择 2：上移或下移后可插入节次 3:用1～2表示连上课,中间不用短横线-"_s);
        QCOMPARE(form->Label1[5]->palette().color(form->Label1[5]->foregroundRole()), colourFromNumber(colours::blue));
        QCOMPARE(form->Text1->palette().color(QPalette::Base), QColor(255, 192, 128));
        QCOMPARE((QStringList{form->Combo1->list(0), form->Combo1->list(1)}), (QStringList{u"是"_s, u"否"_s}));
        QCOMPARE((QStringList{form->Combo2->list(0), form->Combo2->list(1), form->Combo2->list(2)}),
                 (QStringList{u"上午"_s, u"下午"_s, u"晚上"_s}));
        // The editors and MSFlexGrid2 stay hidden until a cell is clicked.
        for (QWidget* hidden : std::initializer_list<QWidget*>{form->Text1, form->Combo1, form->Combo2, form->MSFlexGrid2})
            QVERIFY2(hidden->isHidden(), qPrintable(hidden->objectName()));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The periods' title row is two lines high: a title wider than its
    // column shows whole on two lines, one that fits stays on one.
    void periodTitlesWiderThanTheirColumnWrap_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("lines");
        // Column 2 is the 1200-twip column whose title needs two lines; column 0's title fits on
        // one.
        QTest::newRow("public activity in its 1200 column") << 2 << u"公共活动(如课间操等)"_s << 2;
        QTest::newRow("period number that fits") << 0 << u"节次编号"_s << 1;
    }
    void periodTitlesWiderThanTheirColumnWrap()
    {
        QFETCH(int, col);
        QFETCH(QString, title);
        QFETCH(int, lines);
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        QVERIFY(form);
        // The periods tab is brought forward so its grid is laid out before the cell is measured.
        form->SSTab1->setTab(7);
        FlexGrid* grid = form->MSFlexGrid1[7];
        QCOMPARE(grid->text(0, col), title);
        verifyCellShowsWhole(grid, 0, col, lines);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void enterSavesTheCellAndMovesTheEditorDown()
    {
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        FlexGrid* grid = form->MSFlexGrid1[0];

        clickCell(grid, 1, 1);
        QVERIFY(form->Text1->isVisible());
        QCOMPARE(form->Text1->text(), u"张三"_s);
        // Text1 is placed in SSTab1's coordinates, so the cell centre is mapped there before the
        // check that the editor covers it.
        QVERIFY(form->Text1->geometry().contains(grid->mapTo(form->SSTab1, grid->cellRect(1, 1).center())));
        QCOMPARE(editRow, 1);
        QCOMPARE(editGridIndex, u"0"_s);

        // The blanks around the name are trimmed before it is stored and shown.
        typeIntoEditor(form, u"  王五  "_s);
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|王五"_s, u"002|李四"_s}));
        QCOMPARE(grid->text(1, 1), u"王五"_s);
        QCOMPARE(editRow, 2);
        QVERIFY(form->Text1->isVisible());
        QCOMPARE(form->Text1->text(), u"李四"_s);
        QVERIFY(form->Text1->geometry().contains(grid->mapTo(form->SSTab1, grid->cellRect(2, 1).center())));
        QVERIFY(dialogs.shown().isEmpty());

        // On the last row the cell is written, the user told, the editor stays.
        typeIntoEditor(form, u"赵六"_s);
        // The last row cannot move down, so the save happens and the message comes after it.
        QCOMPARE(dialogs.texts(), QStringList{u"已到表格最后一行。"_s});
        QCOMPARE(F::rows(u"select tn from tn where id = '002'"_s), QStringList{u"赵六"_s});
        QCOMPARE(editRow, 2);
        QCOMPARE(form->Text1->text(), u"赵六"_s);

        // The "保存" button runs the same save.
        form->Text1->setText(u"孙七"_s);
        // Command1 saves whatever Text1 holds for the edited cell, here text set directly without
        // a key press.
        click(form->Command1);
        QCOMPARE(F::rows(u"select tn from tn where id = '002'"_s), QStringList{u"孙七"_s});
    }

    void enterBelowTheLastVisibleRowScrollsOneRow()
    {
        F fixture(F::Listed);
        // Sixty teachers, 001 to 060, are more rows than the grid shows at once, so moving down
        // must scroll it.
        for (int i = 1; i <= 60; ++i)
            F::exec(u"insert into tn (id, tn, jn, gn) values (?, ?, '', '')"_s,
                    {u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"教师%1"_s.arg(i)});
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        FlexGrid* grid = form->MSFlexGrid1[0];
        QCOMPARE(grid->topRow(), 1);
        int hidden = 1;
        // Finds the first row not fully shown. The check below makes sure such a row exists, that
        // is, the grid does not show all sixty.
        while (grid->rowIsVisible(hidden))
            ++hidden;
        QVERIFY(hidden < 60);
        // The last row whose cell centre is in view.
        int row = hidden - 1;
        // A row may be cut off at the bottom. Stepping back to the last row whose cell centre is
        // in the viewport means the click reaches that row itself.
        while (!grid->viewport()->geometry().contains(grid->cellRect(row, 1).center()))
            --row;
        clickCell(grid, row, 1);
        QCOMPARE(editRow, row);
        // Each Enter saves the current row under a new name and moves down one row. For example,
        // with row 19 clicked and row 20 the first hidden, one Enter saves "新19" and lands on 20,
        // which scrolls the grid by exactly one row.
        for (int next = row + 1; next <= hidden; ++next)
            typeIntoEditor(form, u"新%1"_s.arg(next - 1));
        QCOMPARE(editRow, hidden);
        QCOMPARE(grid->topRow(), 2);
        // The row reached by scrolling has not been saved, so the editor shows its original name.
        QCOMPARE(form->Text1->text(), u"教师%1"_s.arg(hidden));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void refusedEntryShowsItsMessageAndKeepsTheEditor_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty name") << 1 << u""_s << u"此处字符个数应在 20和 1 之间"_s;
        QTest::newRow("name of another") << 1 << u"李四"_s << u"此字符内容已存在"_s;
        QTest::newRow("name of another between full-width blanks")
            << 1 << u"\u3000李四\u3000"_s << u"此字符内容已存在"_s;
        QTest::newRow("short id") << 0 << u"1"_s << u"编号用三个数字表示，如1号应为001"_s;
        QTest::newRow("id of another") << 0 << u"002"_s << u"此编号已存在"_s;
    }

    void refusedEntryShowsItsMessageAndKeepsTheEditor()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        clickCell(form->MSFlexGrid1[0], 1, col);
        typeIntoEditor(form, typed);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|张三"_s, u"002|李四"_s}));
        // A refused entry leaves both the table and the grid cell as they were, while the editor
        // keeps the refused text.
        QCOMPARE(form->MSFlexGrid1[0]->text(1, col), col == 0 ? u"001"_s : u"张三"_s);
        QCOMPARE(editRow, 1);
        QVERIFY(form->Text1->isVisible());
        QCOMPARE(form->Text1->text(), typed);
    }

    // A teacher renamed in the editor, then the editor left by a key or a
    // click: where the name stands afterwards, what the user was told, and
    // where the editor and the focus are. Only Escape drops the entry.
    void leavingTheEditorAfterARename_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QList<Step>>("steps");
        // The expected name of teacher 001 in every table after the steps: either the new name or
        // the kept one.
        QTest::addColumn<QString>("stored");   // 张三's name in every table afterwards
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("editorRow");    // -1: the editor is hidden
        QTest::addColumn<QString>("focus");    // the control with the focus; empty: not checked
        QTest::addColumn<int>("tab");
        const QString renamed = u"王五"_s;
        const QString kept = u"张三"_s;
        const QString sameTeacher = u"此字符内容已存在"_s;
        using S = Step;
        QTest::newRow("Enter") << u" 王五 "_s << QList<S>{S::Enter} << renamed << QStringList() << 2 << u"Text1"_s << 0;
        QTest::newRow("Tab goes on one row down")
            << u" 王五 "_s << QList<S>{S::Tab} << renamed << QStringList() << 2 << u"Text1"_s << 0;
        QTest::newRow("Shift+Tab onto 保存")
            << u" 王五 "_s << QList<S>{S::ShiftTab} << renamed << QStringList() << 1 << u"Command1"_s << 0;
        QTest::newRow("click on another cell")
            << u" 王五 "_s << QList<S>{S::OtherCell} << renamed << QStringList() << 2 << u"Text1"_s << 0;
        QTest::newRow("click on 刷新")
            << u" 王五 "_s << QList<S>{S::Refresh} << renamed << QStringList() << -1 << u"Command4"_s << 0;
        QTest::newRow("Shift+Tab, then a click on 刷新")
            << u" 王五 "_s << QList<S>{S::ShiftTab, S::Refresh} << renamed << QStringList() << -1 << u"Command4"_s
            << 0;
        QTest::newRow("click on another tab")
            << u" 王五 "_s << QList<S>{S::OtherTab} << renamed << QStringList() << -1 << QString() << 1;
        QTest::newRow("Escape") << u"王错名"_s << QList<S>{S::Escape} << kept << QStringList() << -1
                                << u"MSFlexGrid1(0)"_s << 0;
        QTest::newRow("Escape, then a click on another cell")
            << u"王错名"_s << QList<S>{S::Escape, S::OtherCell} << kept << QStringList() << 2 << u"Text1"_s << 0;
        QTest::newRow("Escape after a refusal, then another tab")
            << u"李四"_s << QList<S>{S::Enter, S::Escape, S::OtherTab} << kept << QStringList{sameTeacher} << -1
            << QString() << 1;
        QTest::newRow("Escape after a refusal by Tab, then a click on another cell")
            << u"李四"_s << QList<S>{S::Tab, S::Escape, S::OtherCell} << kept << QStringList{sameTeacher} << 2
            << u"Text1"_s << 0;
    }

    void leavingTheEditorAfterARename()
    {
        QFETCH(QString, typed);
        QFETCH(QList<Step>, steps);
        QFETCH(QString, stored);
        QFETCH(QStringList, messages);
        QFETCH(int, editorRow);
        QFETCH(QString, focus);
        QFETCH(int, tab);
        F fixture(F::Listed);
        addTeacherWithCopies();
        // Before the rename, every table names teacher 001 as 张三.
        QCOMPARE(teacherCopies(), teacherCopiesNaming(u"张三"_s));
        ScriptedDialogs dialogs;
        Form6* form = showActiveForm6();
        QVERIFY(form);
        FlexGrid* grid = form->MSFlexGrid1[0];
        clickCell(grid, 1, 1);
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        replaceEditorText(form, typed);

        for (const Step step : steps)
            perform(form, step);

        // A kept rename reaches every table that holds the teacher's name, not only the teacher
        // list.
        QCOMPARE(teacherCopies(), teacherCopiesNaming(stored));
        QCOMPARE(gridLines(grid).mid(1), (QStringList{u"001\t"_s + stored, u"002\t李四"_s}));
        QCOMPARE(dialogs.texts(), messages);
        QCOMPARE(form->SSTab1->tab(), tab);
        if (editorRow < 0) {
            QVERIFY(form->Text1->isHidden());
        } else {
            QVERIFY(form->Text1->isVisible());
            QCOMPARE(editRow, editorRow);
            // Wherever the editor ends up, it shows the grid cell of its row.
            QCOMPARE(form->Text1->text(), grid->text(editorRow, 1));
            QVERIFY(form->Text1->geometry().contains(grid->mapTo(form->SSTab1, grid->cellRect(editorRow, 1).center())));
        }
        if (!focus.isEmpty()) {
            QVERIFY(QApplication::focusWidget());
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        }
    }

    void refusedEntryKeepsTheEditorHoweverItIsLeft_data()
    {
        QTest::addColumn<Step>("leave");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Every way of leaving the editor is paired with both refusals, one for a duplicate name
        // and one for an empty name.
        const QList<QPair<const char*, Step>> ways{{"Tab", Step::Tab},
                                                   {"Shift+Tab", Step::ShiftTab},
                                                   {"other cell", Step::OtherCell},
                                                   {"button", Step::Refresh},
                                                   {"other tab", Step::OtherTab}};
        for (const auto& [name, leave] : ways) {
            QTest::addRow("%s, name of another", name) << leave << u"李四"_s << u"此字符内容已存在"_s;
            QTest::addRow("%s, empty name", name) << leave << u""_s << u"此处字符个数应在 20和 1 之间"_s;
        }
    }

    void refusedEntryKeepsTheEditorHoweverItIsLeft()
    {
        QFETCH(Step, leave);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showActiveForm6();
        QVERIFY(form);
        FlexGrid* grid = form->MSFlexGrid1[0];
        clickCell(grid, 1, 1);
        // hasFocus can hold only in an active window, which is why showActiveForm6 is used here.
        QVERIFY(form->Text1->hasFocus());
        replaceEditorText(form, typed);

        perform(form, leave);

        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(form->SSTab1->tab(), 0);
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|张三"_s, u"002|李四"_s}));
        QCOMPARE(gridLines(grid).mid(1), (QStringList{u"001\t张三"_s, u"002\t李四"_s}));
        QCOMPARE(editRow, 1);
        QVERIFY(form->Text1->isVisible());
        // A refusal pulls the focus back to the editor even when the user clicked a button or
        // another tab, and the first tab stays current.
        QVERIFY(form->Text1->hasFocus());
        QCOMPARE(form->Text1->text(), typed);
        QVERIFY(form->Text1->geometry().contains(grid->mapTo(form->SSTab1, grid->cellRect(1, 1).center())));

        // Mended, the entry goes in with Enter, which moves down as always.
        dialogs.clear();
        // After the refusal the editor works as normal: a good name saves and Enter moves down.
        typeIntoEditor(form, u"王五"_s);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|王五"_s, u"002|李四"_s}));
        QCOMPARE(editRow, 2);
    }

    void closingRightAfterAnAddIsNeverRefused_data()
    {
        QTest::addColumn<bool>("openEditor");
        QTest::addColumn<QString>("typed"); // typed into the editor before the close
        QTest::addColumn<bool>("processEvents");
        // Every editor state is tried both with the queued events run before the close and
        // without.
        for (const bool process : {false, true}) {
            const char* events = process ? "events processed" : "events pending";
            QTest::addRow("no editor, %s", events) << false << QString() << process;
            QTest::addRow("editor on the new row, %s", events) << true << QString() << process;
            QTest::addRow("editor with a refused entry, %s", events) << true << u"李四"_s << process;
            QTest::addRow("editor with a good entry, %s", events) << true << u"王五"_s << process;
        }
    }

    // The close box (the window's close through its QWindow) right after 新增.
    void closingRightAfterAnAddIsNeverRefused()
    {
        QFETCH(bool, openEditor);
        QFETCH(QString, typed);
        QFETCH(bool, processEvents);
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showActiveForm6();
        QVERIFY(form);
        // 新增 adds teacher 003 with an empty name.
        click(form->Command29);
        QCOMPARE(F::rows(unnamedTeachers), QStringList{u"003"_s});
        if (openEditor) {
            clickCell(form->MSFlexGrid1[0], 3, 1);
            QVERIFY(form->Text1->hasFocus());
            if (!typed.isEmpty())
                replaceEditorText(form, typed);
        }
        // Runs the events posted by the click and the typing, such as focus changes, before the
        // close. The rows without it check the close with those events still queued.
        if (processEvents)
            QCoreApplication::processEvents();
        // The QPointer turns null once the window is deleted. QTRY_VERIFY below waits for that,
        // since the deletion can come after close returns.
        const QPointer<Form6> window(form);
        form->close();
        // The close goes through even with a refused entry in the editor. The unnamed row 003 is
        // deleted, no message is shown, and the named rows are untouched.
        QVERIFY(!forms().isLoaded(formNames::Form6));
        QVERIFY(form->isHidden());
        QVERIFY(F::rows(unnamedTeachers).isEmpty());
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|张三"_s, u"002|李四"_s}));
        QVERIFY(dialogs.shown().isEmpty());
        QTRY_VERIFY(!window);
    }

    void saveWithoutAnEditorAsksForAClick()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        // Command7 saves the course tab's editor. With no cell clicked, it only tells the user to
        // click one first.
        click(form->Command7);
        QCOMPARE(dialogs.texts(), QStringList{u"表格中单击，输入内容后保存"_s});
    }

    void slotIdsAreRefusedAndPeriodChoicesOpenTheirBox()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(6);
        FlexGrid* days = form->MSFlexGrid1[6];
        // The day id column refuses editing, yet the click still chooses the row: editRow and
        // selectedDayId follow it.
        clickCell(days, 2, 0);
        QCOMPARE(dialogs.texts(), QStringList{u"星期总数固定，星期编号不可编辑"_s});
        QVERIFY(form->Text1->isHidden());
        QCOMPARE(editRow, 2);
        QCOMPARE(form->selectedDayId(), days->text(2, 0));

        dialogs.clear();
        form->SSTab1->setTab(7);
        FlexGrid* periods = form->MSFlexGrid1[7];
        clickCell(periods, 1, 0);
        QCOMPARE(dialogs.texts(), QStringList{u"节次总数固定，节次编号不可编辑"_s});
        QCOMPARE(form->selectedPeriodId(), periods->text(1, 0));

        // The first period's columns are set to '否' and empty, then 刷新 reloads the grid so the
        // choice boxes can be checked against those values.
        F::exec(u"update bn set g = '否', ap = '' where id = ?"_s, {periods->text(1, 0)});
        click(form->Command4); // 刷新
        clickCell(periods, 1, 2);
        QVERIFY(form->Combo1->isVisible());
        QCOMPARE(form->Combo1->text(), u"否"_s);
        QVERIFY(form->Text1->isHidden());
        clickCell(periods, 1, 3);
        QVERIFY(form->Combo1->isHidden());
        QVERIFY(form->Combo2->isVisible());
        // An empty ap value matches none of the three choices, so Combo2 has no item selected.
        QCOMPARE(form->Combo2->listIndex(), -1);
        // After the clear, only the period id message has been shown; opening the choice boxes
        // shows none.
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void closingRemovesTheUnnamedRowsButTheMenuLeavesThem()
    {
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        click(form->Command29);
        QCOMPARE(F::rows(unnamedTeachers), QStringList{u"003"_s});
        QCOMPARE(gridLines(form->MSFlexGrid1[0]).last(), u"003\t"_s);
        form->SSTab1->setTab(5);
        click(form->Command13);
        // 新增 on the places tab adds place 002 with an empty name, next to the existing 001.
        QCOMPARE(F::rows(u"select id from rm where rm = ''"_s), QStringList{u"002"_s});

        // The menu button shows Form4 and keeps Form6 loaded, and the unnamed rows stay.
        click(form->Command23); // 菜单
        QVERIFY(forms().find(formNames::Form4)->isVisible());
        QVERIFY(forms().isLoaded(formNames::Form6));
        QCOMPARE(F::rows(unnamedTeachers), QStringList{u"003"_s});

        const QStringList daysBefore = F::rows(u"select * from an order by id"_s);
        // Unloading deletes the unnamed rows in both tn and rm, but leaves the named teachers and
        // the days table unchanged.
        QVERIFY(forms().unload(formNames::Form6));
        QVERIFY(F::rows(unnamedTeachers).isEmpty());
        QVERIFY(F::rows(u"select id from rm where rm = ''"_s).isEmpty());
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|张三"_s, u"002|李四"_s}));
        QCOMPARE(F::rows(u"select * from an order by id"_s), daysBefore);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void deleteAsksAboutTheChosenRow_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("left");
        QTest::newRow("yes") << true << QStringList{u"002|李四"_s};
        QTest::newRow("no") << false << QStringList{u"001|张三"_s, u"002|李四"_s};
    }

    void deleteAsksAboutTheChosenRow()
    {
        QFETCH(bool, yes);
        QFETCH(QStringList, left);
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        clickCell(form->MSFlexGrid1[0], 1, 1);
        // The scripted answer is the one given to the confirmation that Command2 asks.
        dialogs.answer(yes);
        click(form->Command2);
        QCOMPARE(dialogs.texts(), QStringList{u"确认删除 张三  的教师吗?"_s});
        // The confirmation is a critical-kind box that names the chosen teacher.
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Critical});
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), left);
        QCOMPARE(gridLines(form->MSFlexGrid1[0]).mid(1), QStringList(left).replaceInStrings(u"|"_s, u"\t"_s));
        // Whether the answer is yes or no, the chosen row is reset to 0 and the editor is hidden.
        QCOMPARE(editRow, 0);
        QVERIFY(form->Text1->isHidden());
    }

    void chosenRowSurvivesRefreshAndHeaderClicksButNotATabChange()
    {
        F fixture(F::Listed);
        addSomeEntries();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        clickCell(form->MSFlexGrid1[0], 2, 1);
        // A header click hides the editor but keeps row 2 chosen, and 刷新 keeps it too, so the
        // delete below asks about 李四.
        clickCell(form->MSFlexGrid1[0], 0, 1);
        QVERIFY(form->Text1->isHidden());
        QCOMPARE(editRow, 2);
        clickCell(form->MSFlexGrid1[0], 2, 1);
        click(form->Command4); // 刷新
        QVERIFY(form->Text1->isHidden());
        QCOMPARE(editRow, 2);
        dialogs.answer(false);
        click(form->Command2);
        QCOMPARE(dialogs.texts(), QStringList{u"确认删除 李四  的教师吗?"_s});

        dialogs.clear();
        clickCell(form->MSFlexGrid1[0], 1, 1);
        // Changing the tab and coming back clears the choice. Delete then asks the user to choose
        // a teacher and deletes nothing.
        form->SSTab1->setTab(1);
        form->SSTab1->setTab(0);
        QVERIFY(form->Text1->isHidden());
        QCOMPARE(editRow, 0);
        click(form->Command2);
        QCOMPARE(dialogs.texts(), QStringList{u"选中教师"_s});
        QCOMPARE(F::rows(u"select count(*) from tn"_s), QStringList{u"2"_s});
    }

    void helpOpensTheDocumentOfTheProgramFolder()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        QStringList opened;
        bool opens = true;
        // The opener records each path and returns opens. It captures by reference, so setting
        // opens to false later changes its answer.
        setHelpDocumentOpener([&](const QString& path) {
            opened << path;
            return opens;
        });
        Form6* form = showForm<Form6>(formNames::Form6);
        click(form->Command6);
        // With no help file in the program folder, the opener is never called and the user is told
        // the file is missing.
        QCOMPARE(dialogs.texts(), QStringList{u"找不到帮助文档：程序文件夹中没有“教师输入.doc”。"_s});
        QVERIFY(opened.isEmpty());

        dialogs.clear();
        const QString document = programFile(u"教师输入.doc"_s);
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // These bytes only make the file exist; the opener here records the path and never reads
        // them.
        file.write("{\\rtf1 help}");
        file.close();
        click(form->Command6);
        QCOMPARE(opened, QStringList{document});
        QVERIFY(dialogs.shown().isEmpty());

        opens = false;
        click(form->Command6);
        // When the opener reports failure, the user is told that no program can open the file.
        QCOMPARE(dialogs.texts(), QStringList{u"无法打开帮助文档“教师输入.doc”：电脑上没有能打开它的程序。"_s});
    }

    void importFromAnotherTimetableOpensItsWindow()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        // 现有导入 opens Form2 alongside, while Form6 stays loaded and no message is shown.
        click(form->Command24);
        QVERIFY(forms().isLoaded(formNames::Form2));
        QVERIFY(forms().find(formNames::Form2)->isVisible());
        QVERIFY(forms().isLoaded(formNames::Form6));
        QVERIFY(dialogs.shown().isEmpty());
    }
};

// The moc include below is needed because TestForm6 declares Q_OBJECT in this .cpp file.
TEST_RUNNER(TestForm6)
#include "tst_form6.moc"
