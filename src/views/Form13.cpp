/*
 * Builds the five-tab statistics window and fills its result grids from the statistics engine's
 * queries. The constructor lays every control out in twips and wires each button to its handler.
 * Tab contents are placed through placeOnTab, so their positions count from the top of the tab
 * control. Form_Load then centres the window and fills the choice boxes and tick lists. Each query
 * handler checks that its combos or lists hold a choice, runs one engine query under a busy
 * cursor, and writes the rows through startResultGrid, showTeacherTable or mf6. The three count
 * grids share countGrid_Click, which reorders their rows by a clicked title.
 */
#include "Form13.h"
#include "engine/statistics.h"

#include "common/lookups.h"
#include "common/picklists.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/grid.h"
#include "platform/guard.h"
#include "platform/look.h"
#include "platform/textcompare.h"
#include "platform/units.h"
#include "platform/windowkit.h"
#include "scheduling/Form8.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabBar>

using namespace Qt::StringLiterals;

namespace {
// Outer window size in twips; windowWidth equals the tab control's left margin, width and right
// margin, 60 + 8055 + 30.
constexpr double windowWidth = 8145;
constexpr double windowHeight = 6090;
// Buttons on tabs 0 and 1 are made at this size and then resized by placeOnTab; the others take it
// only for their height.
constexpr double buttonWidth = 825, buttonHeight = 345;

// The default height of 255 twips is one caption line, which is why captionedCombo puts its box at
// top + 255.
QLabel* label(QWidget* parent, const QString& caption, double left, double top, double width, double height = 255)
{
    auto* l = new QLabel(caption, parent);
    l->setGeometry(twipsRect(left, top, width, height));
    return l;
}

// Every combo is 300 twips high; only the left, top and width vary.
ComboBox* combo(QWidget* parent, const QString& name, double left, double top, double width)
{
    auto* c = newControl<ComboBox>(parent, name);
    c->setGeometry(twipsRect(left, top, width, 300));
    return c;
}

// A choice box under its caption, which also names it to assistive tools:
// the two boxes of a frame show the same items and differ only by it. The
// caption is its name and labels it, since on Linux a box with a choice
// gives the chosen item as its name and the caption through the label.
ComboBox* captionedCombo(QWidget* parent, const QString& name, const QString& caption, double left, double top,
                         double width)
{
    QLabel* over = label(parent, caption, left, top, width);
    ComboBox* c = combo(parent, name, left, top + 255, width);
    c->setAccessibleName(caption);
    over->setBuddy(c);
    return c;
}

// Starts a grid with its title row alone and fixedCols title columns. Free merging lets equal
// neighbouring cells join once a column's merge flag is set, as setMergeCol does for the count
// grids and MSFlexGrid3.
FlexGrid* resultGrid(QWidget* parent, const QString& name, int cols, int fixedCols, double left, double top,
                     double width, double height)
{
    auto* grid = newControl<FlexGrid>(parent, name);
    grid->setGeometry(twipsRect(left, top, width, height));
    grid->setCols(cols);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(fixedCols);
    grid->setMergeCells(FlexGrid::MergeFree);
    return grid;
}

// Empties a result grid to its titles, with the widths and alignment given.
void startResultGrid(FlexGrid* grid, const QStringList& titles, const QList<int>& widths, int alignment)
{
    // Cutting back to one row before clear drops every earlier result, so the addRows that each
    // caller runs next appends to an empty body.
    grid->setRows(1);
    grid->clear();
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setColAlignment(c, alignment);
        // A column past the end of widths takes its last entry, so {1200} sizes all three columns
        // of MSFlexGrid9 at 1200; widths must hold at least one entry. A missing title leaves that
        // cell empty.
        grid->setColWidthTwips(c, widths.value(c, widths.last()));
        grid->setText(0, c, titles.value(c));
    }
}

// The teacher named by a teacher combo's item: the text after the id and
// the three blanks.
QString teacherOf(const ComboBox* box)
{
    return box->text().mid(6);
}

