#include "Form8.h"
#include "cells.h"
#include "pageprint.h"
#include "pages.h"
#include "workbench.h"

#include "common/grids.h"
#include "common/lookups.h"
#include "common/picklists.h"
#include "common/sharedstate.h"
#include "common/validation.h"
#include "engine/lessons.h"
#include "engine/pagecells.h"
#include "engine/pagedrops.h"
#include "engine/paste.h"
#include "engine/slotswap.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/dragdrop.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/look.h"
#include "platform/numbers.h"
#include "platform/picturebox.h"
#include "platform/textcompare.h"
#include "platform/units.h"
#include "platform/windowkit.h"
#include "shell/timetablecopy.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPolygon>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QWheelEvent>

#include <functional>
#include <optional>

using namespace Qt::StringLiterals;

QString pageKind;
QString currentClass;
QString currentTeacher;
QString currentPlace;
qint32 pageScrollLeft = 0;
qint32 pageScrollTop = 0;

namespace {
// The state lives for the run; tests put it back to its start.
const bool registered = registerStateReset([] {
    pageKind.clear();
    currentClass.clear();
    currentTeacher.clear();
    currentPlace.clear();
    pageScrollLeft = 0;
    pageScrollTop = 0;
});

constexpr double panelWidth = 2520;
constexpr double panelMargin = 50;
constexpr double hScrollHeight = 255;
constexpr double vScrollWidth = 225;
constexpr double viewportGap = 60;
// The panel's controls at their least: the tree and the subject list grow
// into any height the panel has beyond panelHeight.
constexpr double panelHeight = 8115;
constexpr double treeTop = 2460, treeHeight = 1875;
constexpr double listHeight = 1500;
constexpr double weeksTop = 5850, weeksHeight = 2220;
constexpr int keyRole = Qt::UserRole + 1;

// Pictures of the tree, numbered from 1 as the tree names them.
enum TreePicture { ClassOrPlace = 1, ClosedRoot = 2, OpenRoot = 3, Teacher = 4, MasterTimetable = 5 };

double widthTwips(const QWidget* w)
{
    return pixelsToTwipsX(w->width());
}
double heightTwips(const QWidget* w)
{
    return pixelsToTwipsY(w->height());
}

QLabel* boxedLabel(QWidget* parent, const QString& name, const QString& caption)
{
    auto* label = newControl<QLabel>(parent, name, caption);
    label->setFrameShape(QFrame::Box);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QLabel* pageLabel(QWidget* parent, const QString& name)
{
    auto* label = newControl<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    return label;
}

FlexGrid* pageGrid(QWidget* parent, const QString& name)
{
    auto* grid = newControl<FlexGrid>(parent, name);
    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->setBackColor(Qt::white);
    grid->setBackColorBkg(Qt::white);
    grid->setGridColor(Qt::black);
    grid->setRowHeightMinTwips(300);
    grid->setWordWrap(true);
    // A cell holding more than its row shows reads from its first lesson on.
    grid->setTallTextFromTop(true);
    grid->setOuterGridLines(true);
    grid->setFrameShape(QFrame::NoFrame);
    // The grid is the paper's size; a table longer than the paper is cut
    // off there, as on the printed page, never scrolled inside it.
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    return grid;
}

// The five pictures of the tree, 16 by 16 pixels, drawn here.
QList<QPixmap> treePictures()
{
    const auto picture = [](const std::function<void(QPainter&)>& draw) {
        QPixmap pixmap(16, 16);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(QColor(90, 90, 90));
        draw(p);
        return pixmap;
    };
    const QColor folder(240, 200, 80);
    return {
        // a class or a place: a sheet
        picture([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(3, 1, 10, 13);
            p.drawLine(5, 5, 11, 5);
            p.drawLine(5, 8, 11, 8);
            p.drawLine(5, 11, 11, 11);
        }),
        // a closed root: a folder
        picture([folder](QPainter& p) {
            p.setBrush(folder);
            p.drawRect(1, 4, 14, 10);
            p.drawRect(1, 2, 6, 2);
        }),
        // an open root: a folder with its lid up
        picture([folder](QPainter& p) {
            p.setBrush(folder.darker(115));
            p.drawRect(1, 4, 14, 10);
            p.setBrush(folder.lighter(120));
            p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
        }),
        // a teacher: a head and shoulders
        picture([](QPainter& p) {
            p.setBrush(QColor(60, 140, 60));
            p.drawEllipse(5, 1, 6, 6);
            p.drawRoundedRect(2, 8, 12, 7, 3, 3);
        }),
        // the master timetable: a grid
        picture([](QPainter& p) {
            p.setBrush(Qt::white);
            p.drawRect(1, 1, 14, 14);
            for (int i = 4; i < 15; i += 4) {
                p.drawLine(1, i, 15, i);
                p.drawLine(i, 1, i, 15);
            }
        }),
    };
}

QString lessonTitleSuffix(const QString& kind)
{
    if (kind == u"b"_s)
        return u"—班级课表"_s;
    if (kind == u"j"_s)
        return u"—教师课表"_s;
    return u"—地点课表"_s;
}

QPixmap markPicture(SwapMark mark)
{
    // Read afresh at every drag: the pictures are files of the program
    // folder, and a missing one leaves its cells unmarked.
    return QPixmap(programFile(mark == SwapMark::Blue ? u"blue.jpg"_s : u"green.jpg"_s));
}

void showCell(FlexGrid* grid, int row, int col, const CellView& cell)
{
    grid->setText(row, col, cell.text);
    grid->setCellBackColor(row, col, cell.red ? colours::red : 0);
}
} // namespace

Form8::Form8() : Form(formNames::Form8)
{
    setWindowTitle(u"教师排课"_s);

    Frame3 = plainFrame(this, u"Frame3"_s);
    place(Frame3, 75, 150, panelWidth, panelHeight);
    Frame4 = plainFrame(Frame3, u"Frame4"_s);
    place(Frame4, -30, 0, 2520, 2400);

    const struct {
        QPushButton*& button;
        const char16_t* name;
        const char16_t* caption;
        const char16_t* tip;
        int left, top, width, height;
    } buttons[] = {
        {Command18, u"Command18", u"页面设置", u"", 45, 90, 915, 330},
        {Command22, u"Command22", u"复制区域", u"", 990, 90, 915, 330},
        {Command4, u"Command4", u"锁定", u"当前班级锁定", 1950, 90, 525, 330},
        {Command23, u"Command23", u"粘贴排课", u"", 60, 465, 915, 330},
        {Command14, u"Command14", u"排课报告", u"", 1005, 465, 915, 330},
        {Command8, u"Command8", u"解锁", u"当前班级解锁", 1950, 450, 525, 330},
        {Command2, u"Command2", u"删除", u"删除当前班级课表", 60, 825, 525, 330},
        {Command11, u"Command11", u"统计", u"", 675, 825, 525, 330},
        {Command3, u"Command3", u"预览", u"", 1305, 840, 525, 330},
        {Command17, u"Command17", u"打印", u"", 1950, 825, 525, 330},
        {Command12, u"Command12", u"纵向导出", u"", 60, 1200, 915, 330},
        {Command19, u"Command19", u"横向导出", u"", 1005, 1200, 915, 330},
        {Command13, u"Command13", u"帮助", u"", 1950, 1200, 525, 330},
        {Command16, u"Command16", u"备份", u"总课表备份", 75, 1575, 525, 330},
        {Command10, u"Command10", u"菜单", u"", 630, 1560, 1830, 330},
    };
    for (const auto& b : buttons) {
        b.button = newControl<QPushButton>(Frame4, QString::fromUtf16(b.name), QString::fromUtf16(b.caption));
        b.button->setToolTip(QString::fromUtf16(b.tip));
        place(b.button, b.left, b.top, b.width, b.height);
    }
    Check1 = newControl<QCheckBox>(Frame4, u"Check1"_s, u"可调课显示"_s);
    // Wide enough for its longer caption "没有锁定课显示" on one line.
    place(Check1, 45, 1950, 1680, 420);
    QLabel* hint = Label1.add(1, Frame4, u"双击进入教师课表"_s);
    hint->setWordWrap(true);
    setForeColour(hint, colours::blue);
    place(hint, 1740, 1965, 780, 405);

    ImageList1 = treePictures();
    TreeView1 = newControl<TreeView>(Frame3, u"TreeView1"_s);
    TreeView1->setHeaderHidden(true);
    TreeView1->setColumnCount(1);
    TreeView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TreeView1->setIconSize(QSize(16, 16));

    List3 = newControl<ListBox>(Frame3, u"List3"_s);
    setBackColour(List3, colours::windowBackground);

    Frame19 = plainFrame(Frame3, u"Frame19"_s);
    layOutPanel(panelHeight);
    Label9 = boxedLabel(Frame19, u"Label9"_s, u"开课时间"_s);
    place(Label9, 60, 0, 2265, 270);
    Option3 = newControl<QRadioButton>(Frame19, u"Option3"_s, u"每周"_s);
    place(Option3, 120, 315, 1000, 270);
    Option4 = newControl<QRadioButton>(Frame19, u"Option4"_s, u"单周"_s);
    place(Option4, 1200, 315, 1000, 270);
    Option5 = newControl<QRadioButton>(Frame19, u"Option5"_s, u"双周"_s);
    place(Option5, 120, 600, 1000, 270);
    Option6 = newControl<QRadioButton>(Frame19, u"Option6"_s, u"特定周次"_s);
    place(Option6, 1200, 600, 1125, 270);
    Text5 = newControl<QLineEdit>(Frame19, u"Text5"_s);
    place(Text5, 120, 900, 2205, 300);
    QLabel* weeksHint = Label1.add(4, Frame19, u"特定周次例：1-6,12,13"_s);
    setForeColour(weeksHint, colours::blue);
    place(weeksHint, 120, 1230, 2265, 240);
    Label10 = boxedLabel(Frame19, u"Label10"_s, u"上课地点"_s);
    place(Label10, 60, 1500, 2265, 270);
    Combo4 = newControl<ComboBox>(Frame19, u"Combo4"_s);
    place(Combo4, 60, 1815, 1140, 315);
    QLabel* capacity = Label1.add(2, Frame19, u"班级容量："_s);
    capacity->setWordWrap(true);
    setForeColour(capacity, colours::blue);
    place(capacity, 1245, 1800, 1140, 405);

    Picture1 = newControl<PictureBox>(this, u"Picture1"_s);
    Picture1->setBackColor(colourFromNumber(colours::buttonShadow));
    Frame1 = plainFrame(Picture1, u"Frame1"_s);
    setBackColour(Frame1, colours::windowBackground);
    MSFlexGrid1 = pageGrid(Frame1, u"MSFlexGrid1"_s);
    MSFlexGrid2 = pageGrid(Frame1, u"MSFlexGrid2"_s);
    MSFlexGrid4 = pageGrid(Frame1, u"MSFlexGrid4"_s);
    L1 = pageLabel(Frame1, u"L1"_s);
    L2 = pageLabel(Frame1, u"L2"_s);
    L2->setFont(namedFont(u"宋体"_s, 9, false, true));
    L3 = pageLabel(Frame1, u"L3"_s);
    Picture2 = newControl<PictureBox>(Picture1, u"Picture2"_s);
    Picture2->setAutoSize(true);
    Picture2->hide();

    HScroll1 = newControl<QScrollBar>(this, u"HScroll1"_s, Qt::Horizontal);
    VScroll1 = newControl<QScrollBar>(this, u"VScroll1"_s, Qt::Vertical);
    for (QScrollBar* bar : {HScroll1, VScroll1}) {
        bar->setRange(0, 0);
        // Change runs when the value is set, not while the thumb is dragged.
        bar->setTracking(false);
        bar->hide();
    }
    MSFlexGrid3 = newControl<FlexGrid>(this, u"MSFlexGrid3"_s);
    MSFlexGrid3->hide();

    setOuterSizeTwips(11610, 8325);
    setOuterMinimumSizeTwips(11730, 8445);

    onEvent(TreeView1, &TreeView::NodeClick, this, &Form8::TreeView1_NodeClick);
    onEvent(TreeView1, &QTreeWidget::itemDoubleClicked, this, &Form8::TreeView1_NodeDblClick);
    onEvent(TreeView1, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, ImageList1[OpenRoot - 1]); });
    onEvent(TreeView1, &QTreeWidget::itemCollapsed, this,
            [this](QTreeWidgetItem* item) { item->setIcon(0, ImageList1[ClosedRoot - 1]); });
    onEvent(HScroll1, &QScrollBar::valueChanged, this, &Form8::HScroll1_Change);
    onEvent(VScroll1, &QScrollBar::valueChanged, this, &Form8::VScroll1_Change);
    onEvent(Option3, &QRadioButton::clicked, this, &Form8::Option3_Click);
    onEvent(Option4, &QRadioButton::clicked, this, &Form8::Option4_Click);
    onEvent(Option5, &QRadioButton::clicked, this, &Form8::Option5_Click);
    onEvent(Option6, &QRadioButton::clicked, this, &Form8::Option6_Click);
    onUserGotFocus(Text5, this, &Form8::Text5_GotFocus);
    onEvent(Combo4, &ComboBox::Click, this, &Form8::Combo4_Click);

    onEvent(Command18, &QPushButton::clicked, this, &Form8::Command18_Click);
    onEvent(Command22, &QPushButton::clicked, this, &Form8::Command22_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form8::Command4_Click);
    onEvent(Command23, &QPushButton::clicked, this, &Form8::Command23_Click);
    onEvent(Command14, &QPushButton::clicked, this, &Form8::Command14_Click);
    onEvent(Command8, &QPushButton::clicked, this, &Form8::Command8_Click);
    onEvent(Command2, &QPushButton::clicked, this, &Form8::Command2_Click);
    onEvent(Command11, &QPushButton::clicked, this, &Form8::Command11_Click);
    onEvent(Command3, &QPushButton::clicked, this, &Form8::Command3_Click);
    onEvent(Command17, &QPushButton::clicked, this, &Form8::Command17_Click);
    onEvent(Command12, &QPushButton::clicked, this, &Form8::Command12_Click);
    onEvent(Command19, &QPushButton::clicked, this, &Form8::Command19_Click);
    onEvent(Command13, &QPushButton::clicked, this, &Form8::Command13_Click);
    onEvent(Command16, &QPushButton::clicked, this, &Form8::Command16_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form8::Command10_Click);
    onEvent(Check1, &QCheckBox::clicked, this, &Form8::Check1_Click);

    onEvent(List3, &ListBox::MouseDown, this,
            [this](Qt::MouseButton, const QPoint& pos) { List3_MouseDown(pos.x(), pos.y()); });
    onEvent(MSFlexGrid1, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton, const QPoint& pos) { MSFlexGrid1_MouseDown(pos.x(), pos.y()); });
    onEvent(MSFlexGrid2, &FlexGrid::MouseDown, this,
            [this](Qt::MouseButton, const QPoint& pos) { MSFlexGrid2_MouseDown(pos.x(), pos.y()); });
    onEvent(MSFlexGrid1, &FlexGrid::DblClick, this, &Form8::MSFlexGrid1_DblClick);
    onEvent(MSFlexGrid2, &FlexGrid::DblClick, this, &Form8::MSFlexGrid2_DblClick);
    drags().setDropHandler(MSFlexGrid1, [this](QWidget* source, int x, int y) { MSFlexGrid1_DragDrop(source, x, y); });
    drags().setDropHandler(MSFlexGrid2, [this](QWidget* source, int x, int y) { MSFlexGrid2_DragDrop(source, x, y); });

    // The wheel over the page (its grid, its margin, its labels) or the
    // viewport around it scrolls the page. The viewport sees what the page's
    // frame and labels let pass; the grids would scroll their own cells.
    Picture1->installEventFilter(this);
    for (FlexGrid* grid : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid4})
        grid->viewport()->installEventFilter(this);
}

