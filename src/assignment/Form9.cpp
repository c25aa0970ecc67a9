/*
 * Builds and runs the window for teachers' groups and their teaching assignments, with five tabs:
 * teachers with their groups, the assignment sheet, the assignment list, fixed lessons, and
 * periods a teacher is not to be scheduled. The constructor places every control in twips and
 * connects each event to its handler. Form_Load fills the lists and grids, ticks the stored sheet
 * choices again and draws the sheet. Resizing and tab changes both go through rf, which lays out
 * only the current tab and then fits the sheet page. A press on List3 or List5 stores the dragged
 * group or teacher in members, which the drop handlers of MSFlexGrid3 and MSFlexGrid2 read and
 * then clear.
 */
#include "Form9.h"
#include "Form14.h"
#include "assignmentstate.h"
#include "sheetprint.h"
#include "teachergrouping.h"

#include "common/grids.h"
#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/validation.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/dragdrop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/picturebox.h"
#include "platform/textcompare.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Window sizes in twips: as designed, and the least it may be.
constexpr double designedWidth = 11145, designedHeight = 8055;
// Form_Resize grows the outer window back to these sizes whenever it is smaller. Both are larger
// than the designed size, by 225 twips across and 360 down.
constexpr double leastWidth = 11370, leastHeight = 8415;
// The size of most of the window's small buttons; the sheet panel's buttons use 960 by 405
// instead.
constexpr double buttonWidth = 825, buttonHeight = 375;
// The choice panel of the sheet tab as designed; its class, subject and
// teacher lists grow into any height the tab page has beyond it.
constexpr double sheetPanelWidth = 2115, sheetPanelHeight = 7395;

// A grid with one fixed title row and no fixed columns, so a grid with fewer than 2 rows has no
// data. The drop handlers and clickedDataRow test for this before reading any cell.
FlexGrid* listGrid(QWidget* parent, const QString& name)
{
    auto* grid = newControl<FlexGrid>(parent, name);
    grid->setRows(1);
    grid->setFixedRows(1);
    grid->setFixedCols(0);
    return grid;
}

// Layout is reckoned in twips so that current sizes can be mixed with the designed numbers in this
// file.
double widthTwips(const QWidget* w)
{
    return pixelsToTwipsX(w->width());
}

double heightTwips(const QWidget* w)
{
    return pixelsToTwipsY(w->height());
}

// The cursor shown while a group from List3 or a teacher from List5 is being dragged.
QCursor dragIcon()
{
    return QCursor(Qt::DragCopyCursor);
}
} // namespace