// A negative list index means no item is chosen; every query handler tests this before reading a
// combo's text.
bool chosen(const ComboBox* box)
{
    return box->listIndex() >= 0;
}

// Texts of the ticked items in list order; empty when nothing is ticked.
QStringList ticked(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->listCount(); ++i)
        if (list->selected(i))
            texts << list->list(i);
    return texts;
}

void tickAll(ListBox* list, bool on)
{
    for (int i = 0; i < list->listCount(); ++i)
        list->setSelected(i, on);
}
} // namespace

// Each case holds its sentences followed by empty entries. Joined with CRLF, the empties end the
// text with blank lines: case 9 gives its sentence then three CRLF pairs. Numbers outside 9 to 16
// leave lines empty and return an empty string.
QString statisticsHelpText(int button)
{
    QStringList lines;
    switch (button) {
    case 9:
        lines = {u"解决：例张三老师上午最后一节是不是太多。哪天课时是否太多工作量太重"_s, {}, {}, {}};
        break;
    case 10:
        lines = {u"解决：例星期一第四节电脑课的和是否大于机房数。"_s, {}};
        break;
    case 11:
        lines = {u"解决夫妻双方因带小孩而不能同时有同一节次的课。"_s, {}, {}, {}};
        break;
    case 12:
        lines = {u"解决诸如教师某天同时有上午最后一节又同时有下午第一节,这样太匆忙。"_s, {}, {}, {}};
        break;
    case 13:
        lines = {u"解决某教师某天是否连上3节课,这样身体吃不消。"_s,
                 u"不包括公共课,如课间操前上两节课,后一节课,此结果为连上3节课"_s};
        break;
    case 14:
        lines = {u"解决：例初二（1）班某天语文课2节，某天没有。这样不平均,也不利于学生的学习。"_s,
                 u"对于大专院校的连上课不适用"_s, {}, {}};
        break;
    case 15:
        lines = {u"解决:例初二(01)班上午最后一节有2节语文课(这一节效率不太高主课不能太多)"_s, {}, {}, {}};
        break;
    case 16:
        lines = {u"解决所选班级中有无体育等科目排到上午1,2节"_s, u"解决所选班级中设置的固定课是不是都排到位了"_s,
                 u"下午第一节不适宜上体育课,看有哪些班级上的"_s, u"星期一第七节班会固定课有哪些班级,有无遗漏"_s};
        break;
    default:
        break;
    }
    return lines.join(u"\r\n"_s);
}