bool Form8::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Wheel)
        return Form::eventFilter(watched, event);
    scrollPageByWheel(static_cast<QWheelEvent*>(event));
    return true;
}

void Form8::scrollPageByWheel(QWheelEvent* event)
{
    // As a scroll area does: the wheel turned more across than down moves
    // the page across. The scroll bar takes the turn as it takes one over
    // itself, and its Change moves the page; a page that fits has none.
    const QPoint turn = event->angleDelta();
    QScrollBar* bar = std::abs(turn.x()) > std::abs(turn.y()) ? HScroll1 : VScroll1;
    if (!bar->isHidden())
        QCoreApplication::sendEvent(bar, event);
    event->accept();
}

void Form8::Form_Load()
{
    centreOnScreen();
    MSFlexGrid3->hide();
    Picture2->hide();
    fillSubjectList(List3, u"t"_s);
    fillPlaceCombo();
    Combo4->setListIndex(0);
    Option3->setChecked(true);
    Option3_Click();
    pageKind = u"b"_s;
    // A class kept from a timetable opened before may be none of this one's;
    // its page would take lessons for a class this timetable does not have.
    if (!currentClass.isEmpty() && classIdByName(currentClass).isEmpty())
        currentClass.clear();
    buildClassTimetablePage();
    fillTree();
}