// Each tab's controls get their designed twips positions here; rf later moves and stretches them
// to fit the window. The sheet panel is laid out at its designed height, so its lists start at
// their designed sizes.
Form9::Form9() : Form(formNames::Form9)
{
    setWindowTitle(u"教师分组分工"_s);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 0, 0, 11145, 7935);
    QWidget* tabs[5] = {SSTab1->addPage(u" 教师分组"_s), SSTab1->addPage(u" 教师分工"_s),
                        SSTab1->addPage(u"教师分工查看"_s), SSTab1->addPage(u"固定课 "_s),
                        SSTab1->addPage(u"教师不排节次课设置"_s)};
    // Object names "SSTab1.page0" to "SSTab1.page4", so the pages can be found by name.
    for (int i = 0; i < 5; ++i)
        tabs[i]->setObjectName(u"SSTab1.page"_s + QString::number(i));

    // Tab 0: the teachers with their groups, and the groups to drag.
    MSFlexGrid3 = listGrid(tabs[0], u"MSFlexGrid3"_s);
    place(MSFlexGrid3, 0, 0, 5775, 6000);
    Frame6 = plainFrame(tabs[0], u"Frame6"_s);
    place(Frame6, 5775, 0, 3735, 3240);
    // Label1 is a control array keyed by index; this window uses indices 0, 1, 2 and 5 on
    // different tabs.
    Label1.add(1, Frame6, u"教研组"_s)->setGeometry(twipsRect(120, 0, 1500, 255));
    List3 = newControl<ListBox>(Frame6, u"List3"_s);
    List3->setGeometry(twipsRect(120, 270, 3495, 2130));
    List3->setColumns(3);
    hint(Label1.add(5, Frame6, u"鼠标按住教研组不放拖拉到表格"_s))->setGeometry(twipsRect(120, 2430, 3495, 255));
    Command6 = button(Frame6, u"Command6"_s, u"导出"_s, 120, 2790, buttonWidth, buttonHeight);
    Command5 = button(Frame6, u"Command5"_s, u"菜单"_s, 1455, 2790, buttonWidth, buttonHeight);
    Command2 = button(Frame6, u"Command2"_s, u"帮助"_s, 2790, 2790, buttonWidth, buttonHeight);
    // OLE1 is placed here but hidden in Form_Load.
    OLE1 = newControl<QWidget>(tabs[0], u"OLE1"_s);
    place(OLE1, 0, 0, 1000, 500);

    // Tab 1: the choice panel, the page in its viewport, the scroll bars.
    Frame18 = plainFrame(tabs[1], u"Frame18"_s);
    SSTab2 = newControl<TabControl>(Frame18, u"SSTab2"_s);
    // Narrow tabs, so that the three captions fit the panel's width.
    SSTab2->tabBar()->setStyleSheet(u"QTabBar::tab { padding: 3px 6px; margin-right: 1px; border: 1px solid #a0a0a0;"
                                     " border-bottom: none; background: #e6e6e6; }"
                                     " QTabBar::tab:selected { background: white; }"_s);
    QWidget* classTab = SSTab2->addPage(u"班级"_s);
    QWidget* subjectTab = SSTab2->addPage(u"科目"_s);
    QWidget* teacherTab = SSTab2->addPage(u"教师"_s);

    List1 = flowingList(classTab, u"List1"_s, true);
    Frame22 = plainFrame(classTab, u"Frame22"_s);
    Command24 = button(Frame22, u"Command24"_s, u"确定"_s, 510, 0, buttonWidth, buttonHeight);
    hint(Label1.add(0, Frame22, u"选择班级科目后拖拉教师到表格"_s))->setGeometry(twipsRect(0, 420, 1845, 720));

    List4 = flowingList(subjectTab, u"List4"_s, true);
    Frame21 = plainFrame(subjectTab, u"Frame21"_s);
    Command23 = button(Frame21, u"Command23"_s, u"确定"_s, 510, 0, buttonWidth, buttonHeight);

    Frame20 = plainFrame(teacherTab, u"Frame20"_s);
    Frame20->setGeometry(twipsRect(30, 30, 1845, 360));
    Label8 = newControl<QLabel>(Frame20, u"Label8"_s, u"教研组"_s);
    Label8->setGeometry(twipsRect(0, 45, 630, 270));
    Combo3 = editableCombo(Frame20, u"Combo3"_s);
    Combo3->setGeometry(twipsRect(645, 0, 1200, 345));
    List5 = flowingList(teacherTab, u"List5"_s, false);
    Frame2 = plainFrame(teacherTab, u"Frame2"_s);
    hint(Label1.add(2, Frame2, u"有的科目(如自习课)无教师上课选择无教师"_s))->setGeometry(twipsRect(0, 0, 1845, 1100));

    Frame11 = plainFrame(Frame18, u"Frame11"_s);
    // The designed height leaves no free height, so the lists get their designed sizes until rf
    // passes in the real page height.
    layOutSheetPanel(sheetPanelHeight);
    Command21 = button(Frame11, u"Command21"_s, u"页面设置"_s, 0, 0, 960, 405);
    Command3 = button(Frame11, u"Command3"_s, u"分工导出"_s, 1020, 0, 960, 405);
    Command1 = button(Frame11, u"Command1"_s, u"预览"_s, 0, 525, 960, 405);
    Command10 = button(Frame11, u"Command10"_s, u"打印"_s, 1020, 525, 960, 405);
    // Command4 holds three clear buttons: index 1 on the sheet tab, 2 for fixed lessons, 0 for
    // not-available periods. Command4_Click chooses its action by these indices.
    Command4.add(1, Frame11, u"清除"_s)->setGeometry(twipsRect(0, 1050, 960, 405));
    Command7 = button(Frame11, u"Command7"_s, u"帮助"_s, 1020, 1050, 960, 405);

    // Picture1 is the viewport. Frame3 holds the sheet grid and its title L1, and the scroll bars
    // move Frame3 inside Picture1 to show other parts of the page.
    Picture1 = newControl<PictureBox>(tabs[1], u"Picture1"_s);
    Picture1->setBackColor(colourFromNumber(colours::buttonShadow));
    place(Picture1, 2115, 0, 8700, 7200);
    Frame3 = plainFrame(Picture1, u"Frame3"_s);
    Frame3->setAutoFillBackground(true);
    setBackColour(Frame3, colours::windowBackground);
    // Row 0 holds subject names and column 0 holds class names; MSFlexGrid2_DragDrop reads both to
    // tell which class and subject a drop falls on.
    MSFlexGrid2 = newControl<FlexGrid>(Frame3, u"MSFlexGrid2"_s);
    MSFlexGrid2->setFixedRows(1);
    MSFlexGrid2->setFixedCols(1);
    MSFlexGrid2->setRowHeightMinTwips(300);
    MSFlexGrid2->setBackColor(Qt::white);
    MSFlexGrid2->setBackColorFixed(Qt::white);
    MSFlexGrid2->setBackColorBkg(Qt::white);
    MSFlexGrid2->setGridColor(Qt::black);
    MSFlexGrid2->setWordWrap(true);
    // A name longer than its cell reads from its start; the table is ruled all round.
    MSFlexGrid2->setTallTextFromTop(true);
    MSFlexGrid2->setOuterGridLines(true);
    MSFlexGrid2->setFrameShape(QFrame::NoFrame);
    MSFlexGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    MSFlexGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // L1 is the sheet's title line. It is raised so it stays drawn above the grid that shares
    // Frame3.
    L1 = newControl<QLabel>(Frame3, u"L1"_s);
    L1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    L1->setAutoFillBackground(true);
    setBackColour(L1, colours::windowBackground);
    L1->resize(L1->width(), twipsToPixelsY(315));
    L1->raise();
    // Picture2 is hidden in Form_Load and is passed to the preview and print helpers together with
    // Frame3.
    Picture2 = newControl<PictureBox>(tabs[1], u"Picture2"_s);
    VScroll1 = newControl<QScrollBar>(tabs[1], u"VScroll1"_s, Qt::Vertical);
    place(VScroll1, 10815, 0, 225, 7200);
    HScroll1 = newControl<QScrollBar>(tabs[1], u"HScroll1"_s, Qt::Horizontal);
    place(HScroll1, 2115, 7200, 8700, 255);
    // Change comes when the thumb is let go, not while it is dragged.
    VScroll1->setTracking(false);
    HScroll1->setTracking(false);

    // Tab 2: the assignment list.
    Frame1 = newControl<QGroupBox>(tabs[2], u"Frame1"_s, u"双击第一行排序"_s);
    place(Frame1, 0, 0, 10815, 7455);
    MSFlexGrid1 = listGrid(Frame1, u"MSFlexGrid1"_s);
    MSFlexGrid1->setGeometry(twipsRect(60, 200, 10695, 6500));
    Frame12 = plainFrame(Frame1, u"Frame12"_s);
    Frame12->setGeometry(twipsRect(0, 6800, 1845, 375));
    Command11 = button(Frame12, u"Command11"_s, u"导出"_s, 0, 0, buttonWidth, buttonHeight);
    Command12 = button(Frame12, u"Command12"_s, u"刷新"_s, 1020, 0, buttonWidth, buttonHeight);

    // Tab 3: fixed lessons.
    Frame7 = newControl<QGroupBox>(tabs[3], u"Frame7"_s, u"固定课(双击第一行排序)"_s);
    MSFlexGrid7 = listGrid(Frame7, u"MSFlexGrid7"_s);
    Frame8 = plainFrame(Frame7, u"Frame8"_s);
    // Only the size is set here; rf places Frame8 below MSFlexGrid7 when tab 3 is shown.
    Frame8->resize(twipsToPixelsX(2655), twipsToPixelsY(435));
    Command17 = button(Frame8, u"Command17"_s, u"新增"_s, 0, 30, buttonWidth, buttonHeight);
    Command4.add(2, Frame8, u"清除"_s)->setGeometry(twipsRect(915, 30, 825, 375));
    Command18 = button(Frame8, u"Command18"_s, u"删除"_s, 1830, 30, buttonWidth, buttonHeight);

    // Tab 4: not-available periods.
    Frame9 = newControl<QGroupBox>(tabs[4], u"Frame9"_s, u"教师不排节次设置(双击第一行排序)"_s);
    Frame14 = plainFrame(Frame9, u"Frame14"_s);
    Frame14->resize(twipsToPixelsX(2910), twipsToPixelsY(360));
    Label3 = newControl<QLabel>(Frame14, u"Label3"_s, u"教研组"_s);
    Label3->setGeometry(twipsRect(0, 45, 700, 270));
    Combo1 = editableCombo(Frame14, u"Combo1"_s);
    Combo1->setGeometry(twipsRect(720, 0, 2190, 345));
    MSFlexGrid4 = listGrid(Frame9, u"MSFlexGrid4"_s);
    Frame4 = plainFrame(Frame9, u"Frame4"_s);
    Frame4->resize(twipsToPixelsX(2655), twipsToPixelsY(435));
    Command29 = button(Frame4, u"Command29"_s, u"新增"_s, 0, 30, buttonWidth, buttonHeight);
    Command4.add(0, Frame4, u"清除"_s)->setGeometry(twipsRect(915, 30, 825, 375));
    Command13 = button(Frame4, u"Command13"_s, u"删除"_s, 1830, 30, buttonWidth, buttonHeight);

    // The window opens at its designed outer size, centred on the screen.
    setOuterSizeTwips(designedWidth, designedHeight);
    centreOnScreen();

    // rf lays out only the current tab, so a tab that becomes current has to be laid out again.
    onEvent(SSTab1, &TabControl::Click, this, &Form9::SSTab1_Click);
    onEvent(HScroll1, &QScrollBar::valueChanged, this, &Form9::HScroll1_Change);
    onEvent(VScroll1, &QScrollBar::valueChanged, this, &Form9::VScroll1_Change);
    onEvent(List3, &ListBox::MouseDown, this, &Form9::List3_MouseDown);
    onEvent(List5, &ListBox::MouseDown, this, &Form9::List5_MouseDown);
    onEvent(Combo3, &ComboBox::Click, this, &Form9::Combo3_Click);
    onEvent(Combo1, &ComboBox::Click, this, &Form9::Combo1_Click);
    onEvent(MSFlexGrid1, &FlexGrid::DblClick, this, &Form9::MSFlexGrid1_DblClick);
    onEvent(MSFlexGrid7, &FlexGrid::Click, this, &Form9::MSFlexGrid7_Click);
    onEvent(MSFlexGrid7, &FlexGrid::DblClick, this, &Form9::MSFlexGrid7_DblClick);
    onEvent(MSFlexGrid4, &FlexGrid::Click, this, &Form9::MSFlexGrid4_Click);
    onEvent(MSFlexGrid4, &FlexGrid::DblClick, this, &Form9::MSFlexGrid4_DblClick);
    // The drop handlers receive the drop position, which they turn into a cell with cellAt.
    drags().setDropHandler(MSFlexGrid3, [this](QWidget* source, int x, int y) { MSFlexGrid3_DragDrop(source, x, y); });
    drags().setDropHandler(MSFlexGrid2, [this](QWidget* source, int x, int y) { MSFlexGrid2_DragDrop(source, x, y); });

    onEvent(Command5, &QPushButton::clicked, this, &Form9::Command5_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form9::Command2_Click);
    onEvent(Command7, &QPushButton::clicked, this, &Form9::Command7_Click);
    onEvent(Command6, &QPushButton::clicked, this, &Form9::Command6_Click);
    onEvent(Command3, &QPushButton::clicked, this, &Form9::Command3_Click);
    onEvent(Command23, &QPushButton::clicked, this, &Form9::Command23_Click);
    onEvent(Command24, &QPushButton::clicked, this, &Form9::Command24_Click);
    onEvent(Command21, &QPushButton::clicked, this, &Form9::Command21_Click);
    onEvent(Command1, &QPushButton::clicked, this, &Form9::Command1_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form9::Command10_Click);
    // Each clear button's lambda captures its own index, which picks the case in Command4_Click.
    for (const auto& [i, b] : Command4)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    onEvent(Command11, &QPushButton::clicked, this, &Form9::Command11_Click);
    onEvent(Command12, &QPushButton::clicked, this, &Form9::Command12_Click);
    onEvent(Command17, &QPushButton::clicked, this, &Form9::Command17_Click);
    onEvent(Command18, &QPushButton::clicked, this, &Form9::Command18_Click);
    onEvent(Command29, &QPushButton::clicked, this, &Form9::Command29_Click);
    onEvent(Command13, &QPushButton::clicked, this, &Form9::Command13_Click);
}