// Builds the five pages top to bottom, then sizes the window around the tab control and connects
// the handlers. The combos and lists stay empty until Form_Load fills them.
Form13::Form13() : Form(formNames::Form13)
{
    setWindowTitle(u"排课统计"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 60, 30, 8055, 6015);
    // Narrow tabs, so that the five captions fit in one row.
    SSTab1->tabBar()->setStyleSheet(u"QTabBar::tab { padding: 3px 4px; margin-right: 1px; border: 1px solid #a0a0a0;"
                                     " border-bottom: none; background: #e6e6e6; }"
                                     " QTabBar::tab:selected { background: white; }"_s);
    // Pages are named SSTab1.page0 to SSTab1.page4 after their index, matching the numbering of
    // the comments below.
    QWidget* tabs[5];
    const QString captions[5] = {u"教师课时"_s, u"全校各节课时"_s, u"教师连上3节、相同课时"_s, u"班级课时统计、分布"_s,
                                 u"科目节次检查"_s};
    for (int i = 0; i < 5; ++i) {
        tabs[i] = SSTab1->addPage(captions[i]);
        tabs[i]->setObjectName(u"SSTab1.page"_s + QString::number(i));
    }

    // Tab 0: the teachers' counts by period and by day.
    Command5 = button(tabs[0], u"Command5"_s, u"全校刷新"_s, 0, 0, buttonWidth, buttonHeight);
    // Made at the origin and then moved: placeOnTab takes a position measured from the top of the
    // tab control and lifts it by the tab strip's height.
    placeOnTab(Command5, 120, 330, 1000, 345);
    Command2 = button(tabs[0], u"Command2"_s, u"当班刷新"_s, 0, 0, buttonWidth, buttonHeight);
    placeOnTab(Command2, 1200, 330, 1000, 345);
    Command9 = button(tabs[0], u"Command9"_s, u"帮助"_s, 0, 0, buttonWidth, buttonHeight);
    placeOnTab(Command9, 2280, 330, 825, 345);
    // Frame1 is an indexed frame array, and the number passed to add is the frame's index in it;
    // the seven frames use 0 to 6 across tabs 0 to 3.
    QGroupBox* frame = Frame1.add(5, tabs[0], u"教师各节课时数统计表表)"_s);
    placeOnTab(frame, 120, 690, 7815, 2415);
    // Four columns with three fixed ones until showTeacherTable sets the real column count from
    // the table heading.
    MSFlexGrid5 = resultGrid(frame, u"MSFlexGrid5"_s, 4, 3, 120, 210, 7605, 2100);
    frame = Frame1.add(4, tabs[0], u"教师各天课时数统计表"_s);
    placeOnTab(frame, 120, 3150, 7815, 2595);
    MSFlexGrid4 = resultGrid(frame, u"MSFlexGrid4"_s, 9, 3, 135, 240, 7635, 2265);
    // The hint refers to the title-click sort that countGrid_Click gives the count grids.
    Label6 = newControl<QLabel>(tabs[0], u"Label6"_s, u"单击第一行排序."_s);
    setForeColour(Label6, colours::blue);
    placeOnTab(Label6, 120, 5760, 3000, 210);

    // Tab 1: lessons of each subject by day and period.
    Command4 = button(tabs[1], u"Command4"_s, u"刷新查看"_s, 0, 0, buttonWidth, buttonHeight);
    placeOnTab(Command4, 210, 360, 1000, 345);
    Command10 = button(tabs[1], u"Command10"_s, u"帮助"_s, 0, 0, buttonWidth, buttonHeight);
    placeOnTab(Command10, 1290, 360, 825, 345);
    frame = Frame1.add(3, tabs[1], u"全校各科各节课时数统计表(单击第一行排序)"_s);
    placeOnTab(frame, 210, 765, 7800, 5025);
    MSFlexGrid6 = resultGrid(frame, u"MSFlexGrid6"_s, 4, 2, 120, 240, 7605, 4725);
    // The count tables' title rows are two lines high (showTeacherTable, mf6):
    // a day, period or subject wider than its column breaks onto the second.
    for (FlexGrid* grid : {MSFlexGrid5, MSFlexGrid4, MSFlexGrid6})
        grid->setFixedRowsWordWrap(true);

    // Tab 2: two teachers, two periods, three in a row.
    frame = Frame1.add(2, tabs[2], u"全校两教师有相同课时统计表"_s);
    placeOnTab(frame, 0, 390, 3780, 2730);
    MSFlexGrid8 = resultGrid(frame, u"MSFlexGrid8"_s, 2, 1, 90, 210, 2130, 2355);
    // Combo5, under 教师1, supplies teacher1 in mf8; Combo4, under 教师2, supplies teacher2.
    Combo5 = captionedCombo(frame, u"Combo5"_s, u"教师1"_s, 2310, 240, 1380);
    Combo4 = captionedCombo(frame, u"Combo4"_s, u"教师2"_s, 2310, 900, 1380);
    Command7 = button(frame, u"Command7"_s, u"查寻"_s, 2310, 1650, 660, buttonHeight);
    Command11 = button(frame, u"Command11"_s, u"帮助"_s, 3030, 1650, 660, buttonHeight);

    frame = Frame1.add(1, tabs[2], u"同一天同时有两节课统计表"_s);
    placeOnTab(frame, 3840, 390, 4020, 2715);
    MSFlexGrid13 = resultGrid(frame, u"MSFlexGrid13"_s, 2, 1, 120, 210, 2130, 2295);
    // Combo10, under 节次1, supplies period1 in mf13; Combo9, under 节次2, supplies period2.
    Combo10 = captionedCombo(frame, u"Combo10"_s, u"节次1"_s, 2370, 240, 1500);
    Combo9 = captionedCombo(frame, u"Combo9"_s, u"节次2"_s, 2370, 900, 1500);
    Command3 = button(frame, u"Command3"_s, u"查寻"_s, 2370, 1650, 720, buttonHeight);
    Command12 = button(frame, u"Command12"_s, u"帮助"_s, 3150, 1650, 720, buttonHeight);

    frame = Frame1.add(0, tabs[2], u"全校教师连上3节统计表"_s);
    placeOnTab(frame, 0, 3240, 4260, 2655);
    MSFlexGrid1 = resultGrid(frame, u"MSFlexGrid1"_s, 2, 1, 120, 210, 2130, 2355);
    label(frame, u"检查范围"_s, 2340, 240, 900);
    Combo1 = combo(frame, u"Combo1"_s, 2340, 495, 1140);
    label(frame, u"之前"_s, 3540, 525, 600);
    label(frame, u"公共课(课间操等)"_s, 2340, 900, 1800);
    Option1 = newControl<QRadioButton>(frame, u"Option1"_s, u"不包括"_s);
    Option1->setGeometry(twipsRect(2340, 1155, 900, 255));
    Option2 = newControl<QRadioButton>(frame, u"Option2"_s, u"包括"_s);
    Option2->setGeometry(twipsRect(3300, 1155, 840, 255));
    // Excluding common lessons is the default; Command1_Click passes Option2's state as the
    // include flag.
    Option1->setChecked(true);
    Command1 = button(frame, u"Command1"_s, u"查寻"_s, 2340, 1650, 780, buttonHeight);
    Command13 = button(frame, u"Command13"_s, u"帮助"_s, 3240, 1650, 780, buttonHeight);

    // Tab 3: subject spread.
    Frame7 = newControl<QGroupBox>(tabs[3], u"Frame7"_s, u"当前班级课时不平均检查"_s);
    placeOnTab(Frame7, 120, 480, 4365, 5265);
    label(Frame7, u"检查范围"_s, 60, 255, 780);
    Combo8 = combo(Frame7, u"Combo8"_s, 840, 225, 1140);
    label(Frame7, u"之前"_s, 2010, 255, 420);
    Command6 = button(Frame7, u"Command6"_s, u"查寻"_s, 2460, 225, 780, 300);
    Command14 = button(Frame7, u"Command14"_s, u"帮助"_s, 3300, 225, 780, 300);
    // No fixed columns: every column of the spread result is data.
    MSFlexGrid9 = resultGrid(Frame7, u"MSFlexGrid9"_s, 3, 0, 60, 540, 4230, 4665);

    frame = Frame1.add(6, tabs[3], u"某班某节课同时有2节相同科目统计表"_s);
    placeOnTab(frame, 4560, 480, 3300, 5250);
    label(frame, u"节次"_s, 120, 255, 420);
    Combo3 = combo(frame, u"Combo3"_s, 540, 225, 1020);
    Command8 = button(frame, u"Command8"_s, u"查寻"_s, 1620, 225, 720, 300);
    Command15 = button(frame, u"Command15"_s, u"帮助"_s, 2400, 225, 720, 300);
    MSFlexGrid2 = resultGrid(frame, u"MSFlexGrid2"_s, 2, 1, 120, 585, 3090, 4590);

    // Tab 4: the lesson query.
    Frame2 = newControl<QGroupBox>(tabs[4], u"Frame2"_s, u"班级 节次 科目选择"_s);
    placeOnTab(Frame2, 540, 435, 6975, 5415);
    label(Frame2, u"选择班级"_s, 90, 255, 1200);
    label(Frame2, u"选择节次"_s, 3720, 255, 1200);
    // Between the two lists there is room for one character a line.
    QLabel* between = label(Frame2, u"排有"_s, 5175, 1020, 240, 600);
    between->setWordWrap(true);
    label(Frame2, u"选择科目"_s, 5415, 255, 1200);
    // Class, period and subject lists whose ticks Command17_Click reads; Command18 and Command19
    // change only the class list.
    List3 = tickList(Frame2, u"List3"_s, 2, 90, 510, 3585, 1740);
    List1 = tickList(Frame2, u"List1"_s, 1, 3720, 510, 1440, 1740);
    List2 = tickList(Frame2, u"List2"_s, 1, 5415, 540, 1440, 1740);
    Command18 = button(Frame2, u"Command18"_s, u"全选"_s, 90, 2340, 780, buttonHeight);
    Command19 = button(Frame2, u"Command19"_s, u"全不选"_s, 930, 2340, 780, buttonHeight);
    Command17 = button(Frame2, u"Command17"_s, u"查寻"_s, 3720, 2340, 780, buttonHeight);
    Command16 = button(Frame2, u"Command16"_s, u"帮助"_s, 4560, 2340, 780, buttonHeight);
    MSFlexGrid3 = resultGrid(Frame2, u"MSFlexGrid3"_s, 4, 0, 75, 2790, 6840, 2565);

    // The tab control keeps its whole height below the caption bar.
    setOuterSizeTwips(windowWidth, windowHeight, {60 + 8055 + 30, 30 + 6015 + 30});

    onEvent(Command5, &QPushButton::clicked, this, &Form13::Command5_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form13::Command2_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form13::Command4_Click);
    onEvent(Command1, &QPushButton::clicked, this, &Form13::Command1_Click);
    onEvent(Command7, &QPushButton::clicked, this, &Form13::Command7_Click);
    onEvent(Command3, &QPushButton::clicked, this, &Form13::Command3_Click);
    onEvent(Command6, &QPushButton::clicked, this, &Form13::Command6_Click);
    onEvent(Command8, &QPushButton::clicked, this, &Form13::Command8_Click);
    onEvent(Command17, &QPushButton::clicked, this, &Form13::Command17_Click);
    onEvent(Command18, &QPushButton::clicked, this, &Form13::Command18_Click);
    onEvent(Command19, &QPushButton::clicked, this, &Form13::Command19_Click);
    // Each help button passes its own number, 9 to 16, to help_Click, which looks the text up in
    // statisticsHelpText.
    const std::pair<int, QPushButton*> helpButtons[] = {{9, Command9},   {10, Command10}, {11, Command11},
                                                        {12, Command12}, {13, Command13}, {14, Command14},
                                                        {15, Command15}, {16, Command16}};
    for (const auto& [number, helpButton] : helpButtons)
        onEvent(helpButton, &QPushButton::clicked, this, [this, number] { help_Click(number); });
    // Only the three count grids sort on a title click; the other result grids have no click
    // handler.
    for (FlexGrid* grid : {MSFlexGrid5, MSFlexGrid4, MSFlexGrid6})
        onEvent(grid, &FlexGrid::Click, this, [this, grid] { countGrid_Click(grid); });
}

