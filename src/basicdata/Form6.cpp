/*
 * Nine tabs each hold one basic list in a grid, laid out and filled from gridFills. A click on a
 * cell records the shared edit state (editGridIndex, editRow, editCol) and opens a floating editor
 * over that cell. The editor is Text1, or Combo1/Combo2 on columns 2 and 3 of the periods grid.
 * Enter, Tab or a save button saves through saveListCell and moves the editor one row down.
 * Leaving the editor by focus, a tab change or a grid click saves through saveEntryOnLeave, which
 * can refuse and keep the editor open. Add, delete, import, export and day/period moves call list
 * helpers and then read the affected grid again.
 */
#include "Form6.h"
#include "editorstate.h"
#include "nameimport.h"
#include "slotmoves.h"

#include "common/grids.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/events.h"
#include "platform/guard.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/textcompare.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTabBar>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace {
// One grid column: the query field it shows, its title row text and its width as passed to
// fillGridFromQuery.
struct GridColumn {
    const char16_t* field;
    const char16_t* title;
    int width;
};

// One tab: its caption, the query that fills its grid and how many of the four columns it uses.
struct GridFill {
    const char16_t* caption;
    const char16_t* query;
    std::array<GridColumn, 4> columns; // the first columnCount are used
    int columnCount;
};

// An entry's position is its tab and grid index. Handlers reach a list's grid as
// MSFlexGrid1[int(list)], so this order has to follow BasicList's values. Places use three columns
// and periods four; the rest use two.
const std::array<GridFill, 9> gridFills{{
    {u" 教师", u"select *  from tn order by id", {{{u"id", u"教师编号", 1000}, {u"tn", u"教师姓名", 1200}}}, 2},
    {u" 课程", u"select *  from kn order by id", {{{u"id", u"科目编号", 1000}, {u"kn", u"科目名称", 2400}}}, 2},
    {u" 班级", u"select * from cn order by id", {{{u"id", u"班级编号", 1000}, {u"cn", u"班级名称", 2400}}}, 2},
    {u" 年级", u"select *  from gn order by id", {{{u"id", u"年级编号", 1000}, {u"gn", u"年级名称", 1800}}}, 2},
    {u" 教研组", u"select *  from jn order by id", {{{u"id", u"教研组编号", 1000}, {u"jn", u"教研组名称", 1800}}}, 2},
    {u"公共课地点", u"select * from rm order by id",
     {{{u"id", u"地点编号", 1000}, {u"rm", u"地点名称", 2400}, {u"bs", u"班级容量", 1200}}}, 3},
    {u"星期", u"select * from an order by id", {{{u"id", u"星期编号", 1000}, {u"an", u"星期名称", 1800}}}, 2},
    {u"节次", u"select * from bn order by id",
     {{{u"id", u"节次编号", 1000}, {u"bn", u"节次名称", 1800}, {u"g", u"公共活动(如课间操等)", 1200},
       {u"ap", u"上下午", 1800}}},
     4},
    {u"集体活动或个人事由", u"select *  from jt order by id",
     {{{u"id", u"编号", 1000}, {u"jt", u"活动名称(或个人事由)", 3000}}}, 2},
}};

// Grid indexes of the two slot lists. Their id column cannot be edited, and they alone have
// up/down buttons.
constexpr int periodsGrid = int(BasicList::Periods);
constexpr int daysGrid = int(BasicList::Days);
// The editor's background, RGB 255, 192, 128.
constexpr int editorColour = 255 + 192 * 256 + 128 * 65536;
// The editor sits 45 twips inside the cell's top-left corner and is 15
// twips narrower (and lower) than the cell.
constexpr int editorInset = 45;
constexpr int editorShrink = 15;

// Takes the press of a button that moved the focus out of an editor whose
// entry was then refused: never down, the button ignores the release too and
// does nothing, and the editor keeps its entry. The press follows the focus
// move at once, so the filter goes with it.
class PressSwallower : public QObject {
public:
    // The filter is parented to the button, so it goes away with the button if it is never used.
    explicit PressSwallower(QAbstractButton* button) : QObject(button) { button->installEventFilter(this); }

protected:
    // Only presses and double-clicks are eaten; every other event passes through. The first one
    // eaten schedules the filter's deletion, so presses reach the button again once the event loop
    // has run.
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonDblClick)
            return false;
        deleteLater();
        return true;
    }
};

// Slot n starts n × 900 twips from the left and is 825 wide, leaving a 75-twip gap. Slot 3, for
// example, starts at 2700.
QPushButton* tabButton(QFrame* frame, int slot, const QString& name, const QString& caption)
{
    return button(frame, name, caption, slot * 900, 0, 825, 375);
}

} // namespace