// Bundles the six controls that the sheet helpers draw, fit, save and print. The form builds a
// fresh bundle on each call.
SheetControls Form9::sheetControls() const
{
    return {Picture1, Frame3, MSFlexGrid2, L1, HScroll1, VScroll1};
}

// The lists and combos are filled first, because the stored sheet choice can only tick items that
// are already in List4 and List1. The sheet is drawn only after the ticks are restored.
void Form9::Form_Load()
{
    fillTeacherGroupGrid(MSFlexGrid3);
    fillTeachingGroupList(List3, u"t"_s, u""_s);
    OLE1->hide();
    Picture2->hide();
    fillSubjectList(List4, u""_s);
    fillTeachingGroupList(Combo3, u""_s, u"t"_s);
    fillClassList(List1, u"0"_s);
    fillTeachingGroupList(Combo1, u""_s, u"t"_s);
    Combo3->setListIndex(0);
    Combo1->setListIndex(0);
    // The stored lists are read entry by entry, so a name holding ' or ,
    // is ticked again whole.
    if (const std::optional<SheetSettings> settings = readSheetSettings()) {
        selectListItemsFromSqlList(List4, settings->colname);
        selectListItemsFromSqlList(List1, settings->rowname);
    }
    renderAssignmentSheet(sheetControls());
    refillFixedLessons();
    refillAssignmentList();
}