// The strip height comes from the tab bar's size hint at the time of the call, converted from
// pixels to twips.
void Form13::placeOnTab(QWidget* control, double left, double top, double width, double height) const
{
    // Positions within a tab count from the top of the tab control, strip
    // included; a page begins below the strip.
    const double strip = pixelsToTwipsY(SSTab1->tabBar()->sizeHint().height());
    place(control, left, top - strip, width, height);
}

void Form13::Form_Load()
{
    // Centres the window on the primary screen; with no primary screen the window keeps its
    // position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        const QSizeF outer = outerSizeTwips();
        // 400 twips come off the screen height before halving, lifting the window 200 twips above
        // true centre: a 15000-twip screen and a 6500-twip window give top (15000 - 400 - 6500) /
        // 2 = 4050.
        const double top = (pixelsToTwipsY(area.height()) - 400 - outer.height()) / 2;
        const double left = (pixelsToTwipsX(area.width()) - outer.width()) / 2;
        move(area.left() + twipsToPixelsX(left), area.top() + twipsToPixelsY(top));
    }
    fillTeacherList(Combo4, u"f"_s, 0);
    fillTeacherList(Combo5, u"f"_s, 0);
    fillDayList(Combo1);
    fillDayList(Combo8);
    // The three period combos and List1 are filled alike, so the period names read from any of
    // them translate back through periodIdByName.
    for (ComboBox* box : {Combo3, Combo9, Combo10})
        fillPeriodList(box, u"f"_s);
    fillClassList(List3, u"0"_s);
    fillSubjectList(List2, u"f"_s);
    fillPeriodList(List1, u"f"_s);
}