Form6::Form6() : Form(formNames::Form6)
{
    setWindowTitle(u"排课设置"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 50, 20, 7695, 7335);
    // Narrow tabs, so that the nine captions fit in one row.
    SSTab1->tabBar()->setStyleSheet(u"QTabBar::tab { padding: 3px 4px; margin-right: 1px; border: 1px solid #a0a0a0;"
                                     " border-bottom: none; background: #e6e6e6; }"
                                     " QTabBar::tab:selected { background: white; }"_s);
    std::array<QWidget*, 9> tabs{};
    for (int i = 0; i < 9; ++i) {
        tabs[i] = SSTab1->addPage(QString::fromUtf16(gridFills[i].caption));
        tabs[i]->setObjectName(u"SSTab1.page"_s + QString::number(i));
        FlexGrid* grid = MSFlexGrid1.add(i, tabs[i]);
        // Each grid starts with only its title row. Elsewhere, rows() == 1 is read as an empty
        // list.
        grid->setRows(1);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
    }
    // The periods' title row is two lines high (fillGrid): a title wider
    // than its column breaks onto the second.
    MSFlexGrid1[periodsGrid]->setFixedRowsWordWrap(true);

    Frame4 = plainFrame(tabs[0], u"Frame4"_s);
    Command29 = tabButton(Frame4, 0, u"Command29"_s, u"新增"_s);
    // The teachers tab has the extra 现有导入 button at slot 2, which pushes 导出 to slot 3 and delete
    // and save to slots 4 and 5. Index 0 of Command5 and Command3 belongs to the teachers.
    Command5.add(0, Frame4, u"excel导入"_s)->setGeometry(twipsRect(900, 0, 825, 375));
    Command24 = tabButton(Frame4, 2, u"Command24"_s, u"现有导入"_s);
    Command3.add(0, Frame4, u"导出"_s)->setGeometry(twipsRect(3 * 900, 0, 825, 375));
    Command2 = tabButton(Frame4, 4, u"Command2"_s, u"删除"_s);
    Command1 = tabButton(Frame4, 5, u"Command1"_s, u"保存"_s);

    // The five free lists after the teachers share one row of buttons:
    // 新增, excel导入, 删除, 保存, 导出.
    struct FreeTab {
        QFrame*& frame;
        const char16_t* frameName;
        QPushButton*& add;
        const char16_t* addName;
        QPushButton*& remove;
        const char16_t* removeName;
        QPushButton*& save;
        const char16_t* saveName;
    };
    const FreeTab freeTabs[] = {
        {Frame1, u"Frame1", Command30, u"Command30", Command8, u"Command8", Command7, u"Command7"},
        {Frame2, u"Frame2", Command31, u"Command31", Command11, u"Command11", Command14, u"Command14"},
        {Frame3, u"Frame3", Command32, u"Command32", Command15, u"Command15", Command18, u"Command18"},
        {Frame5, u"Frame5", Command33, u"Command33", Command22, u"Command22", Command19, u"Command19"},
        {Frame8, u"Frame8", Command13, u"Command13", Command17, u"Command17", Command10, u"Command10"},
        {Frame7, u"Frame7", Command39, u"Command39", Command41, u"Command41", Command37, u"Command37"},
    };
    // The tab of each FreeTab entry. Command5 takes k + 1, matching the position of the same list
    // in Command5_Click's importLists (1 subjects … 6 activities). Command3 takes the tab number,
    // so its export copies the grid of its own tab.
    const int freeTabIndex[] = {1, 2, 3, 4, 5, 8};
    for (int k = 0; k < 6; ++k) {
        const FreeTab& t = freeTabs[k];
        const int tab = freeTabIndex[k];
        t.frame = plainFrame(tabs[tab], QString::fromUtf16(t.frameName));
        t.add = tabButton(t.frame, 0, QString::fromUtf16(t.addName), u"新增"_s);
        Command5.add(k + 1, t.frame, u"excel导入"_s)->setGeometry(twipsRect(900, 0, 825, 375));
        t.remove = tabButton(t.frame, 2, QString::fromUtf16(t.removeName), u"删除"_s);
        t.save = tabButton(t.frame, 3, QString::fromUtf16(t.saveName), u"保存"_s);
        Command3.add(tab, t.frame, u"导出"_s)->setGeometry(twipsRect(4 * 900, 0, 825, 375));
    }

    // Days and periods have a fixed count, so their frames carry delete, save, down and up but no
    // add.
    Frame10 = plainFrame(tabs[daysGrid], u"Frame10"_s);
    Command16 = tabButton(Frame10, 0, u"Command16"_s, u"删除"_s);
    Command26 = tabButton(Frame10, 1, u"Command26"_s, u"保存"_s);
    Command20 = tabButton(Frame10, 2, u"Command20"_s, u"下移"_s);
    Command21 = tabButton(Frame10, 3, u"Command21"_s, u"上移"_s);

    Frame9 = plainFrame(tabs[periodsGrid], u"Frame9"_s);
    Command28 = tabButton(Frame9, 0, u"Command28"_s, u"删除"_s);
    Command35 = tabButton(Frame9, 1, u"Command35"_s, u"保存"_s);
    Command9 = tabButton(Frame9, 2, u"Command9"_s, u"下移"_s);
    Command12 = tabButton(Frame9, 3, u"Command12"_s, u"上移"_s);

    // The hints of the days and periods take two lines: their grids end a
    // line higher to leave room for them.
    const auto raisedBy = [](int tab) { return tab == daysGrid || tab == periodsGrid ? 240 : 0; };
    // The order must be the tab order: Frame10 is the days frame and Frame9 the periods frame. For
    // days, the frame moves up to 6380 and the grid shrinks to 5960, so the grid still ends just
    // above the frame.
    const std::array<QFrame*, 9> frames{Frame4, Frame1, Frame2, Frame3, Frame5, Frame8, Frame10, Frame9, Frame7};
    for (int i = 0; i < 9; ++i) {
        placeOnTab(frames[i], 75, 6620 - raisedBy(i), 7500, 375);
        placeOnTab(MSFlexGrid1[i], 75, 405, 7500, 6200 - raisedBy(i));
    }

    const struct {
        int index;
        int tab;
        const char16_t* text;
    } hints[] = {
        {5, 0, u"1:新增 2:表格单击,输入内容后回车保存(更改亦如此) 3:输入框右击可复制或粘贴 "},
        {2, 1, u"科目顺序最好是:班主任,班会,语文…"},
        {0, daysGrid, u"1：鼠标点在第二列为选择 2：上移或下移后可插入星期 "},
        {1, periodsGrid, u"1：鼠标点在第二列为选择 2：上移或下移后可插入节次 3:用1～2表示连上课,中间不用短横线-"},
    };
    for (const auto& hint : hints) {
        QLabel* label = Label1.add(hint.index, tabs[hint.tab], QString::fromUtf16(hint.text));
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        setForeColour(label, colours::blue);
        // A raised hint starts 240 higher and is 240 taller: the days hint runs from 6780 to 7320,
        // the same bottom as the one-line hints.
        placeOnTab(label, 75, 7020 - raisedBy(hint.tab), 7500, 300 + raisedBy(hint.tab));
    }

    // The editors float over whichever grid is edited, so they belong to the
    // tab control itself rather than to one of its pages.
    Text1 = newControl<QLineEdit>(SSTab1, u"Text1"_s);
    Text1->setFrame(false);
    // A line edit paints its field in the base colour.
    QPalette editorPalette = Text1->palette();
    editorPalette.setColor(QPalette::Base, colourFromNumber(editorColour));
    Text1->setPalette(editorPalette);
    Combo1 = newControl<ComboBox>(SSTab1, u"Combo1"_s);
    // The periods' column 2 (whether the period is a common activity) is chosen here as 是 or 否.
    Combo1->addItems({u"是"_s, u"否"_s});
    Combo2 = newControl<ComboBox>(SSTab1, u"Combo2"_s);
    // The periods' column 3, the half of the day.
    Combo2->addItems({u"上午"_s, u"下午"_s, u"晚上"_s});
    MSFlexGrid2 = newControl<FlexGrid>(tabs[0], u"MSFlexGrid2"_s);
    placeOnTab(MSFlexGrid2, 75, 405, 2000, 1000);

    Command23 = newControl<QPushButton>(this, u"Command23"_s, u"菜单"_s);
    place(Command23, 2955, 7425, 825, 375);
    Command6 = newControl<QPushButton>(this, u"Command6"_s, u"帮助"_s);
    place(Command6, 3795, 7425, 825, 375);
    Command4 = newControl<QPushButton>(this, u"Command4"_s, u"刷新"_s);
    place(Command4, 4635, 7425, 825, 375);

    setClientSizeTwips(7770, 7890);
    centreOnScreen();

    onEvent(SSTab1, &TabControl::Click, this, &Form6::SSTab1_Click);
    // Each lambda captures its array index, so one handler serves every grid or button of the
    // array.
    for (const auto& [i, grid] : MSFlexGrid1)
        onEvent(grid, &FlexGrid::Click, this, [this, i] { MSFlexGrid1_Click(i); });
    onKeyPress(Text1, this, &Form6::Text1_KeyPress);
    onKeyDown(Text1, this, &Form6::Text1_KeyDown);
    onLostFocus(Text1, this, &Form6::Text1_LostFocus);
    onEvent(Command4, &QPushButton::clicked, this, &Form6::Command4_Click);
    onEvent(Command23, &QPushButton::clicked, this, &Form6::Command23_Click);
    onEvent(Command24, &QPushButton::clicked, this, &Form6::Command24_Click);
    onEvent(Command6, &QPushButton::clicked, this, &Form6::Command6_Click);
    for (const auto& [i, button] : Command3)
        onEvent(button, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    for (const auto& [i, button] : Command5)
        onEvent(button, &QPushButton::clicked, this, [this, i] { Command5_Click(i); });
    onEvent(Command21, &QPushButton::clicked, this, &Form6::Command21_Click);
    onEvent(Command20, &QPushButton::clicked, this, &Form6::Command20_Click);
    onEvent(Command12, &QPushButton::clicked, this, &Form6::Command12_Click);
    onEvent(Command9, &QPushButton::clicked, this, &Form6::Command9_Click);
    onEvent(Combo1, &ComboBox::Click, this, &Form6::Combo1_Click);
    onEvent(Combo2, &ComboBox::Click, this, &Form6::Combo2_Click);

    onEvent(Command1, &QPushButton::clicked, this, &Form6::Command1_Click);
    onEvent(Command7, &QPushButton::clicked, this, &Form6::Command7_Click);
    onEvent(Command14, &QPushButton::clicked, this, &Form6::Command14_Click);
    onEvent(Command18, &QPushButton::clicked, this, &Form6::Command18_Click);
    onEvent(Command19, &QPushButton::clicked, this, &Form6::Command19_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form6::Command10_Click);
    onEvent(Command26, &QPushButton::clicked, this, &Form6::Command26_Click);
    onEvent(Command35, &QPushButton::clicked, this, &Form6::Command35_Click);
    onEvent(Command37, &QPushButton::clicked, this, &Form6::Command37_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form6::Command2_Click);
    onEvent(Command8, &QPushButton::clicked, this, &Form6::Command8_Click);
    onEvent(Command11, &QPushButton::clicked, this, &Form6::Command11_Click);
    onEvent(Command15, &QPushButton::clicked, this, &Form6::Command15_Click);
    onEvent(Command22, &QPushButton::clicked, this, &Form6::Command22_Click);
    onEvent(Command17, &QPushButton::clicked, this, &Form6::Command17_Click);
    onEvent(Command16, &QPushButton::clicked, this, &Form6::Command16_Click);
    onEvent(Command28, &QPushButton::clicked, this, &Form6::Command28_Click);
    onEvent(Command41, &QPushButton::clicked, this, &Form6::Command41_Click);
    onEvent(Command29, &QPushButton::clicked, this, &Form6::Command29_Click);
    onEvent(Command30, &QPushButton::clicked, this, &Form6::Command30_Click);
    onEvent(Command31, &QPushButton::clicked, this, &Form6::Command31_Click);
    onEvent(Command32, &QPushButton::clicked, this, &Form6::Command32_Click);
    onEvent(Command33, &QPushButton::clicked, this, &Form6::Command33_Click);
    onEvent(Command13, &QPushButton::clicked, this, &Form6::Command13_Click);
    onEvent(Command39, &QPushButton::clicked, this, &Form6::Command39_Click);
}

void Form6::placeOnTab(QWidget* control, double left, double top, double width, double height) const
{
    // Positions within a tab count from the top of the tab control, strip
    // included; a page begins below the strip.
    const double strip = pixelsToTwipsY(SSTab1->tabBar()->sizeHint().height());
    place(control, left, top - strip, width, height);
}

void Form6::Form_Load()
{
    // Cleared before the grids are filled, so no row or grid from an earlier opening is still
    // taken as selected.
    clearEditorState();
    fillGrids();
    MSFlexGrid2->hide();
    hideEditors();
}

void Form6::Form_Unload()
{
    // Rows whose name column is empty, such as added and never named, are deleted on close. Lists
    // marked isSlot keep theirs.
    for (const BasicListInfo& info : basicLists())
        if (!info.isSlot)
            deleteRowsWhereField(QString::fromLatin1(info.table), QString::fromLatin1(info.nameColumn), QString());
}

void Form6::fillGrid(int index)
{
    const GridFill& fill = gridFills[index];
    // Six triples are always passed; the slots beyond columnCount stay empty.
    QString fields[6], titles[6];
    QVariant widths[6];
    for (int c = 0; c < fill.columnCount; ++c) {
        fields[c] = QString::fromUtf16(fill.columns[c].field);
        titles[c] = QString::fromUtf16(fill.columns[c].title);
        widths[c] = fill.columns[c].width;
    }
    // The periods grid passes 400 where the others pass 300, to go with its title row that wraps
    // onto two lines.
    fillGridFromQuery(MSFlexGrid1[index], QString::fromUtf16(fill.query), fill.columnCount, FlexGrid::AlignLeftCenter,
                      index == periodsGrid ? 400 : 300, 300, fields[0], titles[0], widths[0], fields[1], titles[1],
                      widths[1], fields[2], titles[2], widths[2], fields[3], titles[3], widths[3], fields[4],
                      titles[4], widths[4], fields[5], titles[5], widths[5]);
}

void Form6::fillGrids()
{
    for (int i = 0; i < 9; ++i)
        fillGrid(i);
}

void Form6::hideEditors()
{
    Text1->hide();
    Combo1->hide();
    Combo2->hide();
}

FlexGrid* Form6::editedGrid() const
{
    bool ok = false;
    // editGridIndex is kept as text: a value that does not parse as a number gives nullptr.
    const int index = editGridIndex.toInt(&ok);
    return ok ? MSFlexGrid1[index] : nullptr;
}

void Form6::SSTab1_Click()
{
    // Set while this handler itself switches back to the edited tab, so the Click that switch
    // fires returns at once instead of saving a second time. QScopedValueRollback clears the flag
    // when the block ends.
    if (returningToEditedTab_)
        return;
    // The tab strip takes no focus: the editor's entry is saved here. Refused,
    // the edited grid's tab comes back with the editor open on its cell.
    if (!saveEntryOnLeave()) {
        bool ok = false;
        const int tab = editGridIndex.toInt(&ok);
        if (ok && SSTab1->tab() != tab) {
            const QScopedValueRollback returning(returningToEditedTab_, true);
            SSTab1->setTab(tab);
        }
        Text1->setFocus();
        return;
    }
    hideEditors();
    // With no selected row, the delete and save buttons of the new tab ask for a click first.
    editRow = 0;
}

void Form6::Command4_Click()
{
    // Editors are hidden without saving, so any unsaved entry is dropped.
    fillGrids();
    MSFlexGrid2->hide();
    hideEditors();
}

void Form6::Command23_Click()
{
    forms().show(formNames::Form4, WindowShow::Normal);
}

void Form6::Command24_Click()
{
    forms().show(formNames::Form2, WindowShow::Normal);
}

void Form6::Command6_Click()
{
    showHelpDocument(u"教师输入.doc"_s);
}

void Form6::Command3_Click(int index)
{
    // The index is the tab number, as the constructor gives it to each 导出 button.
    copyGridToClipboard(MSFlexGrid1[index]);
}

void Form6::MSFlexGrid1_Click(int index)
{
    // The entry of the editor is saved first; refused, the editor stays on its cell.
    if (!saveEntryOnLeave())
        return;
    hideEditors();
    FlexGrid* grid = MSFlexGrid1[index];
    const int row = grid->mouseRow();
    // Clicks on the title row or on an empty list leave the editors closed and the selection as it
    // was.
    if (grid->rows() == 1 || row <= 0)
        return;
    editCol = qint16(grid->mouseCol());
    editRow = qint16(row);
    editGridIndex = QString::number(index);
    // A click on any column of a day or period row selects that row for the up/down buttons, even
    // column 0, whose editor is then refused.
    if (index == periodsGrid)
        selectedPeriodId_ = grid->text(row, 0);
    else if (index == daysGrid)
        selectedDayId_ = grid->text(row, 0);
    openGridCellEditor(grid, editRow, editCol);
}

void Form6::openGridCellEditor(FlexGrid* grid, int row, int col)
{
    // Only Text1 is hidden here; the combo boxes have already been hidden by MSFlexGrid1_Click.
    if (grid->rows() == 1 || row == 0 || col < 0) {
        Text1->hide();
        return;
    }
    const bool periods = grid == MSFlexGrid1[periodsGrid];
    if (grid == MSFlexGrid1[daysGrid] && col == 0) {
        dialogs().inform(u"星期总数固定，星期编号不可编辑"_s);
        return;
    }
    if (periods && col == 0) {
        dialogs().inform(u"节次总数固定，节次编号不可编辑"_s);
        return;
    }
    const QRect cell = grid->cellRect(row, col);
    // The editors are children of SSTab1, so the cell corner is mapped into its coordinates. At 15
    // twips a pixel, the 45-twip inset is 3 pixels and the 15-twip shrink is 1.
    const QPoint corner = grid->mapTo(SSTab1, cell.topLeft())
        + QPoint(twipsToPixelsX(editorInset), twipsToPixelsY(editorInset));
    const int width = cell.width() - twipsToPixelsX(editorShrink);
    if (periods && (col == 2 || col == 3)) {
        // A choice box shows the cell's text; only a pick writes (the
        // periods' nature and half day).
        ComboBox* box = col == 2 ? Combo1 : Combo2;
        box->move(corner);
        box->resize(width, box->sizeHint().height());
        box->setText(grid->text(row, col));
        box->show();
        box->raise();
        box->setFocus();
        return;
    }
    Text1->setGeometry(QRect(corner, QSize(width, cell.height() - twipsToPixelsY(editorShrink))));
    Text1->setText(grid->text(row, col));
    Text1->setCursorPosition(int(Text1->text().size()));
    Text1->show();
    Text1->raise();
    Text1->setFocus();
    // Read after the text is set, so saveEntryOnLeave sees the entry as unchanged until the user
    // types.
    editOldText = grid->text(row, col);
    editPrevRow = qint16(row);
}

void Form6::Text1_KeyPress(int& keyAscii)
{
    // 13 is the carriage return of Enter. Setting it to 0 keeps the line edit from handling it as
    // well.
    if (keyAscii != 13)
        return;
    keyAscii = 0;
    saveEditedGrid();
}

void Form6::Text1_KeyDown(int& key, int shift)
{
    if (key == Qt::Key_Escape) {
        key = 0;
        cancelCellEdit();
    } else if (key == Qt::Key_Tab && shift == 0) {
        // Taken before it moves the focus: the editor reopens one row down
        // (or stays, refused), where typing goes on.
        key = 0;
        saveEditedGrid();
    }
}

void Form6::saveEditedGrid()
{
    bool ok = false;
    const int index = editGridIndex.toInt(&ok);
    if (ok && index >= 0 && index < 9)
        saveCell(BasicList(index));
}

void Form6::cancelCellEdit()
{
    // Restored first, so any leave that fires as the focus moves finds the entry unchanged.
    Text1->setText(editOldText);
    // The focus goes to the grid before the editor hides, so that it lands
    // nowhere else; the editor's leave then has nothing to save.
    if (FlexGrid* grid = editedGrid())
        grid->setFocus(Qt::OtherFocusReason);
    Text1->hide();
}

void Form6::Text1_LostFocus()
{
    // focusWidget is already the widget taking the focus. mouseButtons tells whether a press
    // caused the move.
    QWidget* target = QApplication::focusWidget();
    const bool pressed = QApplication::mouseButtons() != Qt::NoButton;
    // A press on a save button saves the entry with the button's click, as
    // Enter does; a press on a grid saves it with the grid's click. Any other
    // leave (Shift+Tab onto a save button too) saves it here.
    if (savingOnLeave_ || (pressed && (isSaveButton(target) || isListGrid(target))))
        return;
    const bool refused = !saveEntryOnLeave();
    // Only a refused save whose focus went to a button by mouse press eats that press; a keyboard
    // move leaves the button alone.
    if (auto* button = qobject_cast<QAbstractButton*>(target); refused && button && pressed)
        new PressSwallower(button);
}

bool Form6::isSaveButton(const QWidget* widget) const
{
    // One save button for each of the nine tabs.
    const std::array<const QWidget*, 9> saves{Command1,  Command7,  Command14, Command18, Command19,
                                              Command10, Command26, Command35, Command37};
    return widget && std::find(saves.begin(), saves.end(), widget) != saves.end();
}

bool Form6::isListGrid(const QWidget* widget) const
{
    for (const auto& [i, grid] : MSFlexGrid1)
        if (grid == widget)
            return true;
    return false;
}

bool Form6::saveEntryOnLeave()
{
    // The editor hidden (by the window's own steps, or with the window) has
    // nothing to save; neither has one left as it opened.
    if (savingOnLeave_ || !Text1->isVisible() || Text1->text() == editOldText)
        return true;
    FlexGrid* grid = editedGrid();
    // A row that has vanished since the click, after a refill for example, is given up without
    // saving.
    if (!grid || editRow <= 0 || editRow >= grid->rows())
        return true;
    // Kept set while the save runs, so the focus moves caused by the message box re-enter here or
    // in Text1_LostFocus and return at once. The scope guard clears it on every return.
    savingOnLeave_ = true;
    const auto done = qScopeGuard([this] { savingOnLeave_ = false; });
    const QString key = grid->text(editRow, 0);
    const SaveResult result =
        saveListCell(BasicList(editGridIndex.toInt()), ListField(editCol), key, Text1->text());
    if (result.kind == SaveResult::Refused) {
        dialogs().inform(result.message);
        Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The grid, the editor and editOldText all take the saved form of the entry. A second leave
    // then finds nothing changed, and unlike saveCell the editor does not move down.
    grid->setText(editRow, editCol, result.text);
    Text1->setText(result.text);
    editOldText = result.text;
    return true;
}

void Form6::Command1_Click()
{
    saveCell(BasicList::Teachers);
}

void Form6::Command7_Click()
{
    saveCell(BasicList::Subjects);
}

void Form6::Command14_Click()
{
    saveCell(BasicList::Classes);
}

void Form6::Command18_Click()
{
    saveCell(BasicList::Grades);
}

void Form6::Command19_Click()
{
    saveCell(BasicList::Groups);
}

void Form6::Command10_Click()
{
    saveCell(BasicList::Places);
}

void Form6::Command26_Click()
{
    saveCell(BasicList::Days);
}

void Form6::Command35_Click()
{
    saveCell(BasicList::Periods);
}

void Form6::Command37_Click()
{
    saveCell(BasicList::Activities);
}

void Form6::Command2_Click()
{
    deleteEntry(BasicList::Teachers);
}

void Form6::Command8_Click()
{
    deleteEntry(BasicList::Subjects);
}

void Form6::Command11_Click()
{
    deleteEntry(BasicList::Classes);
}

void Form6::Command15_Click()
{
    deleteEntry(BasicList::Grades);
}

void Form6::Command22_Click()
{
    deleteEntry(BasicList::Groups);
}

void Form6::Command17_Click()
{
    deleteEntry(BasicList::Places);
}

void Form6::Command16_Click()
{
    deleteEntry(BasicList::Days);
}

void Form6::Command28_Click()
{
    deleteEntry(BasicList::Periods);
}

void Form6::Command41_Click()
{
    deleteEntry(BasicList::Activities);
}

void Form6::Command29_Click()
{
    addEntry(BasicList::Teachers);
}

void Form6::Command30_Click()
{
    addEntry(BasicList::Subjects);
}

void Form6::Command31_Click()
{
    addEntry(BasicList::Classes);
}

void Form6::Command32_Click()
{
    addEntry(BasicList::Grades);
}

void Form6::Command33_Click()
{
    addEntry(BasicList::Groups);
}

void Form6::Command13_Click()
{
    addEntry(BasicList::Places);
}

void Form6::Command39_Click()
{
    addEntry(BasicList::Activities);
}

void Form6::saveCell(BasicList list)
{
    if (Text1->isHidden()) {
        dialogs().inform(u"表格中单击，输入内容后保存"_s);
        return;
    }
    FlexGrid* grid = MSFlexGrid1[int(list)];
    // The grid is the button's list, while the row is the last one clicked. A row outside this
    // grid does nothing.
    if (editRow <= 0 || editRow >= grid->rows())
        return;
    const QString key = grid->text(editRow, 0);
    const SaveResult result = saveListCell(list, ListField(editCol), key, Text1->text());
    if (result.kind == SaveResult::Refused) {
        dialogs().inform(result.message);
        // Refused, the editor keeps its entry and the focus so the user can correct it.
        Text1->setFocus();
        return;
    }
    commitCellEditAndMoveDown(result.text);
}

void Form6::commitCellEditAndMoveDown(const QString& text)
{
    FlexGrid* grid = editedGrid();
    if (!grid)
        return;
    grid->setText(editRow, editCol, text);
    const int lastRow = grid->rows() - 1;
    // With a title row and four entries, lastRow is 4: an edit on row 3 moves to 4, while one on
    // row 4 gives the message and reopens the editor on row 4.
    if (editRow == lastRow)
        dialogs().inform(u"已到表格最后一行。"_s);
    if (editRow < lastRow)
        ++editRow;
    scrollRowIntoView(grid, editRow, editPrevRow);
    openGridCellEditor(grid, editRow, editCol);
}

void Form6::scrollRowIntoView(FlexGrid* grid, int row, int previousRow)
{
    if (grid->rowIsVisible(row))
        return;
    // One row towards it; setTopRow keeps the top row below the largest one.
    grid->setTopRow(std::max(1, grid->topRow() + (row > previousRow ? 1 : -1)));
}

void Form6::deleteEntry(BasicList list)
{
    const BasicListInfo& info = basicList(list);
    FlexGrid* grid = MSFlexGrid1[int(list)];
    // editRow is reset whenever the tab changes, so a row here was clicked on this list's grid.
    if (editRow <= 0 || editRow >= grid->rows()) {
        dialogs().inform(QString::fromUtf8(info.selectionMessage));
        return;
    }
    const QString key = grid->text(editRow, 0);
    // Asked with the name in column 1. Confirmed or not, the editors close, the selection clears
    // and the grid is read again.
    if (dialogs().askCritical(deleteQuestion(list, grid->text(editRow, 1))))
        deleteListEntry(list, key);
    hideEditors();
    editRow = 0;
    fillGrid(int(list));
}

void Form6::addEntry(BasicList list)
{
    const AddResult result = addListEntry(list);
    if (!result.added) {
        dialogs().inform(result.message);
        return;
    }
    FlexGrid* grid = MSFlexGrid1[int(list)];
    // The new row carries only its id. Left unnamed, it is removed when the window closes.
    grid->addRow({result.id});
    grid->setRowHeightTwips(grid->rows() - 1, 300);
    scrollGridToLastRow(grid);
    Text1->hide();
}

void Form6::Command5_Click(int index)
{
    // The position is the Command5 index given in the constructor: 0 for teachers, then the free
    // tabs in their order.
    static constexpr std::array<BasicList, 7> importLists{BasicList::Teachers, BasicList::Subjects,
                                                          BasicList::Classes,  BasicList::Grades,
                                                          BasicList::Groups,   BasicList::Places,
                                                          BasicList::Activities};
    if (index >= 0 && index < int(importLists.size()))
        importNamesFromClipboard(importLists[std::size_t(index)]);
}

void Form6::importNamesFromClipboard(BasicList list)
{
    // Reset before the question, so a value left from an earlier step cannot affect this import.
    failureFlag = 0;
    if (!dialogs().askPlain(u"您确认导入吗?"_s))
        return;
    NameImportResult result;
    {
        // Limited to its block, so the busy cursor is gone before any message is shown.
        BusyCursor busy;
        result = importNames(list, clipboard().text());
    }
    if (!result.imported) {
        dialogs().inform(result.message);
        return;
    }
    // Opened anew, so that every grid is read again; the close also removes
    // the rows still without a name.
    forms().unload(formNames::Form6);
    forms().show(formNames::Form6, WindowShow::Normal);
    dialogs().inform(u"导入成功."_s);
}

void Form6::Command21_Click()
{
    moveSelectedSlot(true, -1);
}

void Form6::Command20_Click()
{
    moveSelectedSlot(true, +1);
}

void Form6::Command12_Click()
{
    moveSelectedSlot(false, -1);
}

void Form6::Command9_Click()
{
    moveSelectedSlot(false, +1);
}

void Form6::moveSelectedSlot(bool days, int step)
{
    // true moves a day and false a period; -1 is the up button and +1 the down button.
    QString& selection = days ? selectedDayId_ : selectedPeriodId_;
    const SlotMoveResult result = moveSlot(days ? SlotTable::Days : SlotTable::Periods, selection, step);
    if (!result.moved) {
        dialogs().inform(result.message);
        return;
    }
    // A move of two slots needs a click on the entry before each move.
    selection.clear();
    hideEditors();
    fillGrid(days ? daysGrid : periodsGrid);
}

bool Form6::editedPeriod(QString& id, QString& name) const
{
    const FlexGrid* grid = MSFlexGrid1[periodsGrid];
    // Only a valid row last clicked on the periods grid counts. Column 0 gives the id and column 1
    // the name.
    if (editGridIndex != QString::number(periodsGrid) || editRow <= 0 || editRow >= grid->rows())
        return false;
    id = grid->text(editRow, 0);
    name = grid->text(editRow, 1);
    return true;
}

void Form6::Combo1_Click()
{
    // Read before the pick is checked, so the question below depends on the timetable as a whole,
    // not on this period.
    const bool hasLessons = timetableHasLessons();
    const int chosen = Combo1->listIndex();
    if (chosen < 0) {
        dialogs().inform(u"选择 是否是公共课"_s);
        return;
    }
    QString id, name;
    if (!editedPeriod(id, name))
        return;
    if (trimBlanks(name).isEmpty()) {
        dialogs().inform(u"先设置节次名称"_s);
        return;
    }
    const QString nature = Combo1->list(chosen);
    // Asked whenever the timetable holds a lesson, also when this period has none.
    const bool deleteLessons = hasLessons && nature == u"是";
    // Declined, the row and the grid cell stay unchanged even though the box shows the new pick.
    if (deleteLessons && !dialogs().askCritical(u"变为公共活动课，将删除原来此节排课内容"_s))
        return;
    setPeriodNature(id, name, nature, deleteLessons);
    // The cell shows the pick only after setPeriodNature has written it.
    MSFlexGrid1[periodsGrid]->setText(editRow, editCol, nature);
}

void Form6::Combo2_Click()
{
    const int chosen = Combo2->listIndex();
    if (chosen < 0) {
        dialogs().inform(u"用 上午 下午 晚上 表示"_s);
        return;
    }
    QString id, name;
    if (!editedPeriod(id, name))
        return;
    if (trimBlanks(name).isEmpty()) {
        dialogs().inform(u"先设置节次名称"_s);
        return;
    }
    const QString halfDay = Combo2->list(chosen);
    // No question is asked here: a half-day change deletes nothing and is written at once.
    setPeriodHalfDay(id, halfDay);
    MSFlexGrid1[periodsGrid]->setText(editRow, editCol, halfDay);
}