// A minimised window has no size to correct. If the outer height is 8000 twips, 415 twips are
// added to reach 8415; the width is checked the same way.
void Form9::Form_Resize()
{
    if (isMinimized())
        return;
    // The least size is the outer one, frame included.
    if (const double outer = outerSizeTwips().height(); outer < leastHeight)
        resize(width(), height() + twipsToPixelsY(leastHeight - outer));
    if (const double outer = outerSizeTwips().width(); outer < leastWidth)
        resize(width() + twipsToPixelsX(leastWidth - outer), height());
    rf();
}

// Unloading this window also unloads Form14 and Form18.
void Form9::Form_Unload()
{
    // The conditions window and the sheet's page setup belong to this window.
    forms().unload(formNames::Form14);
    forms().unload(formNames::Form18);
}

QSizeF Form9::tabPageTwips() const
{
    // A shown tab control lays its pages out as it is resized. Before its
    // first show it does so only when it shows, so then the page is worked
    // out from the control less its strip and its frame.
    if (SSTab1->isVisible() && SSTab1->currentWidget())
        return {widthTwips(SSTab1->currentWidget()), heightTwips(SSTab1->currentWidget())};
    // The frame is the style's frame width plus one pixel and is taken off on both sides. For
    // example, a 600-pixel control with a 24-pixel strip and a frame metric of 1 leaves a page 600
    // − 24 − 4 = 572 pixels high. Neither size goes below zero.
    const int frame = SSTab1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, SSTab1) + 1;
    const int strip = SSTab1->tabBar()->sizeHint().height();
    return {pixelsToTwipsX(std::max(0, SSTab1->width() - 2 * frame)),
            pixelsToTwipsY(std::max(0, SSTab1->height() - strip - 2 * frame))};
}

