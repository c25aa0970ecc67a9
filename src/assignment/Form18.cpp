/*
 * Builds the print setup window for the teacher assignment sheet, with tabs for paper, header
 * text, row and column sizes, header and grid position, and fonts. Form_Load fills the boxes from
 * the stored page row, when there is one, and then the paper list. Each control stores its change
 * at once through a store, step or move function, and most then redraw the sheet in the open
 * Form9. The button arrays Command3, Command2 and Command9 pass their index to one handler each,
 * and that index picks the size, direction or font to change.
 */
#include "Form18.h"
#include "Form9.h"
#include "assignmentsheet.h"
#include "assignmentstate.h"
#include "sheetsetup.h"

#include "common/sharedstate.h"
#include "common/validation.h"
#include "platform/choice.h"
#include "platform/dialogs.h"
#include "platform/events.h"
#include "platform/textcompare.h"
#include "platform/units.h"
#include "platform/windowkit.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace {
// Sizes in twips shared by the rows of every tab.
constexpr double buttonSide = 330;
constexpr double rowHeight = 315;
constexpr double buttonWidth = 700;

enum class Symbol { Plus, Minus, Left, Right, Up, Down };

// The pictures of the stepper and arrow buttons.
QIcon symbolIcon(Symbol symbol)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    switch (symbol) {
    case Symbol::Plus:
        p.drawRect(3, 7, 10, 2);
        p.drawRect(7, 3, 2, 10);
        break;
    case Symbol::Minus:
        p.drawRect(3, 7, 10, 2);
        break;
    default: {
        QPainterPath arrow;
        arrow.moveTo(3, 8);
        arrow.lineTo(12, 3);
        arrow.lineTo(12, 13);
        arrow.closeSubpath();
        // The arrow is drawn pointing left, with its tip at x 3; turning it clockwise by 90 points
        // it up, by 180 right and by 270 down.
        const qreal turn = symbol == Symbol::Left ? 0 : symbol == Symbol::Up ? 90 : symbol == Symbol::Right ? 180 : 270;
        // Translating to the centre, rotating and translating back turns the arrow about the
        // pixmap's centre (8, 8) rather than its corner.
        p.translate(8, 8);
        p.rotate(turn);
        p.translate(-8, -8);
        p.drawPath(arrow);
        break;
    }
    }
    p.end();
    return QIcon(pixmap);
}

QPushButton* pictureButton(ControlArray<QPushButton>& array, int index, QWidget* parent, Symbol symbol, double left,
                           double top)
{
    QPushButton* b = array.add(index, parent);
    b->setIcon(symbolIcon(symbol));
    b->setGeometry(twipsRect(left, top, buttonSide, rowHeight));
    return b;
}

} // namespace

