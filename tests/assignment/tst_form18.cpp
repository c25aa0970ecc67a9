/*
 * Tests the page-setup window Form18 opened from the sheet window Form9. They check that its tabs
 * load the stored row of pp, validate and store the paper size, orientation, title, row and column
 * sizes, positions and fonts, and redraw the sheet after each change. Each test builds a fresh
 * TimetableFixture, seeds it with addSchool, installs ScriptedDialogs to answer and record message
 * boxes, then opens Form9 and clicks Command21 to reach Form18. Results are read straight from the
 * pp row where jb = 'f' and compared with the sheet's widgets. The later tests cover Form9's
 * printing to a RecordingPrinter or PdfPrinter and its preview through bb.bmp and Form1.
 */
#include "arrowsteps.h"
#include "menutestsupport.h"
#include "recordingprinter.h"
#include "schoolbuilder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "assignment/Form18.h"
#include "assignment/Form9.h"
#include "assignment/assignmentstate.h"
#include "platform/choice.h"
#include "platform/grid.h"
#include "platform/picturebox.h"
#include "platform/units.h"
#include "shell/Form1.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Two subjects and two classes on the sheet, 初一(1) with 李四 for 数学.
void addSchool()
{
    SchoolBuilder school;
    school.subjects({u"语文"_s, u"数学"_s}).classes({u"初一(1)"_s, u"初一(2)"_s}).teachers({u"李四"_s});
    // The row's colname and rowname are written directly as quoted, comma-joined lists, one name
    // per subject and per class, in the same order as the builder's lists.
    F::exec(u"update pp set colname = ?, rowname = ? where jb = 'f'"_s, {u"'语文','数学'"_s, u"'初一(1)','初一(2)'"_s});
    school.assignment(u"初一(1)"_s, u"数学"_s, u"李四"_s, u"001"_s, u"002"_s, u"001"_s);
}

// Splices the column name into the SQL with arg, so it must be one of the fixed names the tests
// pass. value(0) yields an empty string when there is no row, which reads back as 0 rather than
// failing.
double sheetValue(const QString& column)
{
    const QStringList rows = F::rows(u"select %1 from pp where jb = 'f'"_s.arg(column));
    return rows.value(0).toDouble();
}

// Same query as sheetValue but keeps the text. When no row matches, the result is an empty string.
QString sheetText(const QString& column)
{
    return F::rows(u"select %1 from pp where jb = 'f'"_s.arg(column)).value(0);
}

Form9* showSheet()
{
    // showForm may give null. The tab is set only when a form came back, and null is returned
    // unchanged.
    auto* form = showForm<Form9>(formNames::Form9);
    if (form)
        form->SSTab1->setTab(1);
    return form;
}

// The page setup as the sheet's "页面设置" shows it.
Form18* showSetup(Form9* sheet)
{
    // Clicking the sheet's button is the only way the tests open Form18. The lookup afterwards
    // gives null when the click loaded nothing, and callers QVERIFY it.
    click(sheet->Command21);
    return forms().find<Form18>(formNames::Form18);
}

// Ten columns, each left paired with its top. Indices 0 and 1 are the title's position, and 8 and
// 9 are the grid's, as the arrow test reads them.
const QStringList positionColumns{u"t1left"_s, u"t1top"_s, u"t2left"_s, u"t2top"_s, u"t3left"_s,
                                  u"t3top"_s,  u"t4left"_s, u"t4top"_s, u"bleft"_s, u"btop"_s};

QList<double> positions()
{
    QList<double> values;
    for (const QString& c : positionColumns)
        values << sheetValue(c);
    return values;
}

bool hasDarkPixel(const QImage& image, const QRect& area)
{
    // QRect's bottom() and right() are inclusive, so the loops cover exactly the rectangle. A gray
    // level below 128 counts as dark, and an empty rectangle returns false.
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                return true;
    return false;
}
} // namespace

class TestForm18 : public QObject {
    Q_OBJECT
private slots:
    // Registration runs once, before any test, so that showForm, find and unload can resolve the
    // form names.
    void initTestCase() { registerAllForms(); }

    void cleanup()
    {
        // Every test opens fresh windows, and unloading them here keeps one test's typed text or
        // state out of the next.
        forms().destroyAll();
        // Several tests set the scroll to {300, 400} to prove a store resets it. Clearing it here
        // keeps each test's starting state at zero.
        assignmentPageScroll = {};
    }