void Form9::rf()
{
    // Any layout change starts the sheet scroll from nothing. The tab control then fills the
    // window, less 10 twips each way.
    assignmentPageScroll = {};
    setControlBounds(SSTab1, 0, 0, widthTwips(this) - 10, heightTwips(this) - 10);
    const QSizeF pageSize = tabPageTwips();
    const double W = pageSize.width();
    const double H = pageSize.height();

    switch (SSTab1->tab()) {
    case 0: {
        const double gridWidth = widthTwips(MSFlexGrid3);
        // The grid and its panel are centred together. With W = 11000, a 3735-twip panel and a
        // 5775-twip grid, the grid's left edge is at 745 twips.
        const double left = (W - widthTwips(Frame6) - gridWidth) / 2;
        setControlBounds(MSFlexGrid3, 0, left, 0, H - 200);
        // From where the grid now stands, so that the panel touches it.
        setControlBounds(Frame6, pixelsToTwipsY(MSFlexGrid3->y()) + (heightTwips(MSFlexGrid3) - heightTwips(Frame6)) / 2,
                         pixelsToTwipsX(MSFlexGrid3->x()) + gridWidth, 0, 0);
        break;
    }
    case 1: {
        // A page taller than the panel gives its lists the free height; a
        // shorter one shows the panel at its designed height, centred.
        const double panelHeight = layOutSheetPanel(H);
        // When the page is taller than the panel, the panel takes the full height and its top is
        // 0. On a 7000-twip page the panel stays 7395 twips high and its top is −197.5, so it
        // overflows equally above and below.
        setControlBounds(Frame18, (H - panelHeight) / 2, 0, 0, 0);
        const double left = widthTwips(Frame18);
        // The viewport takes the width to the right of the panel, less the vertical bar, and the
        // height less the horizontal bar and 50 twips. The bars are then set against its bottom
        // and right edges.
        setControlBounds(Picture1, 0, left, W - widthTwips(VScroll1) - left, H - heightTwips(HScroll1) - 50);
        const double viewportWidth = widthTwips(Picture1);
        const double viewportHeight = heightTwips(Picture1);
        setControlBounds(HScroll1, viewportHeight, left, viewportWidth, 0);
        setControlBounds(VScroll1, 0, left + viewportWidth, 0, viewportHeight);
        break;
    }
    case 2: {
        // Frame1 keeps its width and is centred. Its grid starts 200 twips down, below the
        // caption, and takes the frame's height less the button frame and 250 twips; the buttons
        // sit right under the grid.
        setControlBounds(Frame1, 0, (W - widthTwips(Frame1)) / 2, 0, H - 200);
        const double frameWidth = widthTwips(Frame1);
        setControlBounds(MSFlexGrid1, 200, (frameWidth - widthTwips(MSFlexGrid1)) / 2, 0,
                         heightTwips(Frame1) - heightTwips(Frame12) - 250);
        setControlBounds(Frame12, 200 + heightTwips(MSFlexGrid1), (frameWidth - widthTwips(Frame12)) / 2, 0, 0);
        break;
    }
    case 3: {
        // Frame7 is inset 100 twips on each side. The grid is inset 50 within the frame, and the
        // buttons are centred under it.
        setControlBounds(Frame7, 0, 100, W - 200, H - 200);
        const double frameWidth = widthTwips(Frame7);
        setControlBounds(MSFlexGrid7, 200, 50, frameWidth - 100, heightTwips(Frame7) - heightTwips(Frame8) - 250);
        setControlBounds(Frame8, 200 + heightTwips(MSFlexGrid7), (frameWidth - widthTwips(Frame8)) / 2, 0, 0);
        break;
    }
    case 4: {
        setControlBounds(Frame9, 0, 100, W - 200, H - 200);
        const double frameWidth = widthTwips(Frame9);
        setControlBounds(Frame14, 200, (frameWidth - widthTwips(Frame14)) / 2, 0, 0);
        const double gridTop = 200 + heightTwips(Frame14);
        // The grid takes what is left of the frame after two 200-twip margins, the group filter
        // above it and the buttons below it.
        setControlBounds(MSFlexGrid4, gridTop, 50, frameWidth - 100,
                         heightTwips(Frame9) - 200 - heightTwips(Frame14) - heightTwips(Frame4) - 200);
        setControlBounds(Frame4, gridTop + heightTwips(MSFlexGrid4), (frameWidth - widthTwips(Frame4)) / 2, 0, 0);
        break;
    }
    default:
        break;
    }
    // The sheet page is fitted whichever tab is current.
    fitSheetPage(sheetControls());
}