Form18::Form18() : Form(formNames::Form18)
{
    setWindowTitle(u"教师分工打印设置"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    SSTab1 = newControl<TabControl>(this, u"SSTab1"_s);
    place(SSTab1, 0, 0, 6855, 1215);
    QWidget* paperTab = SSTab1->addPage(u"页面设置"_s);
    QWidget* titleTab = SSTab1->addPage(u"页眉内容"_s);
    QWidget* sizeTab = SSTab1->addPage(u"行高 列宽"_s);
    QWidget* placeTab = SSTab1->addPage(u"页眉 表格位置"_s);
    QWidget* fontTab = SSTab1->addPage(u"字体 "_s);
    // Pages are named SSTab1.page0 to SSTab1.page4 in tab order.
    for (int i = 0; i < SSTab1->tabs(); ++i)
        SSTab1->page(i)->setObjectName(u"SSTab1.page"_s + QString::number(i));

    // Paper: the size on the first row, the orientation and the buttons below.
    constexpr double row1 = 60, row2 = 420;
    caption(paperTab, u"paperCaption"_s, u"纸张选择"_s, 100, row1, 780, rowHeight);
    Combo1 = newControl<ComboBox>(paperTab, u"Combo1"_s);
    Combo1->setGeometry(twipsRect(900, row1, 1100, rowHeight));
    caption(paperTab, u"widthCaption"_s, u"宽度"_s, 2150, row1, 420, rowHeight);
    Text5 = textBox(paperTab, u"Text5"_s, 2580, row1, 600, rowHeight);
    caption(paperTab, u"widthUnit"_s, u"毫米"_s, 3220, row1, 420, rowHeight);
    caption(paperTab, u"heightCaption"_s, u"高度"_s, 3750, row1, 420, rowHeight);
    Text6 = textBox(paperTab, u"Text6"_s, 4180, row1, 600, rowHeight);
    caption(paperTab, u"heightUnit"_s, u"毫米"_s, 4820, row1, 420, rowHeight);
    Text5->setAlignment(Qt::AlignCenter);
    Text6->setAlignment(Qt::AlignCenter);
    caption(paperTab, u"orientationCaption"_s, u"打印方向"_s, 100, row2, 780, rowHeight);
    Option1 = newControl<QRadioButton>(paperTab, u"Option1"_s, u"纵向"_s);
    Option1->setGeometry(twipsRect(900, row2, 800, rowHeight));
    Option2 = newControl<QRadioButton>(paperTab, u"Option2"_s, u"横向"_s);
    Option2->setGeometry(twipsRect(1750, row2, 800, rowHeight));
    Command10 = button(paperTab, u"Command10"_s, u"保存"_s, 5300, row2, buttonWidth, rowHeight);
    // The help buttons get no handler.
    button(paperTab, u"paperHelp"_s, u"帮助"_s, 6050, row2, buttonWidth, rowHeight);

    constexpr double middle = 240;
    caption(titleTab, u"titleCaption"_s, u"页眉内容"_s, 100, middle, 780, rowHeight);
    Text2 = textBox(titleTab, u"Text2"_s, 900, middle, 3800, rowHeight);
    Command13 = button(titleTab, u"Command13"_s, u"保存"_s, 4850, middle, buttonWidth, rowHeight);
    button(titleTab, u"titleHelp"_s, u"帮助"_s, 5650, middle, buttonWidth, rowHeight);

    // Each caption with its plus and minus.
    struct Stepper {
        const char16_t* text;
        int plus, minus;
        double left, top;
    };
    // The plus and minus numbers are the Command3 indices passed to stepSheetSize: for the first
    // column's width plus is 3 and minus is 2. Each caption is named after its plus index.
    const Stepper steppers[] = {
        {u"第1列列宽", 3, 2, 100, row1},
        {u"其它列列宽", 1, 8, 3500, row1},
        {u"第1行行高", 4, 5, 100, row2},
        {u"其它行行高", 6, 7, 3500, row2},
    };
    for (const Stepper& s : steppers) {
        caption(sizeTab, u"sizeCaption"_s + QString::number(s.plus), QString::fromUtf16(s.text), s.left, s.top, 1100,
                rowHeight);
        pictureButton(Command3, s.plus, sizeTab, Symbol::Plus, s.left + 1150, s.top);
        // Minus stands one button width and 60 twips to the right of plus, at left + 1540.
        pictureButton(Command3, s.minus, sizeTab, Symbol::Minus, s.left + 1150 + buttonSide + 60, s.top);
    }

    Check3 = newControl<QCheckBox>(placeTab, u"Check3"_s, u"整体移动"_s);
    Check3->setGeometry(twipsRect(100, middle, 1150, rowHeight));
    caption(placeTab, u"titlePlaceCaption"_s, u"页眉位置"_s, 1400, middle, 780, rowHeight);
    caption(placeTab, u"gridPlaceCaption"_s, u"表格位置"_s, 4000, middle, 780, rowHeight);
    const Symbol arrows[] = {Symbol::Left, Symbol::Right, Symbol::Up, Symbol::Down};
    for (int i = 0; i < 4; ++i) {
        // Command2 indices 1 to 4 move the header and 17 to 20 the grid, in the order left, right,
        // up, down, 30 twips apart.
        pictureButton(Command2, 1 + i, placeTab, arrows[i], 2200 + i * (buttonSide + 30), middle);
        pictureButton(Command2, 17 + i, placeTab, arrows[i], 4800 + i * (buttonSide + 30), middle);
    }

    // Command9 indices 0, 3 and 4 choose the header, grid heading and grid content fonts, and the
    // index goes to storeSheetFont.
    Command9.add(0, fontTab, u"页眉字体"_s)->setGeometry(twipsRect(300, middle, 1700, rowHeight));
    Command9.add(3, fontTab, u"表格表头字体"_s)->setGeometry(twipsRect(2550, middle, 1700, rowHeight));
    Command9.add(4, fontTab, u"表格内容字体"_s)->setGeometry(twipsRect(4800, middle, 1700, rowHeight));

    setOuterSizeTwips(6975, 1635, QSizeF(6855, 1215));
    centreOnScreen();

    onEvent(Combo1, &ComboBox::Click, this, &Form18::Combo1_Click);
    onEvent(Command10, &QPushButton::clicked, this, &Form18::Command10_Click);
    onEvent(Option1, &QRadioButton::clicked, this, &Form18::Option1_Click);
    onEvent(Option2, &QRadioButton::clicked, this, &Form18::Option2_Click);
    onEvent(Command13, &QPushButton::clicked, this, &Form18::Command13_Click);
    // Each lambda captures its index, so the shared handler knows which button was clicked.
    for (const auto& [i, b] : Command3)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command3_Click(i); });
    for (const auto& [i, b] : Command2)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    for (const auto& [i, b] : Command9)
        onEvent(b, &QPushButton::clicked, this, [this, i] { Command9_Click(i); });
}

