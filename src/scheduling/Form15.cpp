/*
 * Builds the page-settings window of one timetable kind, pageKind b, j or d, as six tab pages, and
 * turns each click into one store call for that kind's row. Form_Load fills the lists and paper
 * choices first, then ticks and fills the boxes from the stored row. Every store goes through
 * written(), which reports a missing row. Otherwise, unless told not to, written() has the open
 * workbench window rebuild that kind's page, so the change shows at once. The button arrays
 * Command2, Command3 and Command9 pass their index to their click handler, so each index names one
 * setting.
 */
#include "Form15.h"
#include "Form8.h"
#include "pagesetup.h"

#include "common/picklists.h"
#include "common/sharedstate.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace {
// Sizes in twips: 300 is 20 pixels at 96 dpi and 330 is 22.
constexpr double rowHeight = 300;
constexpr double arrowSide = 330;
constexpr double buttonWidth = 700;

// The window title for a kind. Any other kind, the master timetable's z among them, gets an empty
// title.
QString pageSetupCaption(const QString& kind)
{
    if (kind == u"b"_s)
        return u"班级课表页面设置"_s;
    if (kind == u"j"_s)
        return u"教师课表页面设置"_s;
    if (kind == u"d"_s)
        return u"地点课表页面设置"_s;
    return QString();
}
} // namespace