// Returns the height the panel takes. For a height of 8000, free is 605, so List1 is 4605 twips
// high, Frame11 moves to 6485 and 8000 is returned. For any height of 7395 or less, free is 0 and
// 7395 is returned.
double Form9::layOutSheetPanel(double height)
{
    const double free = std::max(0.0, height - sheetPanelHeight);
    Frame18->resize(twipsToPixelsX(sheetPanelWidth), twipsToPixelsY(sheetPanelHeight + free));
    SSTab2->setGeometry(twipsRect(75, 0, 1965, 5745 + free));
    // Each list is alone on its tab of SSTab2, so each takes all the free
    // height; what stands below it moves down by as much.
    List1->setGeometry(twipsRect(30, 30, 1845, 4000 + free));
    Frame22->setGeometry(twipsRect(30, 4080 + free, 1845, 1200));
    List4->setGeometry(twipsRect(30, 30, 1845, 4000 + free));
    Frame21->setGeometry(twipsRect(30, 4080 + free, 1845, 450));
    List5->setGeometry(twipsRect(30, 420, 1845, 3660 + free));
    Frame2->setGeometry(twipsRect(30, 4130 + free, 1845, 1100));
    Frame11->setGeometry(twipsRect(75, 5880 + free, 1980, 1455));
    return sheetPanelHeight + free;
}

void Form9::SSTab1_Click()
{
    rf();
}

void Form9::HScroll1_Change()
{
    // The scroll value is an offset in twips. Frame3 moves left by that amount plus 100, so a
    // value of 500 puts it at −600 twips. The value is kept in assignmentPageScroll, which rf
    // clears.
    Frame3->move(twipsToPixelsX(-HScroll1->value() - 100), Frame3->y());
    assignmentPageScroll.horizontal = HScroll1->value();
}

void Form9::VScroll1_Change()
{
    // Vertical scrolling works in the same way: Frame3's top is placed at minus the value, less
    // 100 twips.
    Frame3->move(Frame3->x(), twipsToPixelsY(-VScroll1->value() - 100));
    assignmentPageScroll.vertical = VScroll1->value();
}

void Form9::List3_MouseDown(Qt::MouseButton, const QPoint& pos)
{
    // A press on no item picks nothing and drags nothing, whichever item
    // was picked last.
    const QListWidgetItem* pressed = List3->itemAt(pos);
    // Both the group and its delete flag are cleared before the hit test, so a missed press leaves
    // nothing from a previous drag.
    draggedGroupClears_ = false;
    draggedGroup_.clear();
    if (!pressed)
        return;
    const int index = List3->row(pressed);
    draggedGroup_ = trimBlanks(List3->itemText(index));
    // Whether the item is the delete entry is judged by its place in the list, not by its text.
    draggedGroupClears_ = pseudoItemAt(List3, index) == PseudoItem::Delete;
    drags().begin(List3, dragIcon());
}

void Form9::MSFlexGrid3_DragDrop(QWidget* source, int x, int y)
{
    FlexGrid* grid = MSFlexGrid3;
    if (grid->rows() < 2)
        return;
    const GridCell cell = grid->cellAt(x, y);
    // Drops on the title row, on column 0 or outside any cell change nothing.
    if (!cell.isValid() || cell.row == 0 || cell.col == 0)
        return;
    const QString teacher = trimBlanks(grid->text(cell.row, 1));
    if (source != List3)
        return;
    // Only column 2 holds the group. A drop on any other column throws the dragged group away, so
    // the next drop needs a fresh press on List3.
    if (cell.col != 2) {
        draggedGroup_.clear();
        return;
    }
    // "删除" is the list's first item; a group that happens to bear that
    // name is still a group.
    const QString group = draggedGroupClears_ ? QString() : draggedGroup_;
    // An empty group is stored and shown when the delete entry was dragged, which removes the
    // teacher from any group.
    setTeacherGroup(teacher, group);
    grid->setText(cell.row, 2, group);
    draggedGroup_.clear();
}

void Form9::Combo3_Click()
{
    // When requireComboChoice leaves failureFlag set, List5 keeps the teachers it already shows.
    requireComboChoice(Combo3, u"选择教研组"_s);
    if (failureFlag)
        return;
    fillTeacherList(List5, u"t"_s, chosenTeacherGroup(Combo3));
}

void Form9::List5_MouseDown(Qt::MouseButton, const QPoint& pos)
{
    // A press on no item (beside the items, or on an empty list) picks no
    // teacher, whichever was picked last; its drag begins all the same, and
    // its drop on the sheet asks for a teacher.
    const QListWidgetItem* pressed = List5->itemAt(pos);
    // Without an item the index is −1, and its text and pseudo-item lookup follow from that.
    const int index = pressed ? List5->row(pressed) : -1;
    const QString item = trimBlanks(List5->itemText(index));
    // The two fixed items are known by their place at the head of the list,
    // so a teacher named "删除" or "无教师" is assigned like any other.
    switch (pseudoItemAt(List5, index)) {
    case PseudoItem::Delete:
        // Both fixed entries carry the code "000" together with their fixed names.
        draggedTeacher_ = {DraggedTeacher::Delete, u"删除"_s, u"000"_s};
        break;
    case PseudoItem::NoTeacher:
        draggedTeacher_ = {DraggedTeacher::NoTeacher, u"无教师"_s, u"000"_s};
        break;
    default:
        // A teacher's item text is taken as a three-character code, three more characters, then
        // the name. The code is left(3), and the name starts at the seventh character.
        draggedTeacher_ = {DraggedTeacher::Teacher, item.mid(6), item.left(3)};
        break;
    }
    drags().begin(List5, dragIcon());
}