void Form18::Form_Load()
{
    // Landscape is the default; a stored 1 or 2 overrides it, and any other value leaves landscape
    // checked.
    Option2->setChecked(true);
    // Without its row the window shows empty boxes; its changes then find no
    // row to write.
    if (const std::optional<SheetPageShown> shown = readSheetPageShown()) {
        if (shown->orientation == 1)
            Option1->setChecked(true);
        else if (shown->orientation == 2)
            Option2->setChecked(true);
        Text2->setText(shown->title);
        Text5->setText(QString::number(shown->widthMm));
        Text6->setText(QString::number(shown->heightMm));
    }
    adf3();
}

void Form18::adf3()
{
    fillPaperList(Combo1);
}

void Form18::redrawSheet()
{
    // When Form9 is not open nothing is redrawn, but the stored change remains.
    if (Form9* sheet = forms().find<Form9>(formNames::Form9))
        renderAssignmentSheet(sheet->sheetControls());
}

void Form18::Combo1_Click()
{
    showPaperChoice(Combo1->listIndex(), Text5, Text6);
}

void Form18::Command10_Click()
{
    // The scroll position is reset before the check, so even a rejected entry resets it.
    assignmentPageScroll = {};
    const std::optional<PaperMillimetres> paper = checkPaperBoxes(Text5, Text6, 260);
    // When checkPaperBoxes gives no value, nothing is stored and nothing redrawn.
    if (!paper)
        return;
    storeSheetPaper(paper->width, paper->height);
    redrawSheet();
}

void Form18::Option1_Click()
{
    // The orientation is stored on the click alone, without a redraw.
    storeSheetOrientation(1);
}

void Form18::Option2_Click()
{
    storeSheetOrientation(2);
}

void Form18::Command13_Click()
{
    validateTextField(Text2, u"标题内容"_s, 25, 0);
    // On failure nothing is stored and the sheet is not redrawn.
    if (failureFlag)
        return;
    // What was checked is what is kept: the first line, without the blanks
    // at its ends (a blank before a line break stays in the checked text).
    storeSheetTitle(trimBlanks(validatedText));
    redrawSheet();
}

void Form18::Command3_Click(int index)
{
    stepSheetSize(index);
    redrawSheet();
}

void Form18::Command2_Click(int index)
{
    // Check3 decides whether header and grid move together.
    moveSheetItems(index, Check3->isChecked());
    redrawSheet();
}

void Form18::Command9_Click(int index)
{
    // The dialog starts from no stored font; a cancel changes nothing.
    const std::optional<QFont> chosen = dialogs().chooseFont(QFont());
    if (!chosen)
        return;
    // A font with no family name is refused with a message.
    if (chosen->family().isEmpty()) {
        dialogs().inform(u"选择字体名称！"_s);
        return;
    }
    // Only the family, point size and boldness are kept; other font properties are dropped.
    storeSheetFont(index, chosen->family(), chosen->pointSizeF(), chosen->bold());
    redrawSheet();
}