// Rewrites a count grid from a built table; an unbuilt table leaves the grid as it was. Scope 1
// shows column 0 at 1000 twips; any other scope hides it at width 0.
void Form13::showTeacherTable(FlexGrid* grid, const CountTable& table, int countWidth, int scope)
{
    if (!table.built)
        return;
    const FlexGrid::TextBatch batch(grid);
    grid->setMergeCol(0, true);
    // The grid drops to its title row before the column count changes, so the regrow to rows + 1
    // starts from empty rows.
    grid->setRows(1);
    grid->setCols(int(table.heading.size()));
    grid->setRows(int(table.rows.size()) + 1);
    grid->clear();
    // Every column first gets countWidth (600 for the period table, 530 for the day table).
    // Columns 0 to 2 are reset next, so countWidth holds from column 3 on.
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setColAlignment(c, FlexGrid::AlignCenterCenter);
        grid->setColWidthTwips(c, countWidth);
        grid->setText(0, c, table.heading[c]);
    }
    grid->setColWidthTwips(1, 700);
    grid->setColWidthTwips(2, 1000);
    // A 500-twip title row leaves room for the two lines of a wrapped title.
    grid->setRowHeightTwips(0, 500);
    grid->setColWidthTwips(0, scope == 1 ? 1000 : 0);
    for (int r = 0; r < table.rows.size(); ++r) {
        for (int c = 0; c < table.rows[r].size(); ++c)
            grid->setText(r + 1, c, table.rows[r][c]);
        // hidden may be shorter than rows; a missing entry reads as false and the row keeps its
        // height.
        if (table.hidden.value(r))
            grid->setRowHeightTwips(r + 1, 0);
    }
}