void Form8::Form_Resize()
{
    if (isMinimized())
        return;
    rf();
}

void Form8::Form_Unload()
{
    // The windows opened from the workbench close with it.
    for (const QString& name :
         {formNames::Form16, formNames::Form13, formNames::Form15, formNames::Form17, formNames::Form7})
        forms().unload(name);
}

void Form8::fillTree()
{
    TreeView1->clear();
    const auto addNode = [this](QTreeWidgetItem* parent, const QString& key, const QString& text, int picture) {
        auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(TreeView1);
        item->setText(0, text);
        item->setData(0, keyRole, key);
        item->setIcon(0, ImageList1[picture - 1]);
        return item;
    };
    QTreeWidgetItem* classes = addNode(nullptr, u"b"_s, u"班级"_s, ClosedRoot);
    QTreeWidgetItem* teachers = addNode(nullptr, u"j"_s, u"教师"_s, ClosedRoot);
    QTreeWidgetItem* places = addNode(nullptr, u"d"_s, u"地点"_s, ClosedRoot);
    addNode(nullptr, u"z"_s, u"总课表"_s, MasterTimetable);

    const TreeEntries entries = readTreeEntries();
    for (const QString& name : entries.classes)
        addNode(classes, u"b"_s + name, name, ClassOrPlace);
    for (const auto& [id, name] : entries.teachers)
        addNode(teachers, u"j"_s + id + name, id + name, Teacher);
    for (const QString& name : entries.places)
        addNode(places, u"d"_s + name, name, ClassOrPlace);
}

