/*
 * Drives the page-setup window (Form15) opened from the timetable workbench (Form8) and checks two
 * things: what the window shows when it loads, and what each of its buttons writes to the pp row
 * whose jb matches the page kind. Each case builds a SchoolFixture and scripts message and file
 * dialogs through ScriptedDialogs. It then shows the workbench, opens the window, acts on its
 * controls and compares the stored values (pageValue, pageText, allPageRows) with the rebuilt
 * labels, frame and grid. The window and workbench share the globals pageKind, pageScrollLeft and
 * pageScrollTop, which cleanup resets after every case. The anonymous-namespace helpers read
 * ticks, grid headings and the ten stored positions.
 */
#include "arrowsteps.h"
#include "menutestsupport.h"
#include "pagetestsupport.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "common/picklists.h"
#include "scheduling/pagesetup.h"
#include "platform/choice.h"
#include "platform/grid.h"
#include "platform/units.h"

#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Collects the text of every selected entry in index order, so a comparison checks both which
// entries are ticked and their order.
QStringList tickedItems(const ListBox* box)
{
    QStringList ticked;
    for (int i = 0; i < box->listCount(); ++i)
        if (box->selected(i))
            ticked << box->list(i);
    return ticked;
}

// Sets each entry's selection to whether its text is in names. Entries not listed are unticked, so
// an empty list clears every tick.
void tickOnly(ListBox* box, const QStringList& names)
{
    for (int i = 0; i < box->listCount(); ++i)
        box->setSelected(i, names.contains(box->list(i)));
}

// Starts at column 2 because the stepper case ties columns 0 and 1 to the ww and c1w widths, so
// only the day headings remain.
QStringList headerRow(const FlexGrid* grid)
{
    QStringList texts;
    for (int c = 2; c < grid->cols(); ++c)
        texts << grid->text(0, c);
    return texts;
}

// Reads column 1 from row 1 down and skips cells whose text is a single space, leaving just the
// period names.
QStringList periodColumn(const FlexGrid* grid)
{
    QStringList texts;
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->text(r, 1) != u" "_s)
            texts << grid->text(r, 1);
    return texts;
}

// Left/top pairs in a fixed order: pair 0 is t1 (L1), 1 is t2 (L2), 2 is t3 (L3), 3 is t4 and 4 is
// b (the grid). The arrow case indexes positions() by this order, e.g. after[8] and after[9] for
// the grid.
const QStringList positionColumns{u"t1left"_s, u"t1top"_s, u"t2left"_s, u"t2top"_s, u"t3left"_s,
                                  u"t3top"_s,  u"t4left"_s, u"t4top"_s, u"bleft"_s, u"btop"_s};

// Returns the row's values for kind in positionColumns order, so index i always matches
// positionColumns[i].
QList<double> positions(const QString& kind)
{
    QList<double> values;
    for (const QString& c : positionColumns)
        values << pageValue(kind, c);
    return values;
}

// A small picture file for the corner icon.
QString writeIcon(const QTemporaryDir& dir)
{
    // The file name is not ASCII, so the check on the stored bk path also covers such names.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QString path = dir.filePath(u"校徽.bmp"_s);
    image.save(path, "BMP");
    return path;
}
} // namespace