    void pageSetupShowsTheStoredRowAndKeepsItsBoxesWhileLoaded()
    {
        F fixture(F::Listed);
        addSchool();
        // 100.5 and 101.5 millimetres: halves go to the even neighbour.
        F::exec(u"update pp set w = ?, h = ?, fang = 1, t1name = '初一分工' where jb = 'f'"_s,
                {100.5 * 56.7, 101.5 * 56.7});
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        QVERIFY(setup);
        QVERIFY(setup->isVisible());
        QCOMPARE(setup->windowTitle(), u"教师分工打印设置"_s);
        // The window must not offer a maximise button.
        QVERIFY(!(setup->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList tabs;
        for (int i = 0; i < setup->SSTab1->tabs(); ++i)
            tabs << setup->SSTab1->tabText(i);
        // The last tab's text ends in a blank, and the comparison is exact.
        QCOMPARE(tabs, (QStringList{u"页面设置"_s, u"页眉内容"_s, u"行高 列宽"_s, u"页眉 表格位置"_s, u"字体 "_s}));
        // Stored 100.5 mm shows as 100 and 101.5 mm as 102, because each rounds to its even
        // neighbour.
        QCOMPARE(setup->Text5->text(), u"100"_s);
        QCOMPARE(setup->Text6->text(), u"102"_s);
        QCOMPARE(setup->Text2->text(), u"初一分工"_s);
        QVERIFY(setup->Option1->isChecked());
        QStringList papers;
        for (int i = 0; i < setup->Combo1->count(); ++i)
            papers << setup->Combo1->itemText(i);
        QCOMPARE(papers, (QStringList{u"16开"_s, u"A4"_s, u"自定义"_s}));
        // No paper item is chosen at load, whatever size is stored.
        QCOMPARE(setup->Combo1->listIndex(), -1);

        // Shown again while loaded, the window keeps what was typed.
        setup->Text5->setText(u"150"_s);
        // A second click while Form18 is loaded must return the same instance without reloading
        // it, or the typed 150 would be lost.
        click(sheet->Command21);
        QCOMPARE(forms().find<Form18>(formNames::Form18), setup);
        QCOMPARE(setup->Text5->text(), u"150"_s);
        QVERIFY(dialogs.shown().isEmpty());

        // The sheet's window takes its page setup with it.
        QVERIFY(forms().unload(formNames::Form9));
        QVERIFY(!forms().isLoaded(formNames::Form18));
    }

    void orientationShownAtLoad_data()
    {
        QTest::addColumn<int>("fang");
        QTest::addColumn<bool>("portrait");
        QTest::newRow("portrait") << 1 << true;
        QTest::newRow("landscape") << 2 << false;
        // Only fang 1 checks Option1, and every other value, 0 included, shows landscape.
        QTest::newRow("neither: landscape") << 0 << false;
    }

    void orientationShownAtLoad()
    {
        QFETCH(int, fang);
        QFETCH(bool, portrait);
        F fixture(F::Listed);
        F::exec(u"update pp set fang = ? where jb = 'f'"_s, {fang});
        ScriptedDialogs dialogs;
        Form18* setup = showSetup(showSheet());
        QCOMPARE(setup->Option1->isChecked(), portrait);
        QCOMPARE(setup->Option2->isChecked(), !portrait);
        QCOMPARE(sheetValue(u"fang"_s), double(fang)); // showing it stores nothing
    }

    void paperIsStoredInMillimetresAndTheSheetRedrawn_data()
    {
        QTest::addColumn<int>("paper"); // item of Combo1, -1 to type the sizes
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<int>("widthMm");
        QTest::addColumn<int>("heightMm");
        // The two fixed papers store 257 × 182 mm and 297 × 210 mm.
        QTest::newRow("16开") << 0 << QString() << QString() << 257 << 182;
        QTest::newRow("A4") << 1 << QString() << QString() << 297 << 210;
        // The blanks are trimmed, 150.4 rounds to 150, and 120.5 rounds to its even neighbour 120.
        QTest::newRow("custom, typed with blanks and a fraction") << 2 << u" 150.4 "_s << u"120.5"_s << 150 << 120;
        // Both limits are inclusive: a width of exactly 320 and a height of exactly 100 are
        // accepted.
        QTest::newRow("the bounds") << 2 << u"320"_s << u"100"_s << 320 << 100;
    }

    void paperIsStoredInMillimetresAndTheSheetRedrawn()
    {
        QFETCH(int, paper);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(int, widthMm);
        QFETCH(int, heightMm);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        setup->Combo1->setListIndex(paper);
        // Choosing the custom item clears both boxes, so the typed values are the only input.
        if (paper == 2) {
            QCOMPARE(setup->Text5->text(), QString());
            QCOMPARE(setup->Text6->text(), QString());
            setup->Text5->setText(width);
            setup->Text6->setText(height);
        }
        // A non-zero scroll is set first so that the store can be seen resetting it to 0.
        assignmentPageScroll = {300, 400};
        click(setup->Command10);
        QVERIFY(dialogs.shown().isEmpty());
        // The stored value is the millimetres times 56.7 in the units twipsToPixels reads. For A4
        // that is 297 × 56.7 = 16839.9, and QCOMPARE on doubles allows for rounding noise.
        QCOMPARE(sheetValue(u"w"_s), widthMm * 56.7);
        QCOMPARE(sheetValue(u"h"_s), heightMm * 56.7);
        QCOMPARE(assignmentPageScroll.horizontal, 0);
        QCOMPARE(assignmentPageScroll.vertical, 0);
        // After storing, the page frame takes the converted pixel size, and L1 is stretched to the
        // same width.
        QCOMPARE(sheet->Frame3->width(), twipsToPixelsX(widthMm * 56.7));
        QCOMPARE(sheet->Frame3->height(), twipsToPixelsY(heightMm * 56.7));
        QCOMPARE(sheet->L1->width(), sheet->Frame3->width());

        // The next showing reads the sizes back as whole millimetres.
        QVERIFY(forms().unload(formNames::Form18));
        setup = showSetup(sheet);
        QCOMPARE(setup->Text5->text(), QString::number(widthMm));
        QCOMPARE(setup->Text6->text(), QString::number(heightMm));
    }

    void paperOutsideItsBoundsIsRefusedHeightFirst_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        // The bounds are 100 to 260 mm for the height and 100 to 320 mm for the width.
        const QString heightRange = u"纸张高 不能大于 260或小于 100"_s;
        const QString widthRange = u"纸张宽 不能大于 320或小于 100"_s;
        // The height is checked before the width, so with both boxes empty only the height's
        // message appears.
        QTest::newRow("both empty") << QString() << QString() << u"纸张高 输入的不是数子"_s;
        QTest::newRow("height blanks") << u"200"_s << u"   "_s << u"纸张高 输入的不是数子"_s;
        QTest::newRow("height letters") << u"200"_s << u"二百"_s << u"纸张高 输入的不是数子"_s;
        // Seven characters count as too many. The width row below shows the minus sign is counted
        // too, since "-200000" is seven characters.
        QTest::newRow("height seven digits") << u"200"_s << u"1000000"_s << u"纸张高输入的数字太多"_s;
        QTest::newRow("height 261") << u"200"_s << u"261"_s << heightRange;
        QTest::newRow("height 99") << u"200"_s << u"99"_s << heightRange;
        // 260.5 rounds to its even neighbour 260, which is inside the bounds. The check therefore
        // goes on to the width and refuses "x".
        QTest::newRow("height 260.5 rounds to 260, width wrong") << u"x"_s << u"260.5"_s << u"纸张宽 输入的不是数子"_s;
        QTest::newRow("both wrong: the height's message") << u"321"_s << u"261"_s << heightRange;
        QTest::newRow("width empty") << QString() << u"200"_s << u"纸张宽 输入的不是数子"_s;
        QTest::newRow("width seven characters") << u"-200000"_s << u"200"_s << u"纸张宽输入的数字太多"_s;
        QTest::newRow("width 321") << u"321"_s << u"200"_s << widthRange;
        // 99.4 rounds to 99, under the bound, and 320.6 rounds to 321, over it. The bounds apply
        // to the rounded value.
        QTest::newRow("width 99.4") << u"99.4"_s << u"200"_s << widthRange;
        QTest::newRow("width 320.6") << u"320.6"_s << u"200"_s << widthRange;
    }

    void paperOutsideItsBoundsIsRefusedHeightFirst()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        // The stored size and the page width are captured before the click, to show that a refused
        // entry changes neither.
        const double w = sheetValue(u"w"_s), h = sheetValue(u"h"_s);
        const int pageWidth = sheet->Frame3->width();
        setup->Text5->setText(width);
        setup->Text6->setText(height);
        assignmentPageScroll = {300, 400};
        click(setup->Command10);
        // Exactly one Inform box appears: the check stops at the first failure it finds.
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        QCOMPARE(sheetValue(u"w"_s), w);
        QCOMPARE(sheetValue(u"h"_s), h);
        QCOMPARE(sheet->Frame3->width(), pageWidth);
        // The offsets go back to 0 before the check.
        QCOMPARE(assignmentPageScroll.horizontal, 0);
        QCOMPARE(assignmentPageScroll.vertical, 0);
        // A refused entry is left in its box for the user to correct.
        QCOMPARE(setup->Text5->text(), width);
    }