QTreeWidgetItem* Form8::node(const QString& key) const
{
    for (QTreeWidgetItemIterator it(TreeView1); *it; ++it)
        if ((*it)->data(0, keyRole).toString() == key)
            return *it;
    return nullptr;
}

void Form8::fillPlaceCombo()
{
    Combo4->clear();
    Combo4->addItem(u"默认"_s);
    Combo4->addItems(namedPlaces());
}

FlexGrid* Form8::gridOf(const QString& kind) const
{
    if (kind == u"j"_s)
        return MSFlexGrid2;
    if (kind == u"d"_s)
        return MSFlexGrid4;
    return MSFlexGrid1;
}

bool Form8::buildClassTimetablePage()
{
    return buildPage(u"b"_s);
}

bool Form8::buildTeacherTimetablePage()
{
    return buildPage(u"j"_s);
}

bool Form8::buildPlaceTimetablePage()
{
    return buildPage(u"d"_s);
}

bool Form8::buildPage(const QString& kind)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    if (!settings) {
        dialogs().inform(u"此课表缺少这一页面的页面设置，无法显示课表。"_s);
        return false;
    }
    FlexGrid* grid = gridOf(kind);
    for (FlexGrid* g : {MSFlexGrid1, MSFlexGrid2, MSFlexGrid4})
        g->setVisible(g == grid);

    const PageSkeleton skeleton = readPageSkeleton(settings->colname, settings->rowname);
    std::optional<FlexGrid::TextBatch> batch(grid);
    layOutPageGrid(grid, skeleton, *settings);
    pageLayouts_.insert(grid, std::make_shared<const PageSkeleton>(skeleton));

    QString name;
    if (kind == u"b"_s) {
        name = currentClass;
        writePageCells(grid, classPageCells(skeleton, classPageLessons(currentClass)));
    } else if (kind == u"j"_s) {
        name = currentTeacher;
        writePageCells(grid, teacherPageCells(skeleton, teacherPageLessons(currentTeacher)));
    } else {
        name = currentPlace;
        writePageCells(grid, placePageCells(skeleton, placePageLessons(currentPlace)));
    }
    batch.reset();

    setControlBounds(Frame1, 0, 0, settings->w, settings->h);
    const PageSettings::Label& t1 = settings->t1;
    placePageLabel(L1, t1.left, t1.top, pageFont(t1.font, t1.size, t1.bold), t1.caption);
    const PageSettings::Label& t2 = settings->t2;
    // The name label is underlined on every page.
    placePageLabel(L2, t2.left, t2.top, pageFont(t2.font, t2.size, t2.bold, true), name);
    const PageSettings::Label& t3 = settings->t3;
    placePageLabel(L3, t3.left, t3.top, pageFont(t3.font, t3.size, t3.bold), t3.caption);
    for (QLabel* label : {L1, L2, L3})
        label->raise();

    shownKind_ = kind;
    fitPage();
    return true;
}