Form15::Form15() : Form(formNames::Form15)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 0, 0, 6585, 2100);
    QWidget* periodTab = SSTab1->addPage(u"节次"_s);
    QWidget* dayTab = SSTab1->addPage(u"星期"_s);
    QWidget* placeTab = SSTab1->addPage(u"行高 列宽 位置"_s);
    QWidget* textTab = SSTab1->addPage(u"页眉 页脚 "_s);
    QWidget* fontTab = SSTab1->addPage(u"字体 图标"_s);
    QWidget* paperTab = SSTab1->addPage(u"页面设置"_s);
    // The pages are named in tab order, SSTab1.page0 to SSTab1.page5.
    for (int i = 0; i < SSTab1->tabs(); ++i)
        SSTab1->page(i)->setObjectName(u"SSTab1.page"_s + QString::number(i));

    List2 = tickList(periodTab, u"List2"_s, 3, 60, 60, 5200, 1450);
    caption(periodTab, u"periodCaption"_s, u"选择节次"_s, 5400, 200, 1000, rowHeight);
    Command6 = button(periodTab, u"Command6"_s, u"确定"_s, 5400, 1100, 900, rowHeight);
    List1 = tickList(dayTab, u"List1"_s, 3, 60, 60, 5200, 1450);
    caption(dayTab, u"dayCaption"_s, u"选择星期"_s, 5400, 200, 1000, rowHeight);
    Command11 = button(dayTab, u"Command11"_s, u"确定"_s, 5400, 1100, 900, rowHeight);

    // Positions: two groups of four arrows a row on the left; the size
    // steppers one under the other on the right.
    const QStyle::StandardPixmap arrows[] = {QStyle::SP_ArrowLeft, QStyle::SP_ArrowRight, QStyle::SP_ArrowUp,
                                             QStyle::SP_ArrowDown};
    struct Group {
        const char16_t* text;
        int first;
        double left, top;
    };
    // The Command2 indices are first plus 0 to 3 for left, right, up and down, which gives 1–4,
    // 5–8, 9–12 and 17–20; no buttons 13 to 16 are made. movePageItems receives that index.
    const Group groups[] = {
        {u"页眉位置", 1, 60, 60},
        {u"显示位置", 5, 2360, 60},
        {u"后缀位置", 9, 60, 420},
        {u"表格位置", 17, 2360, 420},
    };
    for (const Group& g : groups) {
        caption(placeTab, u"placeCaption"_s + QString::number(g.first), QString::fromUtf16(g.text), g.left, g.top,
                800, rowHeight);
        for (int i = 0; i < 4; ++i) {
            QPushButton* b = Command2.add(g.first + i, placeTab);
            b->setIcon(style()->standardIcon(arrows[i]));
            // Arrow i sits 800 twips after the caption's left, 360 apart. For the group at 2360
            // the arrows start at 3160, 3520, 3880 and 4240, and the last ends at 4570, short of
            // the steppers at 4650.
            b->setGeometry(twipsRect(g.left + 800 + i * (arrowSide + 30), g.top, arrowSide, rowHeight));
        }
    }
    Check3 = newControl<QCheckBox>(placeTab, u"Check3"_s, u"整体移动"_s);
    Check3->setGeometry(twipsRect(60, 800, 1300, rowHeight));
    struct Stepper {
        const char16_t* text;
        int more, less;
    };
    // Each size has a plus and a minus button whose Command3 indices are given here. Together they
    // use 0 to 9 once each, and stepTimetableSize receives that index.
    const Stepper steppers[] = {
        {u"星期列宽", 1, 0}, {u"节次列宽", 3, 2}, {u"星期行高", 4, 5}, {u"节次行高", 6, 7}, {u"上下午列宽", 8, 9},
    };
    constexpr double stepperHeight = 285;
    for (int i = 0; i < 5; ++i) {
        const Stepper& s = steppers[i];
        // The rows are 300 twips apart from 30, with tops at 30, 330, 630, 930 and 1230. Plus sits
        // at 5670 and minus at 6030, ending at 6360 inside the tab 6585 wide.
        const double top = 30 + i * (stepperHeight + 15);
        caption(placeTab, u"sizeCaption"_s + QString::number(s.more), QString::fromUtf16(s.text), 4650, top, 1000,
                rowHeight);
        QPushButton* more = Command3.add(s.more, placeTab, u"+"_s);
        more->setGeometry(twipsRect(5670, top, arrowSide, stepperHeight));
        QPushButton* less = Command3.add(s.less, placeTab, u"-"_s);
        less->setGeometry(twipsRect(5670 + arrowSide + 30, top, arrowSide, stepperHeight));
    }

    caption(textTab, u"headerCaption"_s, u"页眉内容"_s, 100, 100, 900, rowHeight);
    Text1 = textBox(textTab, u"Text1"_s, 1000, 100, 4200, rowHeight);
    caption(textTab, u"suffixCaption"_s, u"后缀内容"_s, 100, 500, 900, rowHeight);
    Text3 = textBox(textTab, u"Text3"_s, 1000, 500, 2000, rowHeight);
    Command13 = button(textTab, u"Command13"_s, u"确定"_s, 5400, 500, 900, rowHeight);
    caption(textTab, u"textHint"_s, u"例：初二(01) 班级，指：班级"_s, 100, 950, 5000, rowHeight);

    const char16_t* fontCaptions[] = {u"页眉字体", u"显示字体", u"后缀字体", u"表格星期午别节次字体", u"表格内容字体"};
    for (int i = 0; i < 5; ++i) {
        // Three font buttons sit on the first row at 60, 1560 and 3060, each 1400 wide. The two
        // wider ones sit on the second row at 60 and 2360. Indices 0 to 4 follow fontCaptions.
        const double left = i < 3 ? 60 + i * 1500 : 60 + (i - 3) * 2300;
        const double width = i < 3 ? 1400 : 2200;
        Command9.add(i, fontTab, QString::fromUtf16(fontCaptions[i]))
            ->setGeometry(twipsRect(left, i < 3 ? 60 : 400, width, rowHeight));
    }
    Command16 = button(fontTab, u"Command16"_s, u"课表图标"_s, 4700, 60, 1100, rowHeight);
    Command17 = button(fontTab, u"Command17"_s, u"删除图标"_s, 4700, 400, 1100, rowHeight);
    auto* fontHint = caption(fontTab, u"fontHint"_s, u"例：初二(01) 班级，显示字体指：初二(01)，后缀字体指：班级"_s, 60,
                             760, 6400, rowHeight);
    fontHint->setWordWrap(true);
    auto* iconHint =
        caption(fontTab, u"iconHint"_s, u"在课表空白处放一您校图标(*.ico)，图片不能大于空格的高和宽"_s, 60, 1080, 6400, rowHeight);
    iconHint->setStyleSheet(u"color: blue"_s);

    caption(paperTab, u"paperCaption"_s, u"纸张大小"_s, 100, 100, 800, rowHeight);
    Combo1 = newControl<ComboBox>(paperTab, u"Combo1"_s);
    Combo1->setGeometry(twipsRect(900, 100, 1100, rowHeight));
    caption(paperTab, u"widthCaption"_s, u"宽度"_s, 2150, 100, 420, rowHeight);
    Text5 = textBox(paperTab, u"Text5"_s, 2580, 100, 600, rowHeight);
    caption(paperTab, u"widthUnit"_s, u"毫米"_s, 3220, 100, 420, rowHeight);
    caption(paperTab, u"heightCaption"_s, u"高度"_s, 3750, 100, 420, rowHeight);
    Text6 = textBox(paperTab, u"Text6"_s, 4180, 100, 600, rowHeight);
    caption(paperTab, u"heightUnit"_s, u"毫米"_s, 4820, 100, 420, rowHeight);
    Text5->setAlignment(Qt::AlignCenter);
    Text6->setAlignment(Qt::AlignCenter);
    caption(paperTab, u"orientationCaption"_s, u"打印方向"_s, 100, 560, 800, rowHeight);
    Option1 = newControl<QRadioButton>(paperTab, u"Option1"_s, u"纵向"_s);
    Option1->setGeometry(twipsRect(900, 560, 800, rowHeight));
    Option2 = newControl<QRadioButton>(paperTab, u"Option2"_s, u"横向"_s);
    Option2->setGeometry(twipsRect(1750, 560, 800, rowHeight));
    // Landscape stays ticked until Form_Load finds a stored orientation of 1 or 2.
    Option2->setChecked(true);
    Command4 = button(paperTab, u"Command4"_s, u"确定"_s, 4180, 560, buttonWidth, rowHeight);
    Command1 = button(paperTab, u"Command1"_s, u"帮助"_s, 5000, 560, buttonWidth, rowHeight);

    setOuterSizeTwips(6585, 2370, QSizeF(6585, 2100));
    centreOnScreen();

    onEvent(Command6, &QPushButton::clicked, this, &Form15::Command6_Click);
    onEvent(Command11, &QPushButton::clicked, this, &Form15::Command11_Click);
    onEvent(Command13, &QPushButton::clicked, this, &Form15::Command13_Click);
    // Each lambda captures its button's index, so one handler serves the whole array.
    for (const auto& [i, b] : Command2)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    for (const auto& [i, b] : Command3)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    for (const auto& [i, b] : Command9)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
    onEvent(Command16, &QPushButton::clicked, this, &Form15::Command16_Click);
    onEvent(Command17, &QPushButton::clicked, this, &Form15::Command17_Click);
    onEvent(Combo1, &ComboBox::Click, this, &Form15::Combo1_Click);
    onEvent(Command4, &QPushButton::clicked, this, &Form15::Command4_Click);
    // Only the user's click stores the orientation: choosing the option at
    // load, from the stored row, writes nothing.
    onEvent(Option1, &QRadioButton::clicked, this, &Form15::Option1_Click);
    onEvent(Option2, &QRadioButton::clicked, this, &Form15::Option2_Click);
    onEvent(Command1, &QPushButton::clicked, this, &Form15::Command1_Click);
}