    void orientationIsStoredWithoutARedraw()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        // The title is captured before the row is changed underneath, so any redraw would show up
        // as a different text.
        const QString title = sheet->L1->text();
        // Changed behind the window's back: a redraw would show it.
        F::exec(u"update pp set t1name = '别的标题' where jb = 'f'"_s);
        setup->SSTab1->setTab(0);
        // Each option writes fang as soon as it is clicked: 1 for Option1 and 2 for Option2.
        click(setup->Option1);
        QCOMPARE(sheetValue(u"fang"_s), 1.0);
        click(setup->Option2);
        QCOMPARE(sheetValue(u"fang"_s), 2.0);
        // The unchanged text proves the orientation is stored without redrawing the sheet.
        QCOMPARE(sheet->L1->text(), title);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void titleIsStoredAsChecked_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored"); // null: refused
        // Twenty-five characters is the most a title may have.
        const QString twentyFive = QString(25, QChar(u'课'));
        QTest::newRow("25 characters") << twentyFive << twentyFive;
        QTest::newRow("26 characters") << twentyFive + u'表' << QString();
        // An empty title is accepted, because the message allows a length of 0. It is stored as an
        // empty text, which is non-null, so the refused branch is not taken.
        QTest::newRow("empty") << QString() << u""_s;
        QTest::newRow("blanks around") << u"  初一分工表  "_s << u"初一分工表"_s;
        // Trimming comes before the length check, so twenty-nine typed characters pass as
        // twenty-five.
        QTest::newRow("25 with blanks around") << u"  "_s + twentyFive + u"  "_s << twentyFive;
    }

    void titleIsStoredAsChecked()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        const QString before = sheetText(u"t1name"_s);
        setup->SSTab1->setTab(1);
        setup->Text2->setText(typed);
        // Command13 checks and stores the title, then redraws the sheet, so the stored text and
        // L1's text must agree.
        click(setup->Command13);
        if (stored.isNull()) {
            QCOMPARE(dialogs.texts(), QStringList{u"标题内容 字符个数不能大于 25或小于 0"_s});
            QCOMPARE(sheetText(u"t1name"_s), before);
            QCOMPARE(sheet->L1->text(), before);
        } else {
            QVERIFY(dialogs.shown().isEmpty());
            QCOMPARE(sheetText(u"t1name"_s), stored);
            QCOMPARE(sheet->L1->text(), stored);
        }
    }

    // There is no addSchool here: the title path works on the fixture's row alone.
    void titleOfSeveralLinesKeepsItsFirstLine()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        // A pasted text with a line break: the check reads the first line
        // only, and that line is what is kept, never the whole text.
        const QString rest = QString(30, QChar(u'x'));
        setup->Text2->setText(u" 分工表 \r\n"_s + rest);
        // This confirms the box really holds the line break, so the check sees two lines.
        QVERIFY(setup->Text2->text().contains(u'\n'));
        click(setup->Command13);
        QVERIFY(dialogs.shown().isEmpty());
        // The first line is kept with its blanks trimmed: " 分工表 " becomes "分工表", and the 30 x's
        // are dropped.
        QCOMPARE(sheetText(u"t1name"_s), u"分工表"_s);
        QCOMPARE(sheet->L1->text(), u"分工表"_s);
    }

    void steppersChangeOneSizeBy15Twips_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("amount");
        // The Command3 indices do not run in pairs. Indices 2 and 3 act on c1w, 1 and 8 on c2w, 4
        // and 5 on r1h, and 6 and 7 on r2h.
        QTest::newRow("第1列列宽 plus") << 3 << u"c1w"_s << 15;
        QTest::newRow("第1列列宽 minus") << 2 << u"c1w"_s << -15;
        QTest::newRow("其它列列宽 plus") << 1 << u"c2w"_s << 15;
        QTest::newRow("其它列列宽 minus") << 8 << u"c2w"_s << -15;
        QTest::newRow("第1行行高 plus") << 4 << u"r1h"_s << 15;
        QTest::newRow("第1行行高 minus") << 5 << u"r1h"_s << -15;
        QTest::newRow("其它行行高 plus") << 6 << u"r2h"_s << 15;
        QTest::newRow("其它行行高 minus") << 7 << u"r2h"_s << -15;
    }

    void steppersChangeOneSizeBy15Twips()
    {
        QFETCH(int, index);
        QFETCH(QString, column);
        QFETCH(int, amount);
        F fixture(F::Listed);
        addSchool();
        // Rows high enough that a step down is seen above the least height.
        F::exec(u"update pp set r1h = 600, r2h = 600 where jb = 'f'"_s);
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        // All four sizes are read before the click, so the test can show that only the one named
        // column moved, by exactly 15.
        const QStringList sizes{u"c1w"_s, u"c2w"_s, u"r1h"_s, u"r2h"_s};
        QMap<QString, double> before;
        for (const QString& c : sizes)
            before[c] = sheetValue(c);
        setup->SSTab1->setTab(2);
        click(setup->Command3[index]);
        for (const QString& c : sizes)
            QCOMPARE(sheetValue(c), before[c] + (c == column ? amount : 0));
        FlexGrid* grid = sheet->MSFlexGrid2;
        // Grid column 0 and row 0 take c1w and r1h. The later columns and rows, checked here at
        // index 2, take c2w and r2h, truncated to whole twips.
        QCOMPARE(grid->colWidthTwips(0), int(sheetValue(u"c1w"_s)));
        QCOMPARE(grid->colWidthTwips(2), int(sheetValue(u"c2w"_s)));
        QCOMPARE(grid->rowHeightTwips(0), int(sheetValue(u"r1h"_s)));
        QCOMPARE(grid->rowHeightTwips(2), int(sheetValue(u"r2h"_s)));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void rowsStayAtTheirLeastHeightWhileTheStoredHeightGoesOnDown()
    {
        F fixture(F::Listed);
        addSchool();
        // The row starts at r2h = 30 and c2w = 15, so three steps down push both below zero: 30 −
        // 45 = −15 and 15 − 45 = −30.
        F::exec(u"update pp set r2h = 30, c2w = 15 where jb = 'f'"_s);
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        for (int i = 0; i < 3; ++i) {
            click(setup->Command3[7]);
            click(setup->Command3[8]);
        }
        // The stored sizes have no floor and go negative.
        QCOMPARE(sheetValue(u"r2h"_s), -15.0);
        QCOMPARE(sheetValue(u"c2w"_s), -30.0);
        // The grid shows rows at no less than 300 twips and columns at no less than 0.
        QCOMPARE(sheet->MSFlexGrid2->rowHeightTwips(1), 300);
        QCOMPARE(sheet->MSFlexGrid2->colWidthTwips(1), 0);
        QCOMPARE(sheet->MSFlexGrid2->text(1, 2), u"李四"_s); // the page still draws
        QVERIFY(dialogs.shown().isEmpty());
    }

    void arrowsMoveTheTitleTheGridOrEverything_data()
    {
        // The title's arrow buttons start at index 1 and the grid's at 17. The together rows reuse
        // some of those indices and are labelled title below 17 and grid from 17 on.
        addArrowStepColumns();
        addItemArrowRows("title", 1, 0);
        addItemArrowRows("grid", 17, 4);
        for (int index : {1, 17, 2, 18, 3, 19, 4, 20})
            addTogetherArrowRow(index < 17 ? "title" : "grid", index);
    }

    void arrowsMoveTheTitleTheGridOrEverything()
    {
        QFETCH(int, index);
        QFETCH(bool, together);
        // change holds ten deltas, one per entry of positionColumns, in the same order.
        QFETCH(QList<double>, change);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        const QList<double> before = positions();
        setup->SSTab1->setTab(3);
        // Check3 is clicked only for the together rows. The next line confirms the box really
        // toggled.
        if (together)
            click(setup->Check3);
        QCOMPARE(setup->Check3->isChecked(), together);
        click(setup->Command2[index]);
        const QList<double> after = positions();
        for (int i = 0; i < positionColumns.size(); ++i)
            QVERIFY2(after[i] == before[i] + change[i], qPrintable(positionColumns[i]));
        // L1 must stand at the title's new position and the grid at the b position, each converted
        // to pixels.
        QCOMPARE(sheet->L1->pos(), QPoint(twipsToPixelsX(after[0]), twipsToPixelsY(after[1])));
        QCOMPARE(sheet->MSFlexGrid2->pos(), QPoint(twipsToPixelsX(after[8]), twipsToPixelsY(after[9])));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void fontDialogStoresTheChosenFont_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("prefix"); // the columns' names: <prefix>font, size, bold
        QTest::addColumn<QString>("suffix");
        QTest::newRow("页眉字体") << 0 << u"t1"_s << QString();
        QTest::newRow("表格表头字体") << 3 << u"b"_s << u"1"_s;
        QTest::newRow("表格内容字体") << 4 << u"b"_s << u"2"_s;
    }

    void fontDialogStoresTheChosenFont()
    {
        QFETCH(int, index);
        QFETCH(QString, prefix);
        QFETCH(QString, suffix);
        // For example, index 3 gives bfont1, bsize1 and bbold1, while index 0 gives t1font, t1size
        // and t1bold.
        const QString fontColumn = prefix + u"font"_s + suffix;
        const QString sizeColumn = prefix + u"size"_s + suffix;
        const QString boldColumn = prefix + u"bold"_s + suffix;
        F fixture(F::Listed);
        addSchool();
        // Bold starts at 0 in all three places, so choosing a bold font is a visible change.
        F::exec(u"update pp set t1bold = 0, bbold1 = 0, bbold2 = 0 where jb = 'f'"_s);
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        setup->SSTab1->setTab(4);
        // A snapshot of the whole table lets each step below prove that nothing else was written.
        const QString before = F::rows(u"select * from pp"_s).join(u'\n');

        // Cancelled: nothing changes, nothing is said.
        dialogs.answerFont(std::nullopt);
        // The cancelled dialog is still recorded as one Font entry, with no message box after it.
        click(setup->Command9[index]);
        QCOMPARE(F::rows(u"select * from pp"_s).join(u'\n'), before);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Font});

        // A font without a name.
        dialogs.clear();
        QFont nameless;
        // Both families and family are cleared so the chosen font has no name at all.
        nameless.setFamilies({});
        nameless.setFamily(QString());
        dialogs.answerFont(nameless);
        click(setup->Command9[index]);
        // The font dialog records an empty text, and the refusal message follows it.
        QCOMPARE(dialogs.texts(), (QStringList{QString(), u"选择字体名称！"_s}));
        QCOMPARE(F::rows(u"select * from pp"_s).join(u'\n'), before);

        // A choice: name, size and bold of that button's columns; italic is not kept.
        dialogs.clear();
        QFont chosen(u"黑体"_s);
        chosen.setPointSizeF(14);
        chosen.setBold(true);
        chosen.setItalic(true);
        dialogs.answerFont(chosen);
        click(setup->Command9[index]);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Font});
        QCOMPARE(sheetText(fontColumn), u"黑体"_s);
        QCOMPARE(sheetValue(sizeColumn), 14.0);
        // A true bold is stored as −1.
        QCOMPARE(sheetValue(boldColumn), -1.0);
        int changed = 0;
        // The snapshots are split on '|', the field separator F::rows output uses here. Exactly
        // three fields must differ: name, size and bold.
        const QStringList after = F::rows(u"select * from pp"_s).join(u'\n').split(u'|');
        const QStringList old = before.split(u'|');
        for (int i = 0; i < after.size(); ++i)
            changed += after[i] != old[i];
        QCOMPARE(changed, 3);

        // The sheet is drawn with it.
        const QFont shown = index == 0 ? sheet->L1->font()
                            : index == 3 ? sheet->MSFlexGrid2->cellFont(0, 1)
                                         : sheet->MSFlexGrid2->cellFont(1, 1);
        QCOMPARE(shown.pointSizeF(), 14.0);
        QVERIFY(shown.bold());
        QVERIFY(!shown.italic());
    }

    void aChangeThatCannotBeWrittenIsReportedAndLeavesTheRowWhole_data()
    {
        QTest::addColumn<QString>("refused"); // the column whose update the database refuses
        QTest::addColumn<QString>("change");
        // Paper stores the width before the height, so refusing the height shows that the width
        // already written is undone too.
        QTest::newRow("paper: the height after the width") << u"h"_s << u"paper"_s;
        QTest::newRow("moving together: the grid after the labels") << u"btop"_s << u"move"_s;
        QTest::newRow("a font") << u"bfont1"_s << u"font"_s;
    }

    void aChangeThatCannotBeWrittenIsReportedAndLeavesTheRowWhole()
    {
        QFETCH(QString, refused);
        QFETCH(QString, change);
        F fixture(F::Listed);
        addSchool();
        // The SQLite trigger aborts any update that touches the named column, so the change fails
        // partway through its writes.
        F::exec(u"create trigger refuse_pp before update of %1 on pp begin select raise(abort, 'refused'); end"_s.arg(
            refused));
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        Form18* setup = showSetup(sheet);
        const QString before = F::rows(u"select * from pp"_s).join(u'\n');
        if (change == u"paper") {
            setup->Combo1->setListIndex(0);
            click(setup->Command10);
        } else if (change == u"move") {
            click(setup->Check3);
            click(setup->Command2[4]);
        } else {
            QFont chosen(u"黑体"_s);
            chosen.setPointSizeF(14);
            dialogs.answerFont(chosen);
            click(setup->Command9[3]);
        }
        const QStringList texts = dialogs.texts();
        QVERIFY(!texts.isEmpty());
        // The failure message is the last one shown, after any font dialog entry.
        QVERIFY2(texts.last().startsWith(u"操作失败（出错号码："_s), qPrintable(texts.last()));
        // The whole table must equal the snapshot: no part of the change stays written.
        QCOMPARE(F::rows(u"select * from pp"_s).join(u'\n'), before);
        // The failed change must not leave a transaction open on the database.
        QVERIFY(!timetableDb.inTransaction());
    }

    void printAsksThenPrintsOnePageAtItsNaturalSize_data()
    {
        QTest::addColumn<int>("fang");
        QTest::newRow("portrait") << 1;
        QTest::newRow("landscape") << 2;
    }

    void printAsksThenPrintsOnePageAtItsNaturalSize()
    {
        QFETCH(int, fang);
        F fixture(F::Listed);
        addSchool();
        F::exec(u"update pp set fang = ?, w = ?, h = ? where jb = 'f'"_s, {fang, 257 * 56.7, 182 * 56.7});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form9* sheet = showSheet();

        // Declining the question must print nothing and leave the sheet maximised.
        dialogs.answer(false);
        click(sheet->Command10);
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain});
        QVERIFY(printer.operations().isEmpty());
        QVERIFY(sheet->isMaximized());

        dialogs.clear();
        dialogs.answer(true);
        click(sheet->Command10);
        QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
        // The printed picture is the page's pixel size. Its size in twips is converted back from
        // those pixels, so it can differ slightly from the stored w and h.
        const QSize pixels(twipsToPixelsX(257 * 56.7), twipsToPixelsY(182 * 56.7));
        QCOMPARE(printer.operations(),
                 (QStringList{u"orientation %1"_s.arg(fang),
                              u"picture 0,0 %1x%2"_s.arg(pixelsToTwipsX(pixels.width())).arg(pixelsToTwipsY(pixels.height())),
                              u"end"_s}));
        QCOMPARE(printer.pictures().size(), 1);
        const QImage page = printer.pictures()[0].image;
        QCOMPARE(page.size(), pixels);
        QCOMPARE(printer.pictures()[0].orientation, fang);
        // The printed image must equal a grab of Frame3, converted to the same format.
        QCOMPARE(page, sheet->Frame3->grab().toImage().convertToFormat(page.format()));
    }

    void printLeavesASmallPageCentred()
    {
        F fixture(F::Listed);
        addSchool();
        // At 100 × 100 mm the page is smaller than the viewport in both directions.
        F::exec(u"update pp set w = ?, h = ? where jb = 'f'"_s, {100 * 56.7, 100 * 56.7});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form9* sheet = showSheet();
        dialogs.answer(true);
        click(sheet->Command10);
        QCOMPARE(printer.pictures().size(), 1);
        // The capture takes nothing from the screen, so the page is not
        // pushed into the corner: it stands where the layout puts it.
        const QRect viewport = sheet->Picture1->contentsRect();
        QVERIFY(sheet->Frame3->width() < viewport.width());
        QVERIFY(sheet->Frame3->height() < viewport.height());
        // A one-pixel tolerance allows for the integer halving of an odd leftover width or height.
        QVERIFY(qAbs(sheet->Frame3->x() - (viewport.width() - sheet->Frame3->width()) / 2) <= 1);
        QVERIFY(qAbs(sheet->Frame3->y() - (viewport.height() - sheet->Frame3->height()) / 2) <= 1);
        // The horizontal scroll bar is hidden because the page fits.
        QVERIFY(sheet->HScroll1->isHidden());
    }

    void pageLargerThanTheViewportIsCapturedWhole()
    {
        F fixture(F::Listed);
        addSchool();
        // The biggest paper, its title at the far corner of the page.
        const double w = 320 * 56.7, h = 260 * 56.7;
        // The title is placed 1500 twips from the right edge and 400 from the bottom of the
        // largest paper, 320 × 260 mm.
        F::exec(u"update pp set w = ?, h = ?, t1left = ?, t1top = ?, t1name = '右下角' where jb = 'f'"_s,
                {w, h, w - 1500, h - 400});
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form9* sheet = showSheet();
        // The sheet is scrolled to its far end, so the visible part differs from the page's
        // origin. The capture must still start at the page's corner.
        sheet->HScroll1->setValue(sheet->HScroll1->maximum());
        dialogs.answer(true);
        click(sheet->Command10);
        QCOMPARE(printer.pictures().size(), 1);
        const QImage page = printer.pictures()[0].image;
        QCOMPARE(page.size(), QSize(twipsToPixelsX(w), twipsToPixelsY(h)));
        QVERIFY(twipsToPixelsX(w) > sheet->Picture1->width());
        // The rectangle covers the title's area, 1500 twips wide and 315 high, trimmed by one
        // pixel each way. A dark pixel there shows the title was drawn into the capture.
        const QRect corner(twipsToPixelsX(w - 1500), twipsToPixelsY(h - 400), twipsToPixelsX(1500) - 1,
                           twipsToPixelsY(315) - 1);
        QVERIFY(hasDarkPixel(page, corner));
    }

    void printerFailuresAreReported_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("message");
        // printerErrorNumber gets its own message. Any other number is reported together with the
        // number itself.
        QTest::newRow("no printer") << printerErrorNumber << u"可能没有安装打印机"_s;
        QTest::newRow("another failure") << 5 << u"打印失败（出错号码：5）：打印机错误"_s;
    }

    void printerFailuresAreReported()
    {
        QFETCH(int, number);
        QFETCH(QString, message);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        printer.failWith(number);
        Form9* sheet = showSheet();
        dialogs.answer(true);
        click(sheet->Command10);
        QCOMPARE(dialogs.texts(), (QStringList{u"确认打印吗？"_s, message}));
        QCOMPARE(dialogs.kinds(), (QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain, ScriptedDialogs::Inform}));
        // A failed print must not end a document.
        QCOMPARE(printer.documentsEnded(), 0);
    }

    void printToPdfGivesOnePageInTheStoredOrientation_data()
    {
        QTest::addColumn<int>("fang");
        QTest::newRow("portrait") << 1;
        QTest::newRow("landscape") << 2;
    }

    void printToPdfGivesOnePageInTheStoredOrientation()
    {
        QFETCH(int, fang);
        F fixture(F::Listed);
        addSchool();
        F::exec(u"update pp set fang = ? where jb = 'f'"_s, {fang});
        ScriptedDialogs dialogs;
        QTemporaryDir out;
        const QString path = out.filePath(u"sheet.pdf"_s);
        {
            PdfPrinter pdf(path);
            setPrinter(&pdf);
            Form9* sheet = showSheet();
            dialogs.answer(true);
            click(sheet->Command10);
            // The printer is reset before pdf goes out of scope, so no later code reaches a
            // destroyed printer.
            setPrinter(nullptr);
            QCOMPARE(pdf.pagesEnded(), 1);
            QCOMPARE(pdf.orientation(), fang);
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // A match is counted only when a line end or blank follows "/Type /Page", which keeps
        // "/Type /Pages" out of the count.
        QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page "), 1);
        const QRegularExpression box(uR"(/MediaBox \[\s*0\s+0\s+([\d.]+)\s+([\d.]+)\s*\])"_s);
        const QRegularExpressionMatch m = box.match(QString::fromLatin1(bytes));
        QVERIFY(m.hasMatch());
        const double width = m.captured(1).toDouble(), height = m.captured(2).toDouble();
        // Landscape, fang 2, must give a MediaBox wider than it is high, and portrait one higher
        // than it is wide.
        QCOMPARE(width > height, fang == 2);
    }

    void previewSavesThePageAndShowsItAnew()
    {
        F fixture(F::Listed);
        addSchool();
        F::exec(u"update pp set w = ?, h = ? where jb = 'f'"_s, {257 * 56.7, 182 * 56.7});
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        click(sheet->Command1);
        // The preview is written as bb.bmp in the program folder, at the page's pixel size.
        const QString bitmap = programFile(u"bb.bmp"_s);
        QImageReader reader(bitmap);
        QCOMPARE(reader.format(), QByteArray("bmp"));
        QCOMPARE(reader.size(), QSize(twipsToPixelsX(257 * 56.7), twipsToPixelsY(182 * 56.7)));
        auto* preview = forms().find<Form1>(formNames::Form1);
        QVERIFY(preview);
        QVERIFY(preview->isVisible());
        QCOMPARE(preview->Picture1->picture().size(), reader.size());
        QVERIFY(dialogs.shown().isEmpty());

        // A change of the paper, previewed again while the preview is open.
        F::exec(u"update pp set w = ?, h = ? where jb = 'f'"_s, {297 * 56.7, 210 * 56.7});
        // The row is changed directly, so the sheet is redrawn from it before the second preview.
        renderAssignmentSheet(sheet->sheetControls());
        click(sheet->Command1);
        const QSize a4(twipsToPixelsX(297 * 56.7), twipsToPixelsY(210 * 56.7));
        QCOMPARE(QImageReader(bitmap).size(), a4);
        // Form1 is looked up again, so the check holds whether the second preview reuses the
        // window or loads a new one.
        preview = forms().find<Form1>(formNames::Form1);
        QVERIFY(preview);
        QCOMPARE(preview->Picture1->picture().size(), a4);
    }

    void previewThatCannotBeWrittenShowsNoOldPicture()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* sheet = showSheet();
        click(sheet->Command1);
        QVERIFY(forms().isLoaded(formNames::Form1));
        // A folder in the bitmap's place: no file can be written there.
        const QString bitmap = programFile(u"bb.bmp"_s);
        QVERIFY(QFile::remove(bitmap));
        QVERIFY(QDir().mkdir(bitmap));
        click(sheet->Command1);
        QCOMPARE(dialogs.texts(), QStringList{u"无法保存预览图片“bb.bmp”：程序文件夹可能不允许写入。"_s});
        // After a failed save, Form1 is unloaded rather than left showing the earlier picture.
        QVERIFY(!forms().isLoaded(formNames::Form1));
    }
};

TEST_RUNNER(TestForm18)
#include "tst_form18.moc"