void Form9::MSFlexGrid2_DragDrop(QWidget* source, int x, int y)
{
    FlexGrid* grid = MSFlexGrid2;
    if (grid->rows() < 2)
        return;
    // Beyond the last row or column there is no cell, and nothing to assign.
    const GridCell cell = grid->cellAt(x, y);
    if (!cell.isValid() || cell.row == 0 || cell.col == 0)
        return;
    // A drop on row 3, column 2 reads the class from text(3, 0) and the subject from text(0, 2).
    const QString className = trimBlanks(grid->text(cell.row, 0));
    const QString subjectName = trimBlanks(grid->text(0, cell.col));
    if (source != List5)
        return;
    if (draggedTeacher_.name.isEmpty()) {
        dialogs().inform(u"选中教师"_s);
        return;
    }
    // The cell shows whatever text assignTeacher returns for the drop. Clearing the name
    // afterwards means a second drop without a new press asks for a teacher.
    grid->setText(cell.row, cell.col, assignTeacher(className, subjectName, draggedTeacher_));
    draggedTeacher_.name.clear();
}

void Form9::Combo1_Click()
{
    requireComboChoice(Combo1, u"选择教研组"_s);
    if (failureFlag)
        return;
    // The chosen group is also kept as the filter for later refills after a clear or a delete.
    refillUnavailable(chosenTeacherGroup(Combo1));
}

void Form9::refillAssignmentList()
{
    fillAssignmentListGrid(MSFlexGrid1);
}

void Form9::refillFixedLessons()
{
    // Refilling rebuilds the rows, so any chosen row is forgotten; the same happens in
    // refillUnavailable.
    chosenFixedLesson_.reset();
    fillFixedLessonGrid(MSFlexGrid7);
}

void Form9::refillUnavailable(const TeacherGroup& group)
{
    chosenUnavailable_.reset();
    // Command4_Click and Command13_Click refill with this stored group, so the grid keeps the
    // user's filter.
    unavailableFilter_ = group;
    fillTeacherUnavailableGrid(MSFlexGrid4, group);
}

namespace {
// The data row under the mouse of a click, highlighted across the grid; -1
// for the title row, the space below the rows, or a grid without data rows.
int clickedDataRow(FlexGrid* grid)
{
    const int row = grid->mouseRow();
    if (grid->rows() < 2 || row < 1)
        return -1;
    // The whole row is selected, from column 0 to the last column.
    grid->selectRange(row, 0, row, grid->cols() - 1);
    return row;
}

// A double-click on a title cell sorts the rows on that column; true when
// it did.
bool sortOnTitle(FlexGrid* grid)
{
    // A mouse column below 0 means the double-click fell beside the columns.
    if (grid->mouseRow() != 0 || grid->mouseCol() < 0)
        return false;
    grid->sortRows(grid->mouseCol());
    return true;
}

// Highlights the row that holds the chosen record, wherever a sort took it.
template <class Key, class KeyOfRow>
void highlightChosen(FlexGrid* grid, const std::optional<Key>& chosen, KeyOfRow keyOfRow)
{
    if (!chosen)
        return;
    // Data rows are searched from row 1 for the chosen key. Only the first match is highlighted,
    // and if no row matches nothing is selected.
    for (int r = 1; r < grid->rows(); ++r)
        if (keyOfRow(grid, r) == *chosen) {
            grid->selectRange(r, 0, r, grid->cols() - 1);
            return;
        }
}
} // namespace

void Form9::MSFlexGrid1_DblClick()
{
    // The assignment list keeps no chosen row, so a sort needs no highlighting afterwards.
    sortOnTitle(MSFlexGrid1);
}

void Form9::MSFlexGrid7_Click()
{
    // The record's key is kept rather than its row number, because sorting moves rows.
    if (const int row = clickedDataRow(MSFlexGrid7); row > 0)
        chosenFixedLesson_ = fixedLessonKeyOfRow(MSFlexGrid7, row);
}

void Form9::MSFlexGrid7_DblClick()
{
    // After a sort the chosen record's row is found again by its key and highlighted.
    if (sortOnTitle(MSFlexGrid7))
        highlightChosen(MSFlexGrid7, chosenFixedLesson_, fixedLessonKeyOfRow);
}

void Form9::MSFlexGrid4_Click()
{
    if (const int row = clickedDataRow(MSFlexGrid4); row > 0)
        chosenUnavailable_ = unavailableKeyOfRow(MSFlexGrid4, row);
}

void Form9::MSFlexGrid4_DblClick()
{
    if (sortOnTitle(MSFlexGrid4))
        highlightChosen(MSFlexGrid4, chosenUnavailable_, unavailableKeyOfRow);
}

void Form9::Command5_Click()
{
    // The menu button opens Form4.
    forms().show(formNames::Form4, WindowShow::Normal);
}

// Both help buttons open the same help document.
void Form9::openHelp()
{
    showHelpDocument(u"教师分工.doc"_s);
}

void Form9::Command2_Click()
{
    openHelp();
}

void Form9::Command7_Click()
{
    openHelp();
}

void Form9::Command6_Click()
{
    copyGridToClipboard(MSFlexGrid3);
}