void Form15::Form_Load()
{
    setWindowTitle(pageSetupCaption(pageKind));
    // The lists and paper choices are filled before the row is read, so the stored days and
    // periods have items to tick.
    fillPeriodList(List2, u"t"_s);
    fillDayList(List1);
    adf3();
    SSTab1->setTab(0);
    // Without its row the window shows empty boxes and no ticks; its changes
    // then say that there is nothing to write to.
    const std::optional<TimetablePageShown> shown = readTimetablePageShown(pageKind);
    if (!shown)
        return;
    if (shown->orientation == 1)
        Option1->setChecked(true);
    else if (shown->orientation == 2)
        Option2->setChecked(true);
    Text1->setText(shown->header);
    Text3->setText(shown->suffix);
    Text5->setText(QString::number(shown->widthMm));
    Text6->setText(QString::number(shown->heightMm));
    // List1 holds the days and List2 the periods; each is ticked from its stored list.
    selectListItemsFromSqlList(List1, shown->days);
    selectListItemsFromSqlList(List2, shown->periods);
}

void Form15::adf3()
{
    fillPaperList(Combo1);
}

// Nothing is rebuilt when the workbench window is not open, or when the kind is none of b, j and
// d.
void Form15::rebuildPage()
{
    Form8* workbench = forms().find<Form8>(formNames::Form8);
    if (!workbench)
        return;
    if (pageKind == u"b"_s)
        workbench->buildClassTimetablePage();
    else if (pageKind == u"j"_s)
        workbench->buildTeacherTimetablePage();
    else if (pageKind == u"d"_s)
        workbench->buildPlaceTimetablePage();
}