void Form8::fitPage()
{
    const AxisFit across = fitAxis(widthTwips(Frame1), widthTwips(Picture1), pageScrollLeft);
    const AxisFit down = fitAxis(heightTwips(Frame1), heightTwips(Picture1), pageScrollTop);
    Frame1->move(twipsToPixelsX(across.position), twipsToPixelsY(down.position));
    const auto setBar = [](QScrollBar* bar, const AxisFit& fit) {
        const QSignalBlocker block(bar);
        if (!fit.scrolls) {
            bar->setValue(0);
            bar->hide();
            return;
        }
        bar->setRange(0, fit.maximum);
        bar->setSingleStep(fit.smallChange);
        bar->setPageStep(fit.largeChange);
        bar->setValue(fit.offset);
        bar->show();
    };
    setBar(HScroll1, across);
    setBar(VScroll1, down);
    pageScrollLeft = across.offset;
    pageScrollTop = down.offset;
}

void Form8::rf()
{
    pageScrollLeft = 0;
    pageScrollTop = 0;
    const double innerWidth = widthTwips(this);
    const double innerHeight = heightTwips(this);
    // The panel keeps a margin of half panelMargin above and below.
    place(Frame3, 0, panelMargin / 2, panelWidth, innerHeight - panelMargin);
    layOutPanel(innerHeight - panelMargin);
    const double viewportWidth = std::max(0.0, innerWidth - vScrollWidth - panelWidth);
    const double viewportHeight = std::max(0.0, innerHeight - hScrollHeight - viewportGap);
    place(Picture1, panelWidth, 0, viewportWidth, viewportHeight);
    place(HScroll1, panelWidth, viewportHeight, viewportWidth, hScrollHeight);
    place(VScroll1, panelWidth + viewportWidth, 0, vScrollWidth, viewportHeight);

    // The frame takes the size of the page it shows. (While another window
    // has the timetable closed, it keeps the size it has.)
    if (timetableDb.isOpen())
        if (const std::optional<PageSettings> settings = readPageSettings(shownKind_))
            setControlBounds(Frame1, 0, 0, settings->w, settings->h);
    fitPage();
}

// In a taller panel the tree and the subject list share the free height
// in the proportion of their least heights, the week and place box below
// them; a shorter panel keeps the least heights.
void Form8::layOutPanel(double height)
{
    const double free = std::max(0.0, height - panelHeight);
    const double treeExtra = roundHalfEven(free * treeHeight / (treeHeight + listHeight));
    place(TreeView1, 30, treeTop, 2385, treeHeight + treeExtra);
    place(List3, 30, treeTop + treeHeight + treeExtra, 2385, listHeight + free - treeExtra);
    place(Frame19, 15, weeksTop + free, 2385, weeksHeight);
}

void Form8::HScroll1_Change()
{
    pageScrollLeft = HScroll1->value();
    Frame1->move(twipsToPixelsX(-pageScrollLeft), Frame1->y());
}

void Form8::VScroll1_Change()
{
    pageScrollTop = VScroll1->value();
    Frame1->move(Frame1->x(), twipsToPixelsY(-pageScrollTop));
}

void Form8::TreeView1_NodeClick(QTreeWidgetItem* item)
{
    if (!item)
        return;
    const QString key = item->data(0, keyRole).toString();
    pageKind = key.left(1);
    // A page that cannot be built leaves the page shown, and its kind with it.
    if (pageKind == u"b"_s) {
        currentClass = key.mid(1);
        if (!buildClassTimetablePage()) {
            pageKind = shownKind_;
            return;
        }
        Check1->setText(u"可调课显示"_s);
    } else if (pageKind == u"j"_s) {
        currentTeacher = key.mid(4);
        if (!buildTeacherTimetablePage()) {
            pageKind = shownKind_;
            return;
        }
        Check1->setText(u"没有锁定课显示"_s);
    } else if (pageKind == u"d"_s) {
        currentPlace = key.mid(1);
        if (!buildPlaceTimetablePage())
            pageKind = shownKind_;
    } else if (pageKind == u"z"_s) {
        showFormOrTellMissing(formNames::Form7, u"总课表"_s);
    }
}

// The second press of a double click brings this window back over the
// master timetable that the first click opened; show that one again.
void Form8::TreeView1_NodeDblClick(QTreeWidgetItem* item)
{
    if (item && item->data(0, keyRole).toString().left(1) == u"z"_s && forms().isLoaded(formNames::Form7))
        forms().show(formNames::Form7, WindowShow::Normal);
}

void Form8::Option3_Click()
{
    weekPattern = u"每周"_s;
}

void Form8::Option4_Click()
{
    weekPattern = u"单周"_s;
}

void Form8::Option5_Click()
{
    weekPattern = u"双周"_s;
}

void Form8::Option6_Click()
{
    weekPattern = trimBlanks(Text5->text());
}

void Form8::Text5_GotFocus()
{
    if (Option6->isChecked())
        return;
    // The focus leaves first, so that the message's closing does not bring it back here.
    Command18->setFocus(Qt::OtherFocusReason);
    dialogs().inform(u"点击特定周次后再输入"_s);
}