// Each private slot is one test case; a slot ending in _data supplies the rows that QFETCH reads
// in the slot of the same name.
class TestForm15 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all cases, so forms() can load and unload the windows by name.
    void initTestCase() { registerAllForms(); }

    // Runs after every case. Unloading all forms and zeroing the offsets stops one case's open
    // window, or its 300/400 offsets, from reaching the next case.
    void cleanup()
    {
        forms().destroyAll();
        pageScrollLeft = 0;
        pageScrollTop = 0;
    }

    void openedFromAPageShowsItsKindsRow_data()
    {
        QTest::addColumn<QString>("node");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("caption");
        // The first letter of the node is the kind that clickTreeNode puts into pageKind, and the
        // caption names that kind's timetable.
        QTest::newRow("class") << u"b一班"_s << u"b"_s << u"班级课表页面设置"_s;
        QTest::newRow("teacher") << u"j001张三"_s << u"j"_s << u"教师课表页面设置"_s;
        QTest::newRow("place") << u"d琴房"_s << u"d"_s << u"地点课表页面设置"_s;
    }

    void openedFromAPageShowsItsKindsRow()
    {
        QFETCH(QString, node);
        QFETCH(QString, kind);
        QFETCH(QString, caption);
        SchoolFixture school;
        // Only this kind's row holds these values; 100.5 and 101.5 mm round to even.
        F::exec(u"update pp set w = ?, h = ?, t1name = '本页页眉', t3name = '后缀', colname = ?, rowname = ? "
                "where jb = ?"_s,
                {100.5 * 56.7, 101.5 * 56.7, u"'星期二','星期三'"_s, u"'第二节','第7''节'"_s, kind});
        // Built before anything opens, so any message shown during loading is recorded; the last
        // check expects none.
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, node);
        QCOMPARE(pageKind, kind);
        Form15* setup = openPageSetup(form);
        QVERIFY(setup);
        QVERIFY(setup->isVisible());
        QCOMPARE(setup->windowTitle(), caption);
        // The window is shown without a maximize button.
        QVERIFY(!(setup->windowFlags() & Qt::WindowMaximizeButtonHint));
        QStringList tabs;
        for (int i = 0; i < setup->SSTab1->tabs(); ++i)
            tabs << setup->SSTab1->tabText(i);
        QCOMPARE(tabs, (QStringList{u"节次"_s, u"星期"_s, u"行高 列宽 位置"_s, u"页眉 页脚 "_s, u"字体 图标"_s,
                                    u"页面设置"_s}));
        QCOMPARE(setup->SSTab1->tab(), 0);
        // colname holds a quoted list, and only those two days come back ticked. In rowname the
        // doubled quote in '第7''节' loads as the single quote of 第7'节.
        QCOMPARE(tickedItems(setup->List1), (QStringList{u"星期二"_s, u"星期三"_s}));
        QCOMPARE(tickedItems(setup->List2), (QStringList{u"第二节"_s, u"第7'节"_s}));
        // The last period entry is 晚自习, whatever rowname holds.
        QCOMPARE(setup->List2->list(setup->List2->listCount() - 1), u"晚自习"_s);
        QCOMPARE(setup->Text1->text(), u"本页页眉"_s);
        QCOMPARE(setup->Text3->text(), u"后缀"_s);
        // Divided by 56.7 the stored sizes are 100.5 and 101.5 mm, shown as 100 and 102.
        QCOMPARE(setup->Text5->text(), u"100"_s);
        QCOMPARE(setup->Text6->text(), u"102"_s);
        QStringList papers;
        for (int i = 0; i < setup->Combo1->count(); ++i)
            papers << setup->Combo1->itemText(i);
        QCOMPARE(papers, (QStringList{u"16开"_s, u"A4"_s, u"自定义"_s}));
        // The paper list starts with nothing selected (index -1), although w and h are loaded into
        // the size fields.
        QCOMPARE(setup->Combo1->listIndex(), -1);
        QVERIFY(dialogs.shown().isEmpty());

        // "页面设置" again loads a new window; closing the workbench closes it.
        QVERIFY(forms().unload(formNames::Form8));
        // Unloading the workbench also unloads the setup window.
        QVERIFY(!forms().isLoaded(formNames::Form15));
    }

    // Text typed into the first window is not saved: the second openPageSetup gives a window that
    // reads t1name from the row again.
    void pageSetupAgainLoadsItAnew()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        setup->Text1->setText(u"未保存"_s);
        setup = openPageSetup(form);
        QVERIFY(setup);
        QCOMPARE(setup->Text1->text(), pageText(u"b"_s, u"t1name"_s));
    }

    void orientationShownAtLoadStoresNothing_data()
    {
        QTest::addColumn<int>("fang");
        QTest::addColumn<bool>("portrait");
        // fang 1 ticks portrait and 2 ticks landscape; any other value, 0 here, shows landscape.
        QTest::newRow("portrait") << 1 << true;
        QTest::newRow("landscape") << 2 << false;
        QTest::newRow("neither: landscape shown") << 0 << false;
    }

    // Loading only sets the option buttons. After unloading, fang still holds the seeded value, so
    // a 0 is not turned into 2.
    void orientationShownAtLoadStoresNothing()
    {
        QFETCH(int, fang);
        QFETCH(bool, portrait);
        SchoolFixture school;
        F::exec(u"update pp set fang = ? where jb = 'b'"_s, {fang});
        ScriptedDialogs dialogs;
        Form15* setup = openPageSetup(showWorkbench());
        QCOMPARE(setup->Option1->isChecked(), portrait);
        QCOMPARE(setup->Option2->isChecked(), !portrait);
        QVERIFY(forms().unload(formNames::Form15));
        QCOMPARE(pageValue(u"b"_s, u"fang"_s), double(fang));
    }

    // A click on an orientation option writes fang at once (Option1 gives 1, Option2 gives 2) but
    // does not rebuild the page. L1 keeps the old header even though t1name was changed
    // underneath.
    void orientationClickIsStoredWithoutARebuild()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        const QString header = form->L1->text();
        // Changed behind the window's back: a rebuild would show it.
        F::exec(u"update pp set t1name = '别的页眉' where jb = 'b'"_s);
        // Tab 5 is 页面设置 in the tab order checked above.
        setup->SSTab1->setTab(5);
        click(setup->Option1);
        QCOMPARE(pageValue(u"b"_s, u"fang"_s), 1.0);
        click(setup->Option2);
        QCOMPARE(pageValue(u"b"_s, u"fang"_s), 2.0);
        QCOMPARE(form->L1->text(), header);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void paperIsStoredInTwipsAndThePageRebuilt_data()
    {
        QTest::addColumn<int>("paper"); // item of Combo1; 2 to type the sizes
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        // 16开 and A4 store fixed twips (257×182 and 297×210 mm at 56.7 twips each). 自定义 takes the
        // typed millimetres, rounded and multiplied: 257.6 becomes 258, which gives 14628.6; " 182
        // " is accepted with its blanks.
        QTest::newRow("16开") << 0 << QString() << QString() << 14571.9 << 10319.4;
        QTest::newRow("A4") << 1 << QString() << QString() << 16839.9 << 11907.0;
        QTest::newRow("custom 257.6 rounds to 258") << 2 << u"257.6"_s << u" 182 "_s << 258 * 56.7 << 182 * 56.7;
        // Width 320 and height 280 are the top of the accepted ranges, and 100 is the bottom of
        // both.
        QTest::newRow("the largest") << 2 << u"320"_s << u"280"_s << 320 * 56.7 << 280 * 56.7;
        QTest::newRow("the smallest") << 2 << u"100"_s << u"100"_s << 100 * 56.7 << 100 * 56.7;
    }

    void paperIsStoredInTwipsAndThePageRebuilt()
    {
        QFETCH(int, paper);
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(double, w);
        QFETCH(double, h);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        // Snapshot of the other kinds' sizes, used to prove that only row b changes.
        const QString others = F::rows(u"select w, h from pp where jb <> 'b' order by rowid"_s).join(u';');
        setup->SSTab1->setTab(5);
        setup->Combo1->setListIndex(paper);
        if (paper == 2) {
            // Choosing 自定义 empties both size fields.
            QCOMPARE(setup->Text5->text(), QString());
            QCOMPARE(setup->Text6->text(), QString());
            setup->Text5->setText(width);
            setup->Text6->setText(height);
        }
        // Offsets set before 确定 so the case can see the rebuild put them back to 0.
        pageScrollLeft = 300;
        pageScrollTop = 400;
        click(setup->Command4);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(pageValue(u"b"_s, u"w"_s), w);
        QCOMPARE(pageValue(u"b"_s, u"h"_s), h);
        QCOMPARE(F::rows(u"select w, h from pp where jb <> 'b' order by rowid"_s).join(u';'), others);
        QCOMPARE(pageScrollLeft, 0);
        QCOMPARE(pageScrollTop, 0);
        // Frame1 takes the stored twips converted to pixels, which shows that the page was
        // rebuilt.
        QCOMPARE(form->Frame1->width(), twipsToPixelsX(w));
        QCOMPARE(form->Frame1->height(), twipsToPixelsY(h));

        // Opened again, the window shows the paper in whole millimetres.
        setup = openPageSetup(form);
        // Reloading divides by 56.7 and rounds, e.g. A4 gives 16839.9 / 56.7 = 297 and 11907 /
        // 56.7 = 210.
        QCOMPARE(setup->Text5->text(), QString::number(std::nearbyint(w / 56.7)));
        QCOMPARE(setup->Text6->text(), QString::number(std::nearbyint(h / 56.7)));
    }

    void paperOutsideItsBoundsIsRefusedHeightFirst_data()
    {
        QTest::addColumn<QString>("width");
        QTest::addColumn<QString>("height");
        QTest::addColumn<QString>("message");
        const QString heightRange = u"纸张高 不能大于 280或小于 100"_s;
        const QString widthRange = u"纸张宽 不能大于 320或小于 100"_s;
        // The height is checked before the width. Each field is refused if it is not a number, if
        // it has seven characters (too many), or if it is outside 100–280 for height or 100–320
        // for width.
        QTest::newRow("自定义 with both empty") << QString() << QString() << u"纸张高 输入的不是数子"_s;
        QTest::newRow("height letters") << u"200"_s << u"二百"_s << u"纸张高 输入的不是数子"_s;
        QTest::newRow("height 281") << u"200"_s << u"281"_s << heightRange;
        QTest::newRow("height 99") << u"200"_s << u"99"_s << heightRange;
        QTest::newRow("height seven digits") << u"200"_s << u"1000000"_s << u"纸张高输入的数字太多"_s;
        // When both fields are wrong only the height's message appears, because checking stops at
        // the first refusal.
        QTest::newRow("both wrong: the height's message") << u"99"_s << u"281"_s << heightRange;
        // A height of 280.4 is accepted, so the check goes on to the empty width.
        QTest::newRow("height 280.4 passes, width empty") << QString() << u"280.4"_s << u"纸张宽 输入的不是数子"_s;
        QTest::newRow("width 99") << u"99"_s << u"200"_s << widthRange;
        QTest::newRow("width 321") << u"321"_s << u"200"_s << widthRange;
        QTest::newRow("width seven characters") << u"2000000"_s << u"200"_s << u"纸张宽输入的数字太多"_s;
    }

    // Every refusal shows exactly one Inform box and leaves every pp row and the page size as they
    // were. The scroll offsets are still zeroed.
    void paperOutsideItsBoundsIsRefusedHeightFirst()
    {
        QFETCH(QString, width);
        QFETCH(QString, height);
        QFETCH(QString, message);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        // Covers every kind's row, not just b.
        const QString before = allPageRows();
        const QSize page = form->Frame1->size();
        setup->Combo1->setListIndex(2);
        setup->Text5->setText(width);
        setup->Text6->setText(height);
        pageScrollLeft = 300;
        pageScrollTop = 400;
        click(setup->Command4);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        QCOMPARE(allPageRows(), before);
        QCOMPARE(form->Frame1->size(), page);
        // The offsets are reset before the checks.
        QCOMPARE(pageScrollLeft, 0);
        QCOMPARE(pageScrollTop, 0);
    }

    void headerAndSuffixAreStoredAsChecked_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QString>("message"); // empty: stored
        QTest::addColumn<QString>("storedHeader");
        QTest::addColumn<QString>("storedSuffix");
        const QString h25 = QString(25, QChar(u'课'));
        const QString s10 = QString(10, QChar(u'班'));
        // The header is limited to 25 characters and the suffix to 10. Blanks are trimmed and only
        // text before the first line break is kept. An empty message column means the values are
        // stored.
        QTest::newRow("the longest") << h25 << s10 << QString() << h25 << s10;
        QTest::newRow("both empty") << QString() << QString() << QString() << QString() << QString();
        QTest::newRow("blanks around, kept without them")
            << u"  一中课程表  "_s << u" 班级 "_s << QString() << u"一中课程表"_s << u"班级"_s;
        // The 30 characters after the break do not count toward the 25-character limit.
        QTest::newRow("the first line only") << u" 一中课程表 \r\n"_s + QString(30, QChar(u'x')) << u"班级\n第二行"_s
                                             << QString() << u"一中课程表"_s << u"班级"_s;
        QTest::newRow("header of 26")
            << h25 + u'表' << u"班级"_s << u"页眉内容 字符个数不能大于 25或小于 0"_s << QString() << QString();
        // The header is checked first, so a suffix that is also too long adds no second message.
        QTest::newRow("both too long: the header's message")
            << h25 + u'表' << s10 + u'班' << u"页眉内容 字符个数不能大于 25或小于 0"_s << QString() << QString();
        QTest::newRow("suffix of 11")
            << u"一中"_s << s10 + u'班' << u"后缀内容 字符个数不能大于 10或小于 0"_s << QString() << QString();
    }

    void headerAndSuffixAreStoredAsChecked()
    {
        QFETCH(QString, header);
        QFETCH(QString, suffix);
        QFETCH(QString, message);
        QFETCH(QString, storedHeader);
        QFETCH(QString, storedSuffix);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b一班"_s);
        Form15* setup = openPageSetup(form);
        const QString before = allPageRows();
        setup->SSTab1->setTab(3);
        setup->Text1->setText(header);
        setup->Text3->setText(suffix);
        // Command13 is the 确定 of tab 3, 页眉 页脚.
        click(setup->Command13);
        // On a refusal nothing at all is written, and the case ends.
        if (!message.isEmpty()) {
            QCOMPARE(dialogs.texts(), QStringList{message});
            QCOMPARE(allPageRows(), before);
            return;
        }
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(pageText(u"b"_s, u"t1name"_s), storedHeader);
        QCOMPARE(pageText(u"b"_s, u"t3name"_s), storedSuffix);
        // The page is rebuilt: L1 and L3 show the stored header and suffix, while L2 still shows
        // the chosen class 一班.
        QCOMPARE(form->L1->text(), storedHeader);
        QCOMPARE(form->L3->text(), storedSuffix);
        QCOMPARE(form->L2->text(), u"一班"_s);
    }

    void tickedDaysAndPeriodsAreStoredAsQuotedLists_data()
    {
        QTest::addColumn<int>("button"); // 6 from tab 节次, 11 from tab 星期: the same
        // Command6 on tab 节次 and Command11 on tab 星期 both store the ticked days and the ticked
        // periods together.
        QTest::newRow("确定 of 节次") << 6;
        QTest::newRow("确定 of 星期") << 11;
    }

    void tickedDaysAndPeriodsAreStoredAsQuotedLists()
    {
        QFETCH(int, button);
        SchoolFixture school;
        // A day whose name holds a comma and a period whose name holds a quote.
        F::exec(u"update an set an = ? where id = '004'"_s, {u"周四,补"_s});
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        QPushButton* ok = button == 6 ? setup->Command6 : setup->Command11;

        tickOnly(setup->List1, {u"星期二"_s, u"周四,补"_s});
        tickOnly(setup->List2, {u"第一节"_s, u"第7'节"_s});
        click(ok);
        QVERIFY(dialogs.shown().isEmpty());
        // Stored as single-quoted names joined by commas, in list order; an inner quote is
        // doubled, so 第7'节 becomes '第7''节'.
        QCOMPARE(pageText(u"b"_s, u"colname"_s), u"'星期二','周四,补'"_s);
        QCOMPARE(pageText(u"b"_s, u"rowname"_s), u"'第一节','第7''节'"_s);
        // The grid is rebuilt with only the ticked days as headings and only the ticked periods
        // down column 1.
        QCOMPARE(headerRow(form->MSFlexGrid1), (QStringList{u"星期二"_s, u"周四,补"_s}));
        QCOMPARE(periodColumn(form->MSFlexGrid1), (QStringList{u"第一节"_s, u"第7'节"_s}));

        // Opened again, the same names are ticked.
        setup = openPageSetup(form);
        QCOMPARE(tickedItems(setup->List1), (QStringList{u"星期二"_s, u"周四,补"_s}));
        QCOMPARE(tickedItems(setup->List2), (QStringList{u"第一节"_s, u"第7'节"_s}));

        // Nothing ticked: the empty list.
        tickOnly(setup->List1, {});
        tickOnly(setup->List2, {});
        click(button == 6 ? setup->Command6 : setup->Command11);
        // With nothing ticked, both columns hold '' and the grid shrinks to 1 row and 2 columns.
        QCOMPARE(pageText(u"b"_s, u"colname"_s), u"''"_s);
        QCOMPARE(pageText(u"b"_s, u"rowname"_s), u"''"_s);
        QCOMPARE(form->MSFlexGrid1->rows(), 1);
        QCOMPARE(form->MSFlexGrid1->cols(), 2);
    }

    void arrowsMoveOneItemOrEverything_data()
    {
        // Each row gives an index into Command2, whether Check3 is ticked, and the expected change
        // of each position column. The last argument of addItemArrowRows matches the item's pair
        // in positionColumns: 0 is t1, 1 is t2, 2 is t3 and 4 is the grid.
        addArrowStepColumns();
        addItemArrowRows("header", 1, 0);
        addItemArrowRows("name", 5, 1);
        addItemArrowRows("suffix", 9, 2);
        addItemArrowRows("grid", 17, 4);
        addTogetherArrowRow("header", 1);
        addTogetherArrowRow("name", 6);
        addTogetherArrowRow("name", 7);
        addTogetherArrowRow("suffix", 11);
        addTogetherArrowRow("suffix", 12);
        addTogetherArrowRow("grid", 19);
        addTogetherArrowRow("grid", 17);
    }

    void arrowsMoveOneItemOrEverything()
    {
        QFETCH(int, index);
        QFETCH(bool, together);
        QFETCH(QList<double>, change);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        // Every column of the other kinds, so that neither a single move nor a move together
        // touches their rows.
        const QString others = F::rows(u"select * from pp where jb <> 'b' order by rowid"_s).join(u'\n');
        const QList<double> before = positions(u"b"_s);
        setup->SSTab1->setTab(2);
        // With Check3 ticked, an arrow moves every item together; without it, only that button's
        // item moves.
        if (together)
            click(setup->Check3);
        QCOMPARE(setup->Check3->isChecked(), together);
        click(setup->Command2[index]);
        const QList<double> after = positions(u"b"_s);
        for (int i = 0; i < positionColumns.size(); ++i)
            QVERIFY2(after[i] == before[i] + change[i], qPrintable(positionColumns[i]));
        QCOMPARE(F::rows(u"select * from pp where jb <> 'b' order by rowid"_s).join(u'\n'), others);
        // Each label and the grid sit at their stored twips converted to pixels, so the page was
        // rebuilt after the move.
        QCOMPARE(form->L1->pos(), QPoint(twipsToPixelsX(after[0]), twipsToPixelsY(after[1])));
        QCOMPARE(form->L2->pos(), QPoint(twipsToPixelsX(after[2]), twipsToPixelsY(after[3])));
        QCOMPARE(form->L3->pos(), QPoint(twipsToPixelsX(after[4]), twipsToPixelsY(after[5])));
        QCOMPARE(form->MSFlexGrid1->pos(), QPoint(twipsToPixelsX(after[8]), twipsToPixelsY(after[9])));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void steppersChangeOneSizeBy15Twips_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("column");
        QTest::addColumn<int>("amount");
        // Each size has a pair of buttons, one adding and one subtracting 15 twips. For c2w the
        // adding button is 1 and for c1w it is 3; for r1h, r2h and ww it is 4, 6 and 8.
        QTest::newRow("星期列宽 left") << 1 << u"c2w"_s << 15;
        QTest::newRow("星期列宽 right") << 0 << u"c2w"_s << -15;
        QTest::newRow("节次列宽 left") << 3 << u"c1w"_s << 15;
        QTest::newRow("节次列宽 right") << 2 << u"c1w"_s << -15;
        QTest::newRow("星期行高 left") << 4 << u"r1h"_s << 15;
        QTest::newRow("星期行高 right") << 5 << u"r1h"_s << -15;
        QTest::newRow("节次行高 left") << 6 << u"r2h"_s << 15;
        QTest::newRow("节次行高 right") << 7 << u"r2h"_s << -15;
        QTest::newRow("上下午列宽 left") << 8 << u"ww"_s << 15;
        QTest::newRow("上下午列宽 right") << 9 << u"ww"_s << -15;
    }

    void steppersChangeOneSizeBy15Twips()
    {
        QFETCH(int, index);
        QFETCH(QString, column);
        QFETCH(int, amount);
        SchoolFixture school;
        // Sizes in whole pixels, so that every step shows on the grid.
        setPageGeometry(u"b"_s, 16839.9, 11907, 600, 1200, 1500, 600, 900);
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        const QStringList sizes{u"ww"_s, u"c1w"_s, u"c2w"_s, u"r1h"_s, u"r2h"_s};
        QMap<QString, double> before;
        for (const QString& c : sizes)
            before[c] = pageValue(u"b"_s, c);
        setup->SSTab1->setTab(2);
        // The stepper pairs: the left one adds.
        QCOMPARE(setup->Command3[index]->text(), (amount > 0 ? u"+"_s : u"-"_s));
        click(setup->Command3[index]);
        for (const QString& c : sizes)
            QCOMPARE(pageValue(u"b"_s, c), before[c] + (c == column ? amount : 0));
        const FlexGrid* grid = form->MSFlexGrid1;
        // Grid columns 0, 1 and 2 use ww, c1w and c2w; rows 0 and 1 use r1h and r2h. Each is
        // compared in whole twips.
        QCOMPARE(grid->colWidthTwips(0), int(pageValue(u"b"_s, u"ww"_s)));
        QCOMPARE(grid->colWidthTwips(1), int(pageValue(u"b"_s, u"c1w"_s)));
        QCOMPARE(grid->colWidthTwips(2), int(pageValue(u"b"_s, u"c2w"_s)));
        QCOMPARE(grid->rowHeightTwips(0), int(pageValue(u"b"_s, u"r1h"_s)));
        QCOMPARE(grid->rowHeightTwips(1), int(pageValue(u"b"_s, u"r2h"_s)));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void fontDialogStoresTheChosenFont_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("font"); // the name column; size and bold beside it
        QTest::addColumn<QString>("size");
        QTest::addColumn<QString>("bold");
        // Command9 indices 0 to 4 each write their own triple of columns: the font name, its size
        // and its bold flag.
        QTest::newRow("页眉字体") << 0 << u"t1font"_s << u"t1size"_s << u"t1bold"_s;
        QTest::newRow("显示字体") << 1 << u"t2font"_s << u"t2size"_s << u"t2bold"_s;
        QTest::newRow("后缀字体") << 2 << u"t3font"_s << u"t3size"_s << u"t3bold"_s;
        QTest::newRow("表格星期午别节次字体") << 3 << u"bfont1"_s << u"bsize1"_s << u"bbold1"_s;
        QTest::newRow("表格内容字体") << 4 << u"bfont2"_s << u"bsize2"_s << u"bbold2"_s;
    }

    void fontDialogStoresTheChosenFont()
    {
        QFETCH(int, index);
        QFETCH(QString, font);
        QFETCH(QString, size);
        QFETCH(QString, bold);
        SchoolFixture school;
        // Every bold flag starts at 0, so choosing bold shows up as a change in that column.
        F::exec(u"update pp set t1bold = 0, t2bold = 0, t3bold = 0, bbold1 = 0, bbold2 = 0"_s);
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        setup->SSTab1->setTab(4);
        const QString before = allPageRows();

        // Cancelled: nothing changes, nothing is said.
        dialogs.answerFont(std::nullopt);
        click(setup->Command9[index]);
        QCOMPARE(allPageRows(), before);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Font});

        // A font without a name.
        dialogs.clear();
        // Clearing both the families list and the family gives a font with no name. The dialog's
        // empty text is recorded first, then the refusal message.
        QFont nameless;
        nameless.setFamilies({});
        nameless.setFamily(QString());
        dialogs.answerFont(nameless);
        click(setup->Command9[index]);
        QCOMPARE(dialogs.texts(), (QStringList{QString(), u"选择字体名称！"_s}));
        QCOMPARE(allPageRows(), before);

        // A choice: its name, size and bold in this button's columns of the row.
        dialogs.clear();
        QFont chosen(u"黑体"_s);
        chosen.setPointSizeF(14.5);
        chosen.setBold(true);
        chosen.setItalic(true);
        dialogs.answerFont(chosen);
        click(setup->Command9[index]);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Font});
        QCOMPARE(pageText(u"b"_s, font), u"黑体"_s);
        QCOMPARE(pageValue(u"b"_s, size), 14.5);
        // Bold is stored as -1.
        QCOMPARE(pageValue(u"b"_s, bold), -1.0);
        // allPageRows fields are compared one by one. Exactly three differ (name, size and bold),
        // so italic is not stored.
        const QStringList old = before.split(u'|');
        const QStringList after = allPageRows().split(u'|');
        int changed = 0;
        for (int i = 0; i < after.size(); ++i)
            changed += after[i] != old[i];
        QCOMPARE(changed, 3);

        // The page is built with it.
        const QFont shown = index == 0   ? form->L1->font()
                            : index == 1 ? form->L2->font()
                            : index == 2 ? form->L3->font()
                            : index == 3 ? form->MSFlexGrid1->cellFont(0, 2)
                                         : form->MSFlexGrid1->cellFont(1, 2);
        // The rebuilt page uses the stored size and bold but not italic. Index 3 shows in heading
        // cell (0,2) and index 4 in content cell (1,2).
        QCOMPARE(shown.pointSizeF(), 14.5);
        QVERIFY(shown.bold());
        QVERIFY(!shown.italic());
    }

    void iconIsChosenAndRemoved()
    {
        SchoolFixture school;
        QTemporaryDir dir;
        const QString icon = writeIcon(dir);
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        setup->SSTab1->setTab(4);
        const QString before = allPageRows();

        // Cancelled: nothing written, nothing said.
        dialogs.answerFile(QString());
        // Command16 asks for a file; an empty answer counts as cancelled.
        click(setup->Command16);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::OpenFile});
        QCOMPARE(allPageRows(), before);

        dialogs.clear();
        dialogs.answerFile(icon);
        click(setup->Command16);
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::OpenFile});
        // bk holds the chosen path, in row b only; the teacher row keeps "n".
        QCOMPARE(pageText(u"b"_s, u"bk"_s), icon);
        QCOMPARE(pageText(u"j"_s, u"bk"_s), u"n"_s);
        // The rebuilt grid shows the picture in cell (0,0).
        QVERIFY(!form->MSFlexGrid1->cellPicture(0, 0).isNull());

        dialogs.clear();
        // Command17 sets bk back to "n" without asking, and the picture leaves cell (0,0).
        click(setup->Command17);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(pageText(u"b"_s, u"bk"_s), u"n"_s);
        QVERIFY(form->MSFlexGrid1->cellPicture(0, 0).isNull());
    }

    // The caption keeps the kind shown at load, but each click writes to the row of pageKind at
    // the moment of the click. After switching to the teacher, Command3[1] adds 15 to j's c2w and
    // leaves b's as it was.
    void eachChangeGoesToTheKindShownAtThatMoment()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        QCOMPARE(setup->windowTitle(), u"班级课表页面设置"_s);
        const double classWidth = pageValue(u"b"_s, u"c2w"_s);
        const double teacherWidth = pageValue(u"j"_s, u"c2w"_s);
        clickTreeNode(form, u"j001张三"_s);
        QCOMPARE(pageKind, u"j"_s);
        // The window keeps what it showed, and writes the teacher's row.
        QCOMPARE(setup->windowTitle(), u"班级课表页面设置"_s);
        click(setup->Command3[1]);
        QCOMPARE(pageValue(u"b"_s, u"c2w"_s), classWidth);
        QCOMPARE(pageValue(u"j"_s, u"c2w"_s), teacherWidth + 15);
        QVERIFY(form->MSFlexGrid2->isVisible());
        // The grid width goes through a twips-to-pixels round trip, so the expected value makes
        // the same round trip.
        QCOMPARE(form->MSFlexGrid2->colWidthTwips(2), int(pixelsToTwipsX(twipsToPixelsX(teacherWidth + 15))));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void aChangeWithoutItsRowIsReportedAndEditsNoOtherRow_data()
    {
        QTest::addColumn<QString>("change");
        // Each row drives a different handler of the window.
        QTest::newRow("days and periods") << u"slots"_s;
        QTest::newRow("header and suffix") << u"texts"_s;
        QTest::newRow("an arrow") << u"arrow"_s;
        QTest::newRow("arrows together") << u"together"_s;
        QTest::newRow("a stepper") << u"stepper"_s;
        QTest::newRow("a font") << u"font"_s;
        QTest::newRow("the icon removed") << u"icon"_s;
        QTest::newRow("the paper") << u"paper"_s;
        QTest::newRow("the orientation") << u"orientation"_s;
    }

    // Row b is deleted while the window is open. Every handler then shows the same message and
    // leaves all remaining rows unchanged.
    void aChangeWithoutItsRowIsReportedAndEditsNoOtherRow()
    {
        QFETCH(QString, change);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        F::exec(u"delete from pp where jb = 'b'"_s);
        const QString before = allPageRows();
        if (change == u"slots") {
            click(setup->Command6);
        } else if (change == u"texts") {
            click(setup->Command13);
        } else if (change == u"arrow") {
            click(setup->Command2[5]);
        } else if (change == u"together") {
            click(setup->Check3);
            click(setup->Command2[19]);
        } else if (change == u"stepper") {
            click(setup->Command3[8]);
        } else if (change == u"font") {
            dialogs.answerFont(QFont(u"黑体"_s));
            click(setup->Command9[3]);
        } else if (change == u"icon") {
            click(setup->Command17);
        } else if (change == u"paper") {
            setup->Combo1->setListIndex(0);
            click(setup->Command4);
        } else {
            click(setup->Option1);
        }
        QStringList expected{u"此课表缺少这一页面的页面设置，设置没有保存。"_s};
        if (change == u"font")
            expected.prepend(QString()); // the font dialog
        QCOMPARE(dialogs.texts(), expected);
        QCOMPARE(allPageRows(), before);
    }

    void aChangeWhileTheMasterTimetableIsChosenIsRefused()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        Form15* setup = openPageSetup(form);
        // Choosing node z makes pageKind "z", the master timetable.
        clickTreeNode(form, u"z"_s);
        QCOMPARE(pageKind, u"z"_s);
        const QString before = allPageRows();
        click(setup->Command3[1]);
        setup->Combo1->setListIndex(1);
        click(setup->Command4);
        // One message for the stepper and one for 确定 of the paper; choosing a combo item shows
        // none.
        QCOMPARE(dialogs.texts(), (QStringList{u"总课表直接导出打印，不进行页面设置"_s,
                                               u"总课表直接导出打印，不进行页面设置"_s}));
        QCOMPARE(allPageRows(), before);
        // "页面设置" itself refuses and closes the open window.
        dialogs.clear();
        // Command18 is the workbench's 页面设置 button.
        form->Command18->click();
        QCOMPARE(dialogs.texts(), QStringList{u"总课表直接导出打印，不进行页面设置"_s});
        QVERIFY(!forms().isLoaded(formNames::Form15));
    }

    void changesOfAnUnknownButtonWriteNothing_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("index");
        // Indices with no known button: 13 (a fourth label), 21 (past the grid's arrows), stepper
        // 10, and font buttons 5 and -1.
        QTest::newRow("an arrow of the fourth label") << u"move"_s << 13;
        QTest::newRow("an arrow past the grid's") << u"move"_s << 21;
        QTest::newRow("a stepper past the last") << u"size"_s << 10;
        QTest::newRow("a font button past the last") << u"font"_s << 5;
        QTest::newRow("a font button before the first") << u"font"_s << -1;
    }

    void changesOfAnUnknownButtonWriteNothing()
    {
        QFETCH(QString, change);
        QFETCH(int, index);
        SchoolFixture school;
        const QString before = allPageRows();
        bool found = false;
        // The store functions are called directly, with no window. Each must return true yet leave
        // every pp row unchanged; a move is tried both singly and together.
        if (change == u"move")
            found = movePageItems(u"b"_s, index, true) && movePageItems(u"b"_s, index, false);
        else if (change == u"size")
            found = stepTimetableSize(u"b"_s, index);
        else
            found = storePageFont(u"b"_s, index, u"黑体"_s, 12, true);
        QVERIFY(found);
        QCOMPARE(allPageRows(), before);
    }

    void helpExplainsThePaper()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form15* setup = openPageSetup(showWorkbench());
        // Command1 shows one help text about the default paper and orientation.
        click(setup->Command1);
        QCOMPARE(dialogs.texts(),
                 QStringList{u"1:默认纸张大小：16开 竖放 横向打印。\r\n2:您可以自己设置纸张大小和打印方向。\r\n\r\n"_s});
    }
};

// The moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
TEST_RUNNER(TestForm15)
#include "tst_form15.moc"