// stored is false when no row took the change: the z kind is told it has no page settings, and any
// other kind that nothing was saved. rebuild is false for the orientation options, which store
// without rebuilding the page.
void Form15::written(bool stored, bool rebuild)
{
    if (!stored) {
        // The master timetable has no page settings; any other kind should.
        dialogs().inform(pageKind == u"z"_s ? u"总课表直接导出打印，不进行页面设置"_s
                                            : u"此课表缺少这一页面的页面设置，设置没有保存。"_s);
        return;
    }
    if (rebuild)
        rebuildPage();
}

// Both lists are stored together, so the OK button on the period tab and the one on the day tab do
// the same.
void Form15::storeTickedSlots()
{
    written(::storeShownSlots(pageKind, selectedItemsToSqlList(List1), selectedItemsToSqlList(List2)));
}

void Form15::Command6_Click()
{
    storeTickedSlots();
}

void Form15::Command11_Click()
{
    storeTickedSlots();
}

void Form15::Command13_Click()
{
    const std::optional<HeaderTexts> texts = checkHeaderTexts(Text1->text(), Text3->text());
    // An empty result from the check stores nothing.
    if (!texts)
        return;
    written(storeHeaderTexts(pageKind, *texts));
}

void Form15::Command2_Click(int index)
{
    written(movePageItems(pageKind, index, Check3->isChecked()));
}

void Form15::Command3_Click(int index)
{
    written(stepTimetableSize(pageKind, index));
}

void Form15::Command9_Click(int index)
{
    // The dialog starts from no stored font; a cancel changes nothing.
    const std::optional<QFont> chosen = dialogs().chooseFont(QFont());
    if (!chosen)
        return;
    // A font without a family name is refused, not stored. Only the family, point size and bold
    // are kept; other font properties are dropped.
    if (chosen->family().isEmpty()) {
        dialogs().inform(u"选择字体名称！"_s);
        return;
    }
    written(storePageFont(pageKind, index, chosen->family(), chosen->pointSizeF(), chosen->bold()));
}

void Form15::Command16_Click()
{
    const QString filter = u"*.bmp;*jpg;*gif;*.ico (*.bmp *jpg *gif *.ico)"_s;
    const QString path = dialogs().openFile(u"课表图标"_s, filter, QString());
    // A cancelled or blank choice stores nothing.
    if (path.trimmed().isEmpty())
        return;
    written(storePageIcon(pageKind, path));
}

void Form15::Command17_Click()
{
    // The letter n, stored in place of a path, is what the delete button writes.
    written(storePageIcon(pageKind, u"n"_s));
}

void Form15::Combo1_Click()
{
    // The chosen paper's index goes to showPaperChoice along with the width and height boxes.
    showPaperChoice(Combo1->listIndex(), Text5, Text6);
}

void Form15::Command4_Click()
{
    // The page is placed afresh from its corner, whether the paper is kept or not.
    pageScrollLeft = 0;
    pageScrollTop = 0;
    const std::optional<PaperMillimetres> paper = checkPaperBoxes(Text5, Text6, 280);
    if (!paper)
        return;
    // The checked width and height are stored for this kind and the page is rebuilt.
    written(storePagePaper(pageKind, paper->width, paper->height));
}

void Form15::Option1_Click()
{
    // 1 is portrait, the value for which Form_Load ticks Option1; 2 below is landscape.
    written(storePageOrientation(pageKind, 1), false);
}

void Form15::Option2_Click()
{
    written(storePageOrientation(pageKind, 2), false);
}

void Form15::Command1_Click()
{
    // Help for the paper tab: the default paper and orientation, and that both can be set.
    dialogs().inform(u"1:默认纸张大小：16开 竖放 横向打印。"_s + u"\r\n"_s + u"2:您可以自己设置纸张大小和打印方向。"_s
                     + u"\r\n\r\n"_s);
}