void Form8::Combo4_Click()
{
    requireComboChoice(Combo4, u"选择地点"_s);
    if (failureFlag == -1)
        return;
    Label1[2]->setText(u"班级容量："_s + placeSeats(Combo4->text()) + u"个班级"_s);
}

void Form8::showFormOrTellMissing(const QString& formName, const QString& caption)
{
    if (!forms().isRegistered(formName)) {
        dialogs().inform(caption + u"的功能尚未提供。"_s);
        return;
    }
    forms().show(formName, WindowShow::Normal);
}

void Form8::Command18_Click()
{
    if (pageKind == u"z"_s) {
        dialogs().inform(u"总课表直接导出打印，不进行页面设置"_s);
        forms().unload(formNames::Form15);
        return;
    }
    // A fresh load reads the settings of the current page kind.
    forms().unload(formNames::Form15);
    showFormOrTellMissing(formNames::Form15, u"页面设置"_s);
}

void Form8::Command22_Click()
{
    showFormOrTellMissing(formNames::Form16, u"复制区域"_s);
}

void Form8::Command23_Click()
{
    const PastePreparation paste = preparePaste(currentClass);
    if (!paste.refusal.isEmpty()) {
        dialogs().inform(paste.refusal);
        return;
    }
    if (!dialogs().askPlain(pasteQuestion(paste.sourceClass)))
        return;
    const QString refusal = pasteIntoClass(paste.sourceClass, currentClass);
    if (!refusal.isEmpty()) {
        dialogs().inform(refusal);
        return;
    }
    buildClassTimetablePage();
}

void Form8::Command14_Click()
{
    showFormOrTellMissing(formNames::Form17, u"排课报告"_s);
}

void Form8::Command11_Click()
{
    showFormOrTellMissing(formNames::Form13, u"统计"_s);
}

void Form8::Command3_Click()
{
    // A preview that could not be written shows no older picture instead.
    const bool saved = saveTimetablePreview(this, Frame1, Picture2);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    forms().unload(formNames::Form1);
    if (saved)
        forms().show(formNames::Form1, WindowShow::Normal);
}

void Form8::Command17_Click()
{
    // The marks leave the grid of the chosen page kind; the master
    // timetable has no grid of its own, so none is cleared for it.
    if (pageKind == u"b"_s || pageKind == u"j"_s || pageKind == u"d"_s)
        clearGridMarks(gridOf(pageKind));
    // The page on screen is the one printed, also while the master timetable
    // is chosen: its own kind gives the orientation, as it gave the paper.
    printTimetablePage(this, Frame1, Picture2, shownPageKind());
}

void Form8::Command2_Click()
{
    if (currentClass.isEmpty()) {
        dialogs().inform(u"选择要删除的班级"_s);
        return;
    }
    if (!dialogs().askCritical(u"确认删除"_s + currentClass + u"课表内容吗？"_s))
        return;
    deleteClassLessons(currentClass);
    // The class page is what shows now, so the page kind follows it.
    pageKind = u"b"_s;
    Check1->setText(u"可调课显示"_s);
    buildClassTimetablePage();
}

void Form8::setLocks(const QString& flag, const QString& doneText)
{
    if (pageKind == u"b"_s) {
        if (currentClass.isEmpty()) {
            dialogs().inform(u"选择班级"_s);
            return;
        }
        setClassLock(currentClass, flag == u"y"_s);
        dialogs().inform(currentClass + doneText);
    } else if (pageKind == u"j"_s) {
        if (currentTeacher.isEmpty()) {
            dialogs().inform(u"选择教师"_s);
            return;
        }
        setTeacherLock(currentTeacher, flag == u"y"_s);
        dialogs().inform(currentTeacher + doneText);
    }
}

void Form8::Command4_Click()
{
    setLocks(u"y"_s, u" 锁定成功！"_s);
}

void Form8::Command8_Click()
{
    setLocks(u"n"_s, u" 解锁成功！"_s);
}

void Form8::exportPage(bool vertical)
{
    if (pageKind != u"b"_s && pageKind != u"j"_s && pageKind != u"d"_s)
        return;
    const FlexGrid* page = gridOf(pageKind);
    const QString name = pageKind == u"b"_s ? currentClass : pageKind == u"j"_s ? currentTeacher : currentPlace;
    const int pageRows = page->rows();
    const int pageCols = page->cols();

    FlexGrid* out = MSFlexGrid3;
    std::optional<FlexGrid::TextBatch> batch(out);
    out->setFixedRows(0);
    out->setFixedCols(0);
    if (vertical) {
        out->setRows(2);
        out->setCols(6);
    } else {
        // The grid grows with a page larger than the usual 28 rows and 13 columns.
        out->setRows(std::max(30, pageRows + 2));
        out->setCols(std::max(12, pageCols - 1));
    }
    out->clear();
    out->setText(0, 1, openTimetableName + lessonTitleSuffix(pageKind));
    out->setText(1, 1, name);

    if (vertical) {
        QList<QStringList> rows;
        for (int c = 2; c < pageCols; ++c)
            for (int r = 1; r < pageRows; ++r)
                rows.append({page->text(0, c), page->text(r, 1), page->text(r, c)});
        out->addRows(rows);
    } else {
        for (int r = 0; r < pageRows; ++r)
            for (int c = 1; c < pageCols; ++c)
                out->setText(r + 2, c - 1, page->text(r, c));
    }
    batch.reset();
    copyGridToClipboard(out);
}