void Form13::showTeacherTables(const QString& className, int scope)
{
    // Any scope other than 1 counts the whole school.
    const CountScope counted = scope == 1 ? CountScope::CurrentClass : CountScope::School;
    TeacherCountTables tables;
    showTeacherTable(MSFlexGrid5, tables.periods(className, counted), 600, scope);
    showTeacherTable(MSFlexGrid4, tables.days(className, counted), 530, scope);
}

// MSFlexGrid8's titles and alignment and the merge of MSFlexGrid6's first column are set before
// the built test. They therefore hold even when the subject table is not built, and MSFlexGrid6
// then keeps its old rows.
void Form13::mf6()
{
    MSFlexGrid8->setText(0, 0, u"星期"_s);
    MSFlexGrid8->setText(0, 1, u"节次"_s);
    for (int c = 0; c < MSFlexGrid8->cols(); ++c)
        MSFlexGrid8->setColAlignment(c, FlexGrid::AlignCenterCenter);
    const CountTable table = slotSubjectCounts();
    FlexGrid* grid = MSFlexGrid6;
    grid->setMergeCol(0, true);
    if (!table.built)
        return;
    const FlexGrid::TextBatch batch(grid);
    grid->setRows(1);
    grid->setCols(int(table.heading.size()));
    grid->setRows(int(table.rows.size()) + 1);
    grid->clear();
    for (int c = 0; c < grid->cols(); ++c) {
        grid->setColWidthTwips(c, 600);
        grid->setColAlignment(c, FlexGrid::AlignCenterCenter);
        grid->setText(0, c, table.heading[c]);
    }
    // Column 0 is 700 and column 1 is 1000 twips; the remaining columns stay at 600.
    grid->setColWidthTwips(0, 700);
    grid->setColWidthTwips(1, 1000);
    grid->setRowHeightTwips(0, 500);
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size(); ++c)
            grid->setText(r + 1, c, table.rows[r][c]);
}