void Form9::Command3_Click()
{
    copyGridToClipboard(MSFlexGrid2);
}

void Form9::storeChoice()
{
    // Both confirm buttons store the ticked subjects (List4) and classes (List1), then redraw the
    // sheet. Form_Load reads these back as colname and rowname.
    storeSheetChoice(selectedItemsToSqlList(List4), selectedItemsToSqlList(List1));
    renderAssignmentSheet(sheetControls());
}

void Form9::Command23_Click()
{
    storeChoice();
}

void Form9::Command24_Click()
{
    storeChoice();
}

void Form9::notYetBuilt(const QString& caption)
{
    // The message names the feature by the caption passed in.
    dialogs().inform(u"“%1”的功能尚未提供。"_s.arg(caption));
}

void Form9::Command21_Click()
{
    // Form18 is shown only when it is registered; otherwise a message names the button instead.
    if (!forms().isRegistered(formNames::Form18)) {
        notYetBuilt(Command21->text());
        return;
    }
    forms().show(formNames::Form18, WindowShow::Normal);
}

void Form9::Command1_Click()
{
    // A preview that could not be written shows no older picture instead.
    const bool saved = saveAssignmentPreview(this, Frame3, Picture2);
    // Pending events run before Form1 is unloaded and opened again, so a preview that is already
    // open is not just brought to the front.
    QCoreApplication::processEvents();
    forms().unload(formNames::Form1);
    if (saved)
        forms().show(formNames::Form1, WindowShow::Normal);
}

void Form9::showAddedUnavailablePeriods()
{
    // Puts the not-available filter back to its first entry and switches to that tab.
    Combo1->setListIndex(0);
    SSTab1->setTab(4);
}

void Form9::showAddedFixedLessons()
{
    // The fixed-lesson grid is refilled before its tab is shown, which also drops any chosen row.
    refillFixedLessons();
    SSTab1->setTab(3);
}

void Form9::Command10_Click()
{
    // Printing uses the same Frame3 and Picture2 pair as the preview.
    printAssignmentPage(this, Frame3, Picture2);
}

void Form9::Command4_Click(int index)
{
    // Whatever is cleared, and also on No, a chosen row is no longer trusted.
    chosenFixedLesson_.reset();
    chosenUnavailable_.reset();
    // Index 0 clears not-available periods, 1 clears all assignments, and 2 clears fixed lessons.
    // Each asks first, and any other index does nothing.
    switch (index) {
    case 0:
        if (!dialogs().askCritical(u"确认删除所有教师排课限制吗？"_s))
            return;
        clearUnavailablePeriods();
        refillUnavailable(unavailableFilter_);
        break;
    case 1:
        if (!dialogs().askCritical(u"确认删除所有分工吗（包括不可见的分工部分）？排课信息也将删除"_s))
            return;
        clearAllAssignments();
        // After all assignments are cleared, the sheet, the assignment list and the fixed lessons
        // are all rebuilt.
        renderAssignmentSheet(sheetControls());
        // The lists would otherwise go on showing rows that are gone.
        refillAssignmentList();
        refillFixedLessons();
        break;
    case 2:
        if (!dialogs().askCritical(u"确认删除所有固定课设置吗？"_s))
            return;
        clearFixedLessons();
        refillFixedLessons();
        break;
    default:
        break;
    }
}

void Form9::Command11_Click()
{
    copyGridToClipboard(MSFlexGrid1);
}

void Form9::Command12_Click()
{
    refillAssignmentList();
}

void Form9::Command17_Click()
{
    // Form14 opens on its tab 1. If show does not return a Form14, the window is shown but its tab
    // is left as it is.
    if (auto* conditions = qobject_cast<Form14*>(forms().show(formNames::Form14, WindowShow::Normal)))
        conditions->SSTab1->setTab(1);
}

void Form9::Command18_Click()
{
    // A delete needs a row chosen by a click.
    if (!chosenFixedLesson_) {
        dialogs().inform(u"选中表格中删除项"_s);
        return;
    }
    if (!dialogs().askCritical(u"确认删除此设置吗？"_s))
        return;
    // The deletion goes by the stored key, so the grid's current sort order does not matter. The
    // refill that follows clears the choice.
    deleteFixedLesson(*chosenFixedLesson_);
    refillFixedLessons();
}

void Form9::Command29_Click()
{
    // New not-available periods are added in Form14 on its tab 0, with Combo9 set to its first
    // entry.
    if (auto* conditions = qobject_cast<Form14*>(forms().show(formNames::Form14, WindowShow::Normal))) {
        conditions->SSTab1->setTab(0);
        conditions->Combo9->setListIndex(0);
    }
}

void Form9::Command13_Click()
{
    // The not-available grid follows the same rules: a click must choose a row, and the grid is
    // refilled with the same group filter after the delete.
    if (!chosenUnavailable_) {
        dialogs().inform(u"选中表格中删除项"_s);
        return;
    }
    if (!dialogs().askCritical(u"确认删除此设置吗?"_s))
        return;
    deleteUnavailablePeriod(*chosenUnavailable_);
    refillUnavailable(unavailableFilter_);
}