void Form8::Command12_Click()
{
    exportPage(true);
}

void Form8::Command19_Click()
{
    exportPage(false);
}

void Form8::Command13_Click()
{
    showHelpDocument(u"教师排课.doc"_s);
}

void Form8::Command16_Click()
{
    backupOpenTimetable();
}

void Form8::Command10_Click()
{
    forms().show(formNames::Form4, WindowShow::Normal);
}

void Form8::clearGridMarks(FlexGrid* grid)
{
    const FlexGrid::TextBatch batch(grid);
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 2; c < grid->cols(); ++c)
            if (!grid->cellPicture(r, c).isNull())
                grid->clearCellPicture(r, c);
}

void Form8::showMarks(FlexGrid* grid, const QVector<CellMark>& marks)
{
    const QPixmap blue = markPicture(SwapMark::Blue);
    const QPixmap green = markPicture(SwapMark::Green);
    const FlexGrid::TextBatch batch(grid);
    for (const CellMark& m : marks) {
        const QPixmap& picture = m.mark == SwapMark::Blue ? blue : green;
        if (!picture.isNull())
            grid->setCellPicture(m.row, m.col, picture);
    }
}

void Form8::Check1_Click()
{
    if (!Check1->isChecked())
        clearGridMarks(MSFlexGrid1);
}

const PageSkeleton& Form8::pageLayout(const FlexGrid* grid) const
{
    static const PageSkeleton none;
    const std::shared_ptr<const PageSkeleton> page = pageLayouts_.value(grid);
    return page ? *page : none;
}

std::optional<PageSlot> Form8::slotAt(const FlexGrid* grid, int row, int col) const
{
    return pageSlotAt(pageLayout(grid), row, col);
}

bool Form8::refusedSlot(const PageSlot& slot, bool quiet)
{
    const QString refusal = slotRefusal(slot);
    if (refusal.isEmpty())
        return false;
    if (!quiet)
        dialogs().inform(refusal);
    return true;
}

bool Form8::secondPressOf(FlexGrid* grid, int row, int col)
{
    const bool again = grid == lastPressGrid_ && row == lastPressRow_ && col == lastPressCol_ && lastPress_.isValid()
                    && lastPress_.elapsed() <= QApplication::doubleClickInterval();
    lastPressGrid_ = grid;
    lastPressRow_ = row;
    lastPressCol_ = col;
    lastPress_.start();
    return again;
}

void Form8::List3_MouseDown(int x, int y)
{
    if (currentClass.isEmpty() || pageKind != u"b"_s) {
        dialogs().inform(u"选择班级"_s);
        return;
    }
    // The item under the mouse; a press below the last item carries none.
    const int index = List3->indexAt(List3->viewport()->mapFrom(List3, QPoint(x, y))).row();
    draggedSubject = index >= 0 ? trimBlanks(List3->list(index)) : QString();
    deleteItemDragged_ = pseudoItemAt(List3, index) == PseudoItem::Delete;
    drags().begin(List3, QCursor(Qt::DragCopyCursor));
}

bool Form8::beginCellDrag(FlexGrid* grid, int x, int y, const QString& pageOwner, const QString& noOwnerText)
{
    const GridCell cell = grid->cellAt(x, y);
    const std::optional<PageSlot> slot = slotAt(grid, cell.row, cell.col);
    if (!slot)
        return false;
    // The second press of a double-click does not say again what the
    // first one said.
    const bool quiet = secondPressOf(grid, cell.row, cell.col);
    if (pageOwner.isEmpty()) {
        if (!quiet)
            dialogs().inform(noOwnerText);
        return false;
    }
    dragSource = *slot;
    if (refusedSlot(dragSource, quiet))
        return false;
    drags().begin(grid);
    clearGridMarks(grid);
    return true;
}

bool Form8::takeDropTarget(FlexGrid* grid, int x, int y, const QString& pageOwner, const QString& noOwnerText,
                           bool sourceAccepted)
{
    const GridCell cell = grid->cellAt(x, y);
    const std::optional<PageSlot> slot = slotAt(grid, cell.row, cell.col);
    if (!slot)
        return false;
    if (pageOwner.isEmpty()) {
        dialogs().inform(noOwnerText);
        return false;
    }
    if (!sourceAccepted)
        return false;
    dropTarget = *slot;
    return !refusedSlot(dropTarget);
}

void Form8::MSFlexGrid1_MouseDown(int x, int y)
{
    FlexGrid* grid = MSFlexGrid1;
    if (beginCellDrag(grid, x, y, currentClass, u"选择班级"_s))
        showMarks(grid, classSwapMarks(pageLayout(grid), currentClass, dragSource.day, dragSource.period,
                                       Check1->isChecked()));
}