void Form13::Command5_Click()
{
    // Both scopes need an open class, since the school-wide refresh also passes currentClass.
    if (currentClass.isEmpty()) {
        dialogs().inform(u"打开一个班级。"_s);
        return;
    }
    BusyCursor busy;
    showTeacherTables(currentClass, 0);
}

void Form13::Command2_Click()
{
    if (currentClass.isEmpty()) {
        dialogs().inform(u"打开一个班级。"_s);
        return;
    }
    BusyCursor busy;
    // Scope 1 keeps only the teachers of the current class.
    showTeacherTables(currentClass, 1);
}

void Form13::Command4_Click()
{
    BusyCursor busy;
    mf6();
}

// Sorts the data rows by the clicked column, largest first. Clicks below the title row, outside
// any column, or on a grid with no data row do nothing.
void Form13::countGrid_Click(FlexGrid* grid)
{
    if (grid->mouseRow() != 0)
        return;
    const int col = grid->mouseCol();
    if (col < 0 || grid->rows() < 2)
        return;
    struct Line {
        QStringList texts;
        int height;
    };
    QList<Line> lines;
    QStringList keys;
    // Every data row's texts and height are copied out before any is overwritten, since the rows
    // are written back in place.
    for (int r = 1; r < grid->rows(); ++r) {
        Line line;
        for (int c = 0; c < grid->cols(); ++c)
            line.texts << grid->text(r, c);
        line.height = grid->rowHeightTwips(r);
        keys << line.texts[col];
        lines << line;
    }
    // A row hidden by the current-class scope stays hidden where it goes.
    const QList<int> order = descendingOrder(keys);
    const FlexGrid::TextBatch batch(grid);
    // order[i] is the original index of the row that goes to place i.
    for (int i = 0; i < order.size(); ++i) {
        const Line& line = lines[order[i]];
        for (int c = 0; c < line.texts.size(); ++c)
            grid->setText(i + 1, c, line.texts[c]);
        grid->setRowHeightTwips(i + 1, line.height);
    }
}

void Form13::help_Click(int button)
{
    dialogs().inform(statisticsHelpText(button));
}

// The chosen day name becomes a day id passed as lastDay; Option2 checked asks threeInARow to
// count common lessons too.
void Form13::Command1_Click()
{
    if (!chosen(Combo1)) {
        dialogs().inform(u"选择要检查的范围。"_s);
        return;
    }
    const QString lastDay = dayIdByName(Combo1->text());
    BusyCursor busy;
    const QList<QStringList> rows = threeInARow(lastDay, Option2->isChecked());
    startResultGrid(MSFlexGrid1, {u"编号"_s, u"教师"_s}, {700, 1000}, FlexGrid::AlignCenterCenter);
    MSFlexGrid1->addRows(rows);
}

void Form13::Command7_Click()
{
    if (!chosen(Combo4) || !chosen(Combo5)) {
        dialogs().inform(u"选择教师1和教师2"_s);
        return;
    }
    BusyCursor busy;
    mf8();
}

void Form13::mf8()
{
    // Repeats the combo test so mf8 can run without Command7_Click.
    if (!chosen(Combo4) || !chosen(Combo5))
        return;
    const QString teacher1 = teacherOf(Combo5);
    const QString teacher2 = teacherOf(Combo4);
    // The same teacher in both boxes, compared without case, returns before the grid is touched,
    // so the previous result stays shown.
    if (equalsNoCase(teacher1, teacher2))
        return;
    const QList<QStringList> rows = sharedSlots(teacher1, teacher2);
    startResultGrid(MSFlexGrid8, {u"星期"_s, u"节次"_s}, {700, 1000}, FlexGrid::AlignCenterCenter);
    MSFlexGrid8->addRows(rows);
}

void Form13::Command3_Click()
{
    if (!chosen(Combo9) || !chosen(Combo10)) {
        dialogs().inform(u"选择节次1和节次2"_s);
        return;
    }
    BusyCursor busy;
    mf13();
}

void Form13::mf13()
{
    if (!chosen(Combo9) || !chosen(Combo10))
        return;
    // Equal period names likewise return with the old result left in place.
    if (equalsNoCase(Combo9->text(), Combo10->text()))
        return;
    const QString period2 = periodIdByName(Combo9->text());
    // Combo10, captioned 节次1, supplies period1, and Combo9 supplies period2.
    const QString period1 = periodIdByName(Combo10->text());
    const QList<QStringList> rows = teachersInBothPeriods(period1, period2);
    startResultGrid(MSFlexGrid13, {u"编号"_s, u"姓名"_s}, {700, 1000}, FlexGrid::AlignCenterCenter);
    MSFlexGrid13->addRows(rows);
}

void Form13::Command6_Click()
{
    if (!chosen(Combo8)) {
        dialogs().inform(u"选择要检查的范围。"_s);
        return;
    }
    const QString lastDay = dayIdByName(Combo8->text());
    BusyCursor busy;
    const QList<QStringList> rows = unevenSpread(lastDay);
    // One width entry sizes all three columns at 1200 twips.
    startResultGrid(MSFlexGrid9, {u"班级"_s, u"科目"_s, u"星期"_s}, {1200}, FlexGrid::AlignCenterCenter);
    MSFlexGrid9->addRows(rows);
}

void Form13::Command8_Click()
{
    if (!chosen(Combo3)) {
        dialogs().inform(u"选择节次名称"_s);
        return;
    }
    const QString period = periodIdByName(Combo3->text());
    BusyCursor busy;
    mff2(MSFlexGrid2, u"班级"_s, u"科目"_s, sameSubjectInPeriod(period));
}

// Both columns get 1000 twips and left alignment. Items past the second in a row are dropped, and
// a missing one becomes an empty cell.
void Form13::mff2(FlexGrid* grid, const QString& title1, const QString& title2, const QList<QStringList>& rows)
{
    startResultGrid(grid, {title1, title2}, {1000}, FlexGrid::AlignLeftCenter);
    QList<QStringList> pairs;
    pairs.reserve(rows.size());
    for (const QStringList& row : rows)
        pairs.append({row.value(0), row.value(1)});
    grid->addRows(pairs);
}

void Form13::Command17_Click()
{
    const QStringList classes = ticked(List3);
    const QStringList periodNames = ticked(List1);
    const QStringList subjects = ticked(List2);
    // All three lists need at least one tick before the query runs.
    if (classes.isEmpty() || periodNames.isEmpty() || subjects.isEmpty()) {
        dialogs().inform(u"班级 科目和节次都选择好才可以查寻."_s);
        return;
    }
    // Ticked period names become period ids, kept in tick order.
    QStringList periodIds;
    for (const QString& name : periodNames)
        periodIds << periodIdByName(name);
    const QList<QStringList> rows = lessonsOf(classes, periodIds, subjects);
    BusyCursor busy;
    // Merging column 0 joins neighbouring rows of one class into one cell; the single width entry
    // gives all four columns 1500 twips.
    MSFlexGrid3->setMergeCol(0, true);
    startResultGrid(MSFlexGrid3, {u"班级"_s, u"星期"_s, u"节次"_s, u"科目"_s}, {1500}, FlexGrid::AlignLeftCenter);
    MSFlexGrid3->addRows(rows);
}

void Form13::Command18_Click()
{
    tickAll(List3, true);
}

void Form13::Command19_Click()
{
    tickAll(List3, false);
}