void Form8::MSFlexGrid1_DragDrop(QWidget* source, int x, int y)
{
    FlexGrid* grid = MSFlexGrid1;
    if (!takeDropTarget(grid, x, y, currentClass, u"选择班级"_s, true))
        return;

    if (source == List3) {
        if (draggedSubject.isEmpty())
            return;
        if (deleteItemDragged_) {
            deleteCellLessons(currentClass, dropTarget.day, dropTarget.period);
            draggedSubject.clear();
            showCell(grid, dropTarget.row, dropTarget.col, CellView{});
            return;
        }
        // The place is read at the drop; without a choice there is none to hold the lesson in.
        if (chosenIndex(Combo4) < 0 || Combo4->text().isEmpty()) {
            dialogs().inform(u"选择地点"_s);
            return;
        }
        // While "特定周次" is chosen the box is read at every drop, whatever an
        // earlier drop left in the pattern.
        if (Option6->isChecked())
            weekPattern = trimBlanks(Text5->text());
        const QString place = Combo4->text();
        const Placement p = placeSubject(currentClass, dropTarget.day, dropTarget.period, draggedSubject, weekPattern,
                                         Text5->text(), place);
        if (p.tried) {
            lessonPlaceKey = place == u"默认"_s ? currentClass : place;
            draggedSubject.clear();
        }
        showCell(grid, dropTarget.row, dropTarget.col, p.cell);
        if (!p.refusal.isEmpty())
            dialogs().inform(p.refusal);
        return;
    }

    if (source == grid) {
        const CellDrop d =
            dropClassCell(currentClass, dragSource.day, dragSource.period, dropTarget.day, dropTarget.period);
        if (!d.refusal.isEmpty())
            dialogs().inform(d.refusal);
        if (!d.moved)
            return;
        showCell(grid, dropTarget.row, dropTarget.col, d.target);
        showCell(grid, dragSource.row, dragSource.col, d.source);
    }
}

void Form8::MSFlexGrid2_MouseDown(int x, int y)
{
    FlexGrid* grid = MSFlexGrid2;
    if (beginCellDrag(grid, x, y, currentTeacher, u"选择教师"_s))
        showMarks(grid, teacherSwapMarks(pageLayout(grid), currentTeacher, dragSource.row, dragSource.col,
                                         Check1->isChecked()));
}

void Form8::MSFlexGrid2_DragDrop(QWidget* source, int x, int y)
{
    FlexGrid* grid = MSFlexGrid2;
    // Only the teacher grid's own cells are moved here.
    if (!takeDropTarget(grid, x, y, currentTeacher, u"选择教师"_s, source == grid))
        return;
    const CellDrop d =
        dropTeacherCell(currentTeacher, dragSource.day, dragSource.period, dropTarget.day, dropTarget.period);
    if (!d.refusal.isEmpty())
        dialogs().inform(d.refusal);
    if (!d.moved)
        return;
    // Both cells are written anew from the lessons now in their slots.
    showCell(grid, dragSource.row, dragSource.col, d.source);
    showCell(grid, dropTarget.row, dropTarget.col, d.target);
}

void Form8::jumpToTeacher(const QString& teacher, const QString& teacherId)
{
    currentTeacher = teacher;
    if (QTreeWidgetItem* item = node(u"j"_s + teacherId + teacher)) {
        // Selected for the eye only: the node's click does not run.
        const QSignalBlocker block(TreeView1);
        TreeView1->setCurrentItem(item);
    }
    pageKind = u"j"_s;
    if (!buildTeacherTimetablePage()) {
        pageKind = shownKind_;
        return;
    }
    Check1->setText(u"没有锁定课显示"_s);
    if (!pageShowsSlot(pageLayout(MSFlexGrid2), dragSource.day, dragSource.period))
        dialogs().inform(u"页面设置中选择该节次"_s);
}

void Form8::jumpToClass(const QString& className)
{
    currentClass = className;
    if (QTreeWidgetItem* item = node(u"b"_s + className)) {
        const QSignalBlocker block(TreeView1);
        TreeView1->setCurrentItem(item);
    }
    pageKind = u"b"_s;
    if (!buildClassTimetablePage()) {
        pageKind = shownKind_;
        return;
    }
    Check1->setText(u"可调课显示"_s);
    if (!pageShowsSlot(pageLayout(MSFlexGrid1), dragSource.day, dragSource.period))
        dialogs().inform(u"页面设置中选择该节次"_s);
}

void Form8::MSFlexGrid1_DblClick()
{
    FlexGrid* grid = MSFlexGrid1;
    // A double-click moves nothing: the drag its press began ends here, and
    // the next press begins anew.
    drags().cancel();
    lastPressGrid_ = nullptr;
    const std::optional<PageSlot> slot = slotAt(grid, grid->mouseRow(), grid->mouseCol());
    if (!slot)
        return;
    dragSource = *slot;
    // The press of this double-click has begun no drag and already said
    // why: a public activity or a separator row is refused once.
    if (refusedSlot(dragSource, true))
        return;
    if (const std::optional<TeacherRef> teacher = teacherToOpen(currentClass, dragSource.day, dragSource.period))
        jumpToTeacher(teacher->name, teacher->id);
}

void Form8::MSFlexGrid2_DblClick()
{
    FlexGrid* grid = MSFlexGrid2;
    // A double-click moves nothing: the drag its press began ends here, and
    // the next press begins anew.
    drags().cancel();
    lastPressGrid_ = nullptr;
    const std::optional<PageSlot> slot = slotAt(grid, grid->mouseRow(), grid->mouseCol());
    if (!slot)
        return;
    // The press of this double-click has already asked for a teacher or
    // refused a public activity; the double-click says it no second time.
    if (currentTeacher.isEmpty())
        return;
    dragSource = *slot;
    if (refusedSlot(dragSource, true))
        return;
    if (const std::optional<QString> className = classToOpen(currentTeacher, dragSource.day, dragSource.period))
        jumpToClass(*className);
}
