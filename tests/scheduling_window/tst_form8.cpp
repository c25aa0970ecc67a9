/*
 * Qt Test cases that drive the scheduling window Form8 against a school database built by
 * SchoolFixture, with message boxes answered and recorded by ScriptedDialogs. Each test shows the
 * form at 800x600, clicks or keys through tree nodes by key, then checks grids, captions, scroll
 * bars, clipboard text and the dialog texts that followed. The form reports its state through
 * globals such as pageKind, currentClass, currentTeacher, currentPlace, pageScrollLeft and
 * pageScrollTop, which the tests read after each action. cleanup tears down every form and hook
 * between tests, so each case starts with a freshly loaded window.
 */
#include "menutestsupport.h"
#include "pagetestsupport.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "scheduling/Form8.h"
#include "scheduling/pages.h"
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/documents.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/picturebox.h"
#include "platform/units.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Half-day labels of the first grid column: each character on its own line with a blank line
// between, written with CRLF pairs, so whole-cell comparisons must match these breaks exactly.
const QString morning = u"上\r\n\r\n午"_s;
const QString afternoon = u"下\r\n\r\n午"_s;
const QString evening = u"晚\r\n\r\n上"_s;

// Every test opens the window through this helper, so the viewport arithmetic in the scrolling
// tests always starts from the same 800x600 size.
Form8* showForm8()
{
    return showForm<Form8>(formNames::Form8, QSize(800, 600));
}

// A length in twips as a widget shows it, whole pixels.
int shownX(double twips)
{
    // Round-trips a length through whole pixels and back, then rounds half to even, giving what a
    // grid reports after snapping to pixels; at 15 twips per pixel, 1005 twips is exactly 67
    // pixels and comes back as 1005.
    return int(roundHalfEven(pixelsToTwipsX(twipsToPixelsX(twips))));
}
// Vertical counterpart, kept apart because the X and Y conversions may use different scales.
int shownY(double twips)
{
    return int(roundHalfEven(pixelsToTwipsY(twipsToPixelsY(twips))));
}

// Reads every column of one row, left to right, so a whole row can be checked in one QCOMPARE.
QStringList rowTexts(const FlexGrid* grid, int row)
{
    QStringList texts;
    for (int c = 0; c < grid->cols(); ++c)
        texts << grid->text(row, c);
    return texts;
}

// Only direct children are read, and only their column 0 text; grandchildren are not visited.
QStringList childTexts(QTreeWidgetItem* root)
{
    QStringList texts;
    for (int i = 0; i < root->childCount(); ++i)
        texts << root->child(i)->text(0);
    return texts;
}

// Items in list order, so the comparisons below also check ordering.
QStringList listItems(const QListWidget* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->item(i)->text();
    return items;
}

// The class page of 一班 as cells from the period column on.
const QList<QStringList> classPage{
    {u" "_s, u"星期一"_s, u"星期二"_s, u"星期三"_s},
    {u"第一节"_s, u"语文"_s, u""_s, u""_s},
    {u"第二节"_s, u""_s, u"音乐 琴房"_s, u""_s},
    {u"课间操"_s, u"课间操"_s, u"课间操"_s, u"课间操"_s},
    {u" "_s, u" "_s, u" "_s, u" "_s},
    {u"第五节"_s, u""_s, u""_s, u"体育 双周 |美术 单周 操场"_s},
    {u"第7'节"_s, u""_s, u""_s, u""_s},
    {u" "_s, u" "_s, u" "_s, u" "_s},
    {u"晚自习"_s, u""_s, u""_s, u""_s},
};

// Pads a row with empty cells up to width and joins with tabs, the form of one exported
// spreadsheet line; a row already longer keeps all its cells. Example: line({"", "一班"}, 6) pads to
// six cells and gives five tabs.
QString line(QStringList cells, int width)
{
    while (cells.size() < width)
        cells << QString();
    return cells.join(u'\t');
}
} // namespace

// Each private slot is a test case run in order; a slot ending in _data supplies the rows for the
// slot of the same name, read with QFETCH and QTEST.
class TestForm8 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before any test so showForm can create Form8 and the other forms that Form8 opens
    // (Form7, Form4).
    void initTestCase() { registerAllForms(); }

    // Runs after every test, including failed ones, so the next showForm8 builds a fresh window
    // instead of reusing one left in an altered state.
    void cleanup()
    {
        forms().destroyAll();
        // Clipboard and help-opener hooks are reset because tests point them at a local
        // MemoryClipboard or a lambda capturing a local list, which would be gone once the test
        // returns.
        setClipboard(nullptr);
        setHelpDocumentOpener(nullptr);
    }

    // Opening the form with the default fixture fills the tree, the subject list and the option
    // controls with no message box.
    void loadFillsTheTreeAndTheLists()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"教师排课"_s);
        // Before any node is clicked the page kind is already the class kind "b", with only the
        // class grid visible.
        QCOMPARE(pageKind, u"b"_s);
        QVERIFY(form->MSFlexGrid1->isVisible());
        QVERIFY(!form->MSFlexGrid2->isVisible() && !form->MSFlexGrid4->isVisible());
        QVERIFY(!form->MSFlexGrid3->isVisible() && !form->Picture2->isVisible());
        // The least outer size, the window manager's frame included.
        const QSize frame = form->frameGeometry().size() - form->geometry().size();
        // minimumSize covers the client area only; adding the frame gives the outer minimum of
        // 11730 x 8445 twips.
        QCOMPARE(form->minimumSize() + frame, QSize(twipsToPixelsX(11730), twipsToPixelsY(8445)));

        QTreeWidget* tree = form->TreeView1;
        // Roots appear in a fixed order, and node() finds them by one-letter keys; children use
        // the root letter plus their text, as "j002李四".
        QCOMPARE(tree->topLevelItemCount(), 4);
        const QStringList roots{u"班级"_s, u"教师"_s, u"地点"_s, u"总课表"_s};
        const QStringList keys{u"b"_s, u"j"_s, u"d"_s, u"z"_s};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(tree->topLevelItem(i)->text(0), roots[i]);
            QCOMPARE(form->node(keys[i]), tree->topLevelItem(i));
        }
        QCOMPARE(childTexts(form->node(u"b"_s)), (QStringList{u"一班"_s, u"1'班"_s}));
        QCOMPARE(childTexts(form->node(u"j"_s)), (QStringList{u"001张三"_s, u"002李四"_s, u"003王五"_s}));
        QCOMPARE(childTexts(form->node(u"d"_s)), (QStringList{u"琴房"_s, u"操场"_s}));
        // The master-timetable root never gets children.
        QCOMPARE(childTexts(form->node(u"z"_s)), QStringList{});
        QCOMPARE(form->node(u"j002李四"_s)->text(0), u"002李四"_s);
        // A name containing an apostrophe still forms a usable key.
        QCOMPARE(form->node(u"b1'班"_s)->text(0), u"1'班"_s);

        // The subject list opens with the delete entry, ahead of the subjects.
        QCOMPARE(listItems(form->List3), (QStringList{u"删除"_s, u"语文"_s, u"数学"_s, u"音乐"_s, u"美术"_s}));
        QCOMPARE(form->Combo4->listCount(), 3);
        // Combo4 starts on its default entry and the capacity caption shows no number; picking
        // entry 1 puts 1 into the caption.
        QCOMPARE(form->Combo4->text(), u"默认"_s);
        QCOMPARE(form->Label1[2]->text(), u"班级容量：个班级"_s);
        form->Combo4->setListIndex(1);
        QCOMPARE(form->Label1[2]->text(), u"班级容量：1个班级"_s);
        // Option3 is checked at load, and weekPattern holds the every-week text that matches it.
        QVERIFY(form->Option3->isChecked());
        QCOMPARE(form->weekPattern, u"每周"_s);
        QCOMPARE(form->Label1[4]->text(), u"特定周次例：1-6,12,13"_s);
        QCOMPARE(form->Label1[1]->text(), u"双击进入教师课表"_s);
        QCOMPARE(form->Command2->toolTip(), u"删除当前班级课表"_s);
        // Loading alone must raise no message box.
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Each row empties one table before the form loads. Counts show the tree stops filling at the
    // first empty list: with no classes the teacher and place roots stay empty too, and with no
    // teachers the places stay empty.
    void treeStopsWhereAListIsEmpty_data()
    {
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<int>("classes");
        QTest::addColumn<int>("teachers");
        QTest::addColumn<int>("places");
        QTest::newRow("no class") << u"cn"_s << 0 << 0 << 0;
        QTest::newRow("no teacher") << u"tn"_s << 2 << 0 << 0;
        QTest::newRow("no place") << u"rm"_s << 2 << 3 << 0;
    }
    void treeStopsWhereAListIsEmpty()
    {
        QFETCH(QString, emptied);
        SchoolFixture school;
        // Done before showForm8 so the load reads the emptied table.
        F::exec(u"delete from "_s + emptied);
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        // All four roots appear however many lists are empty.
        QCOMPARE(form->TreeView1->topLevelItemCount(), 4);
        QTEST(form->node(u"b"_s)->childCount(), "classes");
        QTEST(form->node(u"j"_s)->childCount(), "teachers");
        QTEST(form->node(u"d"_s)->childCount(), "places");
    }

    // Builds the first class's page from stored page settings and checks its cells, merges, sizes,
    // fonts and captions.
    void classPageIsLaidOutFromItsSettings()
    {
        SchoolFixture school;
        // As the checks below bear out: paper 12000 x 9000 twips, first column 615, period column
        // 1005, day columns 1800, header row 450, all other rows 600.
        setPageGeometry(u"b"_s, 12000, 9000, 615, 1005, 1800, 450, 600);
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        QCOMPARE(currentClass, u"一班"_s);
        FlexGrid* grid = form->MSFlexGrid1;
        // 9 rows are classPage's 9; 5 columns are the half-day column plus classPage's 4.
        QCOMPARE(grid->rows(), 9);
        QCOMPARE(grid->cols(), 5);
        // Header and separator rows hold a single space in the half-day column; every other row
        // repeats the label of the half day it belongs to.
        const QStringList halfDays{u" "_s, morning, morning, morning, u" "_s, afternoon, afternoon, u" "_s, evening};
        for (int r = 0; r < grid->rows(); ++r)
            QCOMPARE(rowTexts(grid, r), QStringList{halfDays[r]} + classPage[r]);

        // Merged: the corner, each half day's label, the public activity and the separators.
        QCOMPARE(grid->mergedArea(0, 1), QRect(0, 0, 2, 1));
        // mergedArea(row, col) returns QRect(column, row, width, height): the cell at row 2,
        // column 0 lies in the morning label merged over rows 1 to 3.
        QCOMPARE(grid->mergedArea(2, 0), QRect(0, 1, 1, 3));
        // The activity row merges columns 1 to 4; column 0 there belongs to the morning label
        // merge instead.
        QCOMPARE(grid->mergedArea(3, 2), QRect(1, 3, 4, 1));
        // A separator row merges across all five columns.
        QCOMPARE(grid->mergedArea(4, 3), QRect(0, 4, 5, 1));
        QCOMPARE(grid->mergedArea(6, 0), QRect(0, 5, 1, 2));
        QCOMPARE(grid->mergedArea(7, 0), QRect(0, 7, 5, 1));
        // An ordinary lesson cell stays a 1x1 area.
        QCOMPARE(grid->mergedArea(2, 3), QRect(3, 2, 1, 1));

        // Widths are compared after pixel snapping through shownX, as the grid keeps whole pixels.
        QCOMPARE(grid->colWidthTwips(0), shownX(615));
        QCOMPARE(grid->colWidthTwips(1), shownX(1005));
        for (int c = 2; c < 5; ++c)
            QCOMPARE(grid->colWidthTwips(c), shownX(1800));
        QCOMPARE(grid->rowHeightTwips(0), shownY(450));
        for (int r = 1; r < 9; ++r)
            QCOMPARE(grid->rowHeightTwips(r), shownY(600));
        // The grid sits 600 twips across and 2000 down inside the paper, and the paper frame takes
        // the full 12000 x 9000.
        QCOMPARE(grid->geometry(), twipsRect(600, 2000, 12000, 9000));
        QCOMPARE(form->Frame1->size(), QSize(twipsToPixelsX(12000), twipsToPixelsY(9000)));

        // Header row and label columns in the header font, lessons in the grid's.
        QCOMPARE(grid->cellFont(0, 3).pointSizeF(), 12.0);
        QVERIFY(grid->cellFont(0, 3).bold());
        // The period column and the half-day column share the 12-point header font; lesson cells
        // keep the grid's 10.5-point regular font.
        QCOMPARE(grid->cellFont(5, 1).pointSizeF(), 12.0);
        QCOMPARE(grid->cellFont(8, 0).pointSizeF(), 12.0);
        QCOMPARE(grid->cellFont(5, 4).pointSizeF(), 10.5);
        QVERIFY(!grid->cellFont(5, 4).bold());
        // Day columns are centred both ways.
        QCOMPARE(grid->colAlignment(3), int(FlexGrid::AlignCenterCenter));

        QCOMPARE(form->L1->text(), u"栎澄中学课程表"_s);
        QCOMPARE(form->L1->pos(), QPoint(twipsToPixelsX(5000), twipsToPixelsY(500)));
        QCOMPARE(form->L1->font().pointSizeF(), 22.0);
        QVERIFY(form->L1->font().bold());
        QCOMPARE(form->L2->text(), u"一班"_s);
        QCOMPARE(form->L2->pos(), QPoint(twipsToPixelsX(4000), twipsToPixelsY(1300)));
        QVERIFY(form->L2->font().underline());
        QCOMPARE(form->L3->text(), u"课程表"_s);
        QVERIFY(!form->L3->font().bold());
        // Each label is wide enough for its caption in its own font, bold included.
        for (QLabel* label : {form->L1, form->L2, form->L3})
            QVERIFY(label->width() >= QFontMetrics(label->font()).horizontalAdvance(label->text()));
        // Building the page must raise no message box.
        QVERIFY(dialogs.texts().isEmpty());
    }

    // The labels of a class page are as high as their captions draw, in the
    // stored fonts and in others; the name label is underlined.
    void pageLabelsShowTheirCaptionsWhole_data()
    {
        // label picks the caption 1 to 3; size and bold are written into the class page's settings
        // before the form loads.
        QTest::addColumn<int>("label");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("title as stored") << 1 << 22.0 << true;
        QTest::newRow("name as stored") << 2 << 16.0 << true;
        QTest::newRow("suffix as stored") << 3 << 16.0 << false;
        // Sizes whose fallback glyphs or underline reach past the font's height.
        QTest::newRow("small bold title") << 1 << 9.0 << true;
        QTest::newRow("small name") << 2 << 9.0 << false;
        QTest::newRow("bold name of 14 points") << 2 << 14.0 << true;
    }
    void pageLabelsShowTheirCaptionsWhole()
    {
        QFETCH(int, label);
        QFETCH(double, size);
        QFETCH(bool, bold);
        SchoolFixture school;
        // Column names are built from the label number, e.g. label 2 gives t2size and t2bold; bold
        // is stored as -1 for true and 0 for false.
        F::exec(u"update pp set t%1size = ?, t%1bold = ? where jb = 'b'"_s.arg(label), {size, bold ? -1 : 0});
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        // Label numbers 1 to 3 map to list indexes 0 to 2.
        QLabel* shown = QList<QLabel*>{form->L1, form->L2, form->L3}.at(label - 1);
        QCOMPARE(shown->font().pointSizeF(), size);
        verifyCaptionShowsWhole(shown);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Clicking the class root after a class clears the current class and its name, and blanks
    // lesson cells while keeping activity and separator cells.
    void classRootShowsTheEmptyPage()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        clickTreeNode(form, u"b"_s);
        QCOMPARE(currentClass, u""_s);
        QCOMPARE(form->L2->text(), u""_s);
        // With no name, the name caption shrinks to 100 twips wide.
        QCOMPARE(form->L2->width(), twipsToPixelsX(100));
        // Row 0 is skipped as the header; grid columns 2 to 4 are day columns, which sit at
        // classPage index c - 1 because classPage has no half-day column.
        for (int r = 1; r < form->MSFlexGrid1->rows(); ++r)
            for (int c = 2; c < 5; ++c)
                QCOMPARE(form->MSFlexGrid1->text(r, c), classPage[r][c - 1] == u"课间操"_s || classPage[r][c - 1] == u" "_s
                                                            ? classPage[r][c - 1]
                                                            : u""_s);
    }

    // The class shown last, perhaps in another timetable, is shown again
    // only when this timetable has it.
    void loadShowsTheLastClassOnlyWhenTheTimetableHasIt_data()
    {
        // last is placed in currentClass before the form loads; shown is what the load should
        // leave there and in the name caption.
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shown");
        QTest::newRow("a class of this timetable") << u"一班"_s << u"一班"_s;
        QTest::newRow("another class of this timetable") << u"1'班"_s << u"1'班"_s;
        // A class of another timetable is dropped, leaving no class selected.
        QTest::newRow("a class of another timetable") << u"初一(1)班"_s << u""_s;
        QTest::newRow("none") << u""_s << u""_s;
    }

    void loadShowsTheLastClassOnlyWhenTheTimetableHasIt()
    {
        QFETCH(QString, last);
        QFETCH(QString, shown);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        // Set before showForm8 so the load sees it, as a class left from an earlier window would
        // be.
        currentClass = last;
        Form8* form = showForm8();
        QCOMPARE(currentClass, shown);
        QCOMPARE(form->L2->text(), shown);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Each row opens a node and checks one cell's text and back colour: 255 marks a conflict cell,
    // 0 an ordinary one.
    void eachPageShowsItsLessonsWithRedConflicts_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("colour");
        QTest::newRow("class: every week, own room") << u"b一班"_s << u"MSFlexGrid1"_s << 1 << 2 << u"语文"_s << 0;
        // The second class's Monday first period is flagged: its teacher also teaches the first
        // class in that slot, as the teacher row below shows.
        QTest::newRow("class: teacher conflict") << u"b1'班"_s << u"MSFlexGrid1"_s << 1 << 2 << u"数学"_s << 255;
        QTest::newRow("class: over capacity") << u"b1'班"_s << u"MSFlexGrid1"_s << 2 << 3 << u"音乐 琴房"_s << 255;
        // The same lesson is plain on the first class's page and flagged only on the second
        // class's, the one that goes over capacity.
        QTest::newRow("class: the first of the pair") << u"b一班"_s << u"MSFlexGrid1"_s << 2 << 3 << u"音乐 琴房"_s << 0;
        QTest::newRow("class: specific weeks") << u"b1'班"_s << u"MSFlexGrid1"_s << 5 << 3
                                               << u"语文 1-6,12,13 琴房"_s << 0;
        QTest::newRow("class: evening") << u"b1'班"_s << u"MSFlexGrid1"_s << 8 << 4 << u"自习"_s << 0;
        // Teacher cells join entries with '|', each as "class subject weeks room"; an every-week
        // lesson with no room leaves trailing spaces, as in "一班 语文 ".
        QTest::newRow("teacher: conflict last, blanks kept")
            << u"j001张三"_s << u"MSFlexGrid2"_s << 1 << 2 << u"一班 语文 |1'班 数学 "_s << 255;
        QTest::newRow("teacher: classes together")
            << u"j002李四"_s << u"MSFlexGrid2"_s << 2 << 3 << u"一班 音乐 琴房|1'班 音乐 琴房"_s << 255;
        // The teacher page lists the odd-week lesson first, the reverse of the class page cell for
        // the same slot.
        QTest::newRow("teacher: odd and even weeks")
            << u"j003王五"_s << u"MSFlexGrid2"_s << 5 << 4 << u"一班 美术 单周 操场|一班 体育 双周 "_s << 0;
        QTest::newRow("teacher: specific weeks")
            << u"j001张三"_s << u"MSFlexGrid2"_s << 5 << 3 << u"1'班 语文 1-6,12,13 琴房"_s << 0;
        // A place page leaves out the room itself, giving class and subject, with any weeks text.
        QTest::newRow("place: a place conflict is red")
            << u"d琴房"_s << u"MSFlexGrid4"_s << 2 << 3 << u"一班 音乐|1'班 音乐"_s << 255;
        QTest::newRow("place: odd weeks") << u"d操场"_s << u"MSFlexGrid4"_s << 5 << 4 << u"一班 美术 单周"_s << 0;
        QTest::newRow("place: specific weeks") << u"d琴房"_s << u"MSFlexGrid4"_s << 5 << 3
                                               << u"1'班 语文 1-6,12,13"_s << 0;
    }
    void eachPageShowsItsLessonsWithRedConflicts()
    {
        QFETCH(QString, key);
        QFETCH(QString, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, key);
        // pageKind becomes the first letter of the clicked key.
        QCOMPARE(pageKind, key.left(1));
        auto* page = form->findChild<FlexGrid*>(grid);
        QVERIFY(page && page->isVisible());
        // Exactly the grid for the clicked kind is visible; the other two are hidden.
        for (FlexGrid* other : {form->MSFlexGrid1, form->MSFlexGrid2, form->MSFlexGrid4})
            QCOMPARE(other->isVisible(), other == page);
        QTEST(page->text(row, col), "text");
        QTEST(page->cellBackColor(row, col), "colour");
        // A rebuild gives the same cells.
        const QString before = page->allText();
        clickTreeNode(form, key);
        QCOMPARE(page->allText(), before);
    }

    // The lock caption is shared by teacher and place pages and switches back on a class page; the
    // teacher name has the number prefix of its node text removed.
    void teacherPageCaptionsAndName()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"j001张三"_s);
        QCOMPARE(currentTeacher, u"张三"_s);
        QCOMPARE(form->Check1->text(), u"没有锁定课显示"_s);
        QCOMPARE(form->L1->text(), u"栎澄中学教师课程表"_s);
        QCOMPARE(form->L2->text(), u"张三"_s);
        clickTreeNode(form, u"d琴房"_s);
        QCOMPARE(currentPlace, u"琴房"_s);
        QCOMPARE(form->Check1->text(), u"没有锁定课显示"_s);
        QVERIFY(form->L2->font().underline());
        QCOMPARE(form->L3->text(), u"场地"_s);
        clickTreeNode(form, u"b一班"_s);
        QCOMPARE(form->Check1->text(), u"可调课显示"_s);
    }

    // The arrow keys move through the tree as clicks on the nodes do, each
    // node's page shown as it is reached.
    void keyboardMovesInTheTreeShowEachNodesPage()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        QTreeWidget* tree = form->TreeView1;
        tree->setFocus();
        // Down from the first class reaches the second class, which is shown as if clicked.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(pageKind, u"b"_s);
        QCOMPARE(currentClass, u"1'班"_s);
        QCOMPARE(form->L2->text(), u"1'班"_s);
        QTest::keyClick(tree, Qt::Key_Down); // the root 教师: no teacher chosen
        QCOMPARE(pageKind, u"j"_s);
        QCOMPARE(currentTeacher, QString());
        QVERIFY(form->MSFlexGrid2->isVisible());
        // The next Down enters the first teacher, and the teacher page's captions follow.
        QTest::keyClick(tree, Qt::Key_Down);
        QCOMPARE(currentTeacher, u"张三"_s);
        QCOMPARE(form->L2->text(), u"张三"_s);
        QCOMPARE(form->Check1->text(), u"没有锁定课显示"_s);
        // Two Ups go back over the teacher root to the second class and its class-page caption.
        QTest::keyClick(tree, Qt::Key_Up);
        QTest::keyClick(tree, Qt::Key_Up);
        QCOMPARE(pageKind, u"b"_s);
        QCOMPARE(currentClass, u"1'班"_s);
        QVERIFY(form->MSFlexGrid1->isVisible());
        QCOMPARE(form->Check1->text(), u"可调课显示"_s);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Checks viewport placement, scroll ranges and steps, centring of small pages and the reset on
    // resize.
    void viewportFitsAndScrollsThePage()
    {
        SchoolFixture school;
        // Class and teacher pages get different paper sizes, 12000 x 9000 and 15000 x 3000, so
        // switching changes which axes overflow.
        setPageGeometry(u"b"_s, 12000, 9000, 600, 1200, 2400, 500, 900);
        setPageGeometry(u"j"_s, 15000, 3000, 600, 1200, 2400, 500, 900);
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        QCOMPARE(form->size(), QSize(800, 600));
        // Viewport size in twips, the base for overflow and centring values below.
        const double innerWidth = pixelsToTwipsX(form->Picture1->width());
        const double innerHeight = pixelsToTwipsY(form->Picture1->height());
        // The viewport starts where the 2520-twip side panel ends and leaves room on the right and
        // bottom; the scroll bars sit flush against it, as the next checks show.
        QCOMPARE(form->Picture1->geometry(), twipsRect(2520, 0, 12000 - 225 - 2520, 9000 - 255 - 60));
        // The panel stands 25 twips down, whatever size the window had before.
        QCOMPARE(form->Frame3->geometry(), twipsRect(0, 25, 2520, 9000 - 50));
        QCOMPARE(form->HScroll1->geometry().top(), form->Picture1->geometry().bottom() + 1);
        QCOMPARE(form->VScroll1->geometry().left(), form->Picture1->geometry().right() + 1);

        clickTreeNode(form, u"b一班"_s);
        // Overflow is the shown paper size minus the viewport size, rounded half to even; the
        // scroll maximum is this twip value.
        const int overAcross = int(roundHalfEven(pixelsToTwipsX(twipsToPixelsX(12000)) - innerWidth));
        const int overDown = int(roundHalfEven(pixelsToTwipsY(twipsToPixelsY(9000)) - innerHeight));
        QVERIFY(form->HScroll1->isVisible() && form->VScroll1->isVisible());
        QCOMPARE(form->HScroll1->maximum(), overAcross);
        // One step is a fiftieth of the overflow and a page step a fifth, each at least 1; an
        // overflow of 1000 gives 20 and 200.
        QCOMPARE(form->HScroll1->singleStep(), std::max(1, int(roundHalfEven(overAcross / 50.0))));
        QCOMPARE(form->HScroll1->pageStep(), std::max(1, int(roundHalfEven(overAcross / 5.0))));
        QCOMPARE(form->VScroll1->maximum(), overDown);
        // Unscrolled, the paper sits at the viewport's origin.
        QCOMPARE(form->Frame1->pos(), QPoint(0, 0));

        // Scrolling moves the page by the value; a rebuild keeps it there.
        form->HScroll1->setValue(600);
        form->VScroll1->setValue(150);
        // Scroll values are mirrored in twips into the globals, and the paper moves left and up by
        // them in pixels.
        QCOMPARE(pageScrollLeft, 600);
        QCOMPARE(pageScrollTop, 150);
        QCOMPARE(form->Frame1->pos(), QPoint(-twipsToPixelsX(600), -twipsToPixelsY(150)));
        // Re-clicking the same class rebuilds the page but keeps the scroll position.
        clickTreeNode(form, u"b一班"_s);
        QCOMPARE(form->Frame1->pos(), QPoint(-twipsToPixelsX(600), -twipsToPixelsY(150)));
        QCOMPARE(form->HScroll1->value(), 600);

        // A teacher page of its own size: wider, and low enough to be centred down.
        clickTreeNode(form, u"j001张三"_s);
        QCOMPARE(form->Frame1->size(), QSize(twipsToPixelsX(15000), twipsToPixelsY(3000)));
        // The 3000-twip teacher page fits down, so its vertical bar hides and it is centred
        // vertically; 15000 still overflows across, keeping the 600 offset.
        QVERIFY(!form->VScroll1->isVisible());
        // Centring offset is half of the viewport height minus the shown page height, rounded half
        // to even, then converted to pixels.
        QCOMPARE(form->Frame1->y(), twipsToPixelsY(roundHalfEven((innerHeight - shownY(3000)) / 2)));
        QCOMPARE(form->Frame1->x(), -twipsToPixelsX(600));

        // A resize puts the page back to the start, scroll bars too, and keeps the shown page's size.
        form->resize(820, 600);
        QCOMPARE(pageScrollLeft, 0);
        QCOMPARE(pageScrollTop, 0);
        QCOMPARE(form->HScroll1->value(), 0);
        QCOMPARE(form->Frame1->x(), 0);
        QCOMPARE(form->Frame1->size(), QSize(twipsToPixelsX(15000), twipsToPixelsY(3000)));

        // A page smaller than the viewport is centred without scroll bars.
        setPageGeometry(u"b"_s, 3000, 2000, 600, 1200, 2400, 500, 900);
        clickTreeNode(form, u"b一班"_s);
        QVERIFY(!form->HScroll1->isVisible() && !form->VScroll1->isVisible());
        // Viewport width after the resize to 820; the height is unchanged, so innerHeight still
        // applies.
        const double widerInner = pixelsToTwipsX(form->Picture1->width());
        QCOMPARE(form->Frame1->pos(), QPoint(twipsToPixelsX(roundHalfEven((widerInner - shownX(3000)) / 2)),
                                             twipsToPixelsY(roundHalfEven((innerHeight - shownY(2000)) / 2))));
    }

    // The wheel over the page's grid, over the paper around it and over
    // the grey viewport beside it moves the page as a turn over its scroll
    // bar does, down or across.
    void wheelOverThePageScrollsIt_data()
    {
        // Paper sizes make only one axis overflow: 20000 tall for the down rows, 20000 wide for
        // the across rows.
        QTest::addColumn<double>("w");
        QTest::addColumn<double>("h");
        QTest::addColumn<QString>("over");
        QTest::addColumn<QPoint>("turn");
        // One wheel notch is 120; negative values turn toward the user, scrolling down or right.
        const QPoint down(0, -120), across(-120, 0);
        QTest::newRow("down over a cell") << 5000.0 << 20000.0 << u"cell"_s << down;
        QTest::newRow("down over the paper") << 5000.0 << 20000.0 << u"paper"_s << down;
        QTest::newRow("down over the viewport") << 5000.0 << 20000.0 << u"viewport"_s << down;
        QTest::newRow("across over a cell") << 20000.0 << 3000.0 << u"cell"_s << across;
        QTest::newRow("across over the viewport") << 20000.0 << 3000.0 << u"viewport"_s << across;
    }

    void wheelOverThePageScrollsIt()
    {
        QFETCH(double, w);
        QFETCH(double, h);
        QFETCH(QString, over);
        QFETCH(QPoint, turn);
        SchoolFixture school;
        setPageGeometry(u"b"_s, w, h, 600, 1200, 1200, 500, 600);
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        // Direction comes from which component of the turn is non-zero.
        const bool down = turn.y() != 0;
        QScrollBar* bar = down ? form->VScroll1 : form->HScroll1;
        QVERIFY(bar->isVisible());
        // What one turn over the scroll bar itself does.
        turnWheel(bar, bar->rect().center(), turn);
        // The step is taken from the bar's own response, so the check below does not depend on how
        // the bar sizes a notch.
        const int step = bar->value();
        QVERIFY(step > 0);
        // Reset to 0 so the turn over the target starts from the same place.
        bar->setValue(0);

        FlexGrid* grid = form->MSFlexGrid1;
        // Wheel targets: the grid's cell viewport, the paper frame, or the viewport widget around
        // the paper.
        QWidget* target = over == u"cell"_s    ? grid->viewport()
                          : over == u"paper"_s ? static_cast<QWidget*>(form->Frame1)
                                               : form->Picture1;
        // For the viewport, points in its grey margin off the centred paper: the middle of the
        // left edge for a narrow tall page, near the bottom for a wide low page.
        const QPoint at = over == u"cell"_s    ? grid->viewport()->mapFrom(grid, grid->cellRect(1, 2).center())
                          : over == u"paper"_s ? QPoint(10, 10)
                          : down               ? QPoint(5, form->Picture1->height() / 2)
                                               : QPoint(form->Picture1->width() / 2, form->Picture1->height() - 5);
        // Confirms each point lands on its intended widget; a null childAt means the bare viewport
        // itself.
        QCOMPARE(form->Picture1->childAt(target->mapTo(form->Picture1, at)),
                 target == form->Picture1 ? nullptr : target);
        // Turning over any target must move the page exactly as one turn over the bar did.
        turnWheel(target, at, turn);
        QCOMPARE(bar->value(), step);
        QCOMPARE(down ? pageScrollTop : pageScrollLeft, step);
        QCOMPARE(down ? form->Frame1->y() : form->Frame1->x(),
                 down ? -twipsToPixelsY(step) : -twipsToPixelsX(step));
        // The grid's own cells stay where they are.
        QCOMPARE(grid->verticalScrollBar()->value(), 0);
        QCOMPARE(grid->horizontalScrollBar()->value(), 0);

        // A page that fits has no scroll bar that way: the wheel leaves it.
        setPageGeometry(u"j"_s, 5000, 3000, 600, 1200, 1200, 500, 600);
        clickTreeNode(form, u"j001张三"_s);
        // Same bar object as before, now hidden on the teacher page.
        QVERIFY(bar->isHidden());
        const QPoint centred = form->Frame1->pos();
        turnWheel(form->MSFlexGrid2->viewport(), QPoint(10, 10), turn);
        turnWheel(form->Picture1, QPoint(5, 5), turn);
        // Neither turn moves the centred page.
        QCOMPARE(form->Frame1->pos(), centred);
    }

    // The tree and the subject list keep their least heights in a short
    // window and share whatever more height the panel has; the week and place
    // box stays whole at the panel's foot.
    void panelListsTakeTheFreeHeight_data()
    {
        // Window heights below, at and above the panel's least height.
        QTest::addColumn<int>("height");
        QTest::newRow("shorter than the panel's least") << 480;
        QTest::newRow("default") << 600;
        QTest::newRow("maximised on a large screen") << 1000;
    }

    void panelListsTakeTheFreeHeight()
    {
        QFETCH(int, height);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        // Width is held at 1000 so only the height varies.
        form->resize(1000, height);
        const QRect tree = form->TreeView1->geometry();
        const QRect list = form->List3->geometry();
        const QRect box = form->Frame19->geometry();
        // Free height is the panel height beyond 8115 twips, floored at 0, so a short window gives
        // none.
        const int free = std::max(0, form->Frame3->height() - twipsToPixelsY(8115));
        // The tree always starts 2460 twips down the panel, with the subject list directly below
        // it.
        QCOMPARE(tree.top(), twipsToPixelsY(2460));
        QCOMPARE(list.top(), tree.bottom() + 1);
        QVERIFY(tree.height() >= twipsToPixelsY(1875) && list.height() >= twipsToPixelsY(1500));
        // Together the tree and list take their least heights plus the free height, within one
        // pixel of rounding.
        QVERIFY(qAbs(tree.height() + list.height() - twipsToPixelsY(1875 + 1500) - free) <= 1);
        // Shared in the proportion of the least heights, 1875 : 1500.
        QVERIFY(qAbs((tree.height() - twipsToPixelsY(1875)) * 1500 - (list.height() - twipsToPixelsY(1500)) * 1875)
                <= 2 * 1875);
        // The week and place box keeps its 2220-twip height in every window.
        QCOMPARE(box.height(), twipsToPixelsY(2220));
        QVERIFY(qAbs(box.top() - list.bottom() - 1) <= 1);
        // Only when there is free height is the box sure to end inside the panel.
        if (free > 0)
            QVERIFY(box.bottom() < form->Frame3->height());
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A resize while the timetable database is closed must not lose the shown page or raise a
    // message box.
    void resizeWhileTheTimetableIsClosedKeepsThePage()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        const QSize page = form->Frame1->size();
        timetableDb.close();
        form->resize(900, 640);
        QCOMPARE(form->Frame1->size(), page);
        // The resize still resets the horizontal scroll to 0.
        QCOMPARE(form->Frame1->x(), 0);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Command2 deletes the current class's lessons only after a confirmation; without a class it
    // gives a notice instead.
    void deletingAsksAndRemovesTheClassLessons()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b1'班"_s);
        const QString lessons = u"select count(*) from pn where cn = ?"_s;

        // Answering no keeps all four lessons of the second class; the prompt is a critical box.
        dialogs.answer(false);
        form->Command2->click();
        QCOMPARE(F::rows(lessons, {u"1'班"_s}), QStringList{u"4"_s});
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Critical);
        QCOMPARE(dialogs.shown().last().text, u"确认删除1'班课表内容吗？"_s);

        // From the teacher page: the class's lessons go and its page shows.
        clickTreeNode(form, u"j001张三"_s);
        // All the class's rows are flagged first, and the delete below still removes them.
        F::exec(u"update pn set lk = 'y' where cn = ?"_s, {u"1'班"_s});
        // Pressed from a teacher page, the delete still targets the last chosen class and switches
        // to its class page.
        dialogs.answer(true);
        form->Command2->click();
        QCOMPARE(F::rows(lessons, {u"1'班"_s}), QStringList{u"0"_s});
        // The first class's six lessons are untouched.
        QCOMPARE(F::rows(lessons, {u"一班"_s}), QStringList{u"6"_s});
        QVERIFY(form->MSFlexGrid1->isVisible() && !form->MSFlexGrid2->isVisible());
        QCOMPARE(pageKind, u"b"_s);
        QCOMPARE(form->MSFlexGrid1->text(1, 2), u""_s);
        QCOMPARE(form->MSFlexGrid1->cellBackColor(1, 2), 0);
        // Both presses showed the same confirmation text.
        QCOMPARE(dialogs.texts(), (QStringList{u"确认删除1'班课表内容吗？"_s, u"确认删除1'班课表内容吗？"_s}));

        // With only the class root chosen, the button gives an informational notice and no
        // confirmation.
        clickTreeNode(form, u"b"_s);
        dialogs.clear();
        form->Command2->click();
        QCOMPARE(dialogs.texts(), QStringList{u"选择要删除的班级"_s});
        QCOMPARE(dialogs.shown().last().kind, ScriptedDialogs::Inform);
    }

    void lockingAndUnlockingFollowThePageKind_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("lock");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("flags"); // lk of pn in rowid order
        // Ten empty flags: the expected result for rows that change nothing, so the fixture starts
        // with ten lesson rows, each flag empty.
        const QStringList none(10, QString());
        // Locking the second class writes y only to its four rows, the 2nd, 4th, 7th and 8th.
        QTest::newRow("lock a class") << u"b1'班"_s << true << QStringList{u"1'班 锁定成功！"_s}
                                      << QStringList{u""_s, u"y"_s, u""_s, u"y"_s, u""_s, u""_s, u"y"_s, u"y"_s,
                                                     u""_s, u""_s};
        // Unlocking writes n, not an empty value.
        QTest::newRow("unlock a class") << u"b1'班"_s << false << QStringList{u"1'班 解锁成功！"_s}
                                        << QStringList{u""_s, u"n"_s, u""_s, u"n"_s, u""_s, u""_s, u"n"_s, u"n"_s,
                                                       u""_s, u""_s};
        // Locking a teacher flags that teacher's lessons in every class: rows 1, 2, 7, 9 and 10.
        QTest::newRow("lock a teacher in all classes")
            << u"j001张三"_s << true << QStringList{u"张三 锁定成功！"_s}
            << QStringList{u"y"_s, u"y"_s, u""_s, u""_s, u""_s, u""_s, u"y"_s, u""_s, u"y"_s, u"y"_s};
        QTest::newRow("unlock a teacher") << u"j003王五"_s << false << QStringList{u"王五 解锁成功！"_s}
                                          << QStringList{u""_s, u""_s, u""_s, u""_s, u"n"_s, u"n"_s, u""_s, u""_s,
                                                         u""_s, u""_s};
        // Roots with nothing chosen give a prompt and change no row; place pages and the master
        // timetable do nothing, silently.
        QTest::newRow("no class") << u"b"_s << true << QStringList{u"选择班级"_s} << none;
        QTest::newRow("no teacher") << u"j"_s << false << QStringList{u"选择教师"_s} << none;
        QTest::newRow("a place page") << u"d琴房"_s << true << QStringList{} << none;
        QTest::newRow("the master timetable") << u"z"_s << true << QStringList{} << none;
    }
    void lockingAndUnlockingFollowThePageKind()
    {
        QFETCH(QString, key);
        QFETCH(bool, lock);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, key);
        // Clicking the master-timetable node brings another window to the front, so the form is
        // activated again before the button.
        form->activateWindow();
        // Cleared so only messages raised by the button are compared.
        dialogs.clear();
        (lock ? form->Command4 : form->Command8)->click();
        QTEST(dialogs.texts(), "messages");
        QTEST(F::rows(u"select lk from pn order by rowid"_s), "flags");
    }

    void exportsPutThePageOnTheClipboard_data()
    {
        QTest::addColumn<bool>("vertical");
        QTest::newRow("vertical") << true;
        QTest::newRow("horizontal") << false;
    }
    void exportsPutThePageOnTheClipboard()
    {
        QFETCH(bool, vertical);
        SchoolFixture school;
        ScriptedDialogs dialogs;
        MemoryClipboard clip;
        // Export text goes to a memory clipboard; cleanup unhooks it before clip goes out of
        // scope.
        setClipboard(&clip);
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        (vertical ? form->Command12 : form->Command19)->click();

        QStringList lines;
        // Vertical layout, 6 cells wide: two heading lines, then one line per day and period
        // holding day, period label and cell.
        if (vertical) {
            lines << line({u""_s, u"测试课表—班级课表"_s}, 6) << line({u""_s, u"一班"_s}, 6);
            // Three days by the eight non-header rows of classPage gives 24 lines, 26 with the
            // headings.
            for (int day = 1; day <= 3; ++day)
                for (int r = 1; r < classPage.size(); ++r)
                    lines << line({classPage[0][day], classPage[r][0], classPage[r][day]}, 6);
            QCOMPARE(lines.size(), 2 + 3 * 8);
        } else {
            // Horizontal layout, 12 cells wide: the headings, then classPage's rows as they stand,
            // then blank lines up to 30.
            lines << line({u""_s, u"测试课表—班级课表"_s}, 12) << line({u""_s, u"一班"_s}, 12);
            for (const QStringList& row : classPage)
                lines << line(row, 12);
            while (lines.size() < 30)
                lines << line({}, 12);
        }
        // Lines are split on '\r' alone, so a '\n' after each would make the comparison fail.
        QCOMPARE(clip.text().split(u'\r'), lines);
        // Each export ends with the one prompt telling the user to paste into a spreadsheet.
        QCOMPARE(dialogs.texts(), QStringList{u"请您打开excel2000,然后点击粘贴."_s});
    }

    // Exports of a place and a teacher page use their own headings; on the master timetable both
    // export buttons do nothing.
    void exportsOfOtherPagesAndOfNone()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        MemoryClipboard clip;
        setClipboard(&clip);
        Form8* form = showForm8();
        clickTreeNode(form, u"d琴房"_s);
        form->Command12->click();
        const QStringList vertical = clip.text().split(u'\r');
        // The heading names the page kind, and the second line the chosen place.
        QCOMPARE(vertical.mid(0, 2), (QStringList{line({u""_s, u"测试课表—地点课表"_s}, 6), line({u""_s, u"琴房"_s}, 6)}));
        // The place cell is written as the place page shows it.
        QVERIFY(vertical.contains(line({u"星期二"_s, u"第二节"_s, u"一班 音乐|1'班 音乐"_s}, 6)));
        clickTreeNode(form, u"j002李四"_s);
        form->Command19->click();
        QCOMPARE(clip.text().split(u'\r').mid(0, 2),
                 (QStringList{line({u""_s, u"测试课表—教师课表"_s}, 12), line({u""_s, u"李四"_s}, 12)}));

        // The master timetable has no page here: nothing happens.
        clickTreeNode(form, u"z"_s);
        // A snapshot of clipboard operations; no change after both buttons means nothing was
        // written.
        const QStringList before = clip.operations();
        dialogs.clear();
        form->Command12->click();
        form->Command19->click();
        QCOMPARE(clip.operations(), before);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // A page larger than the 30-line floor of the horizontal export: 12 days and 31 periods.
    void horizontalExportGrowsWithALargePage()
    {
        SchoolFixture school;
        // Renames the day rows with ids 006 and 007, then adds days 8 to 12.
        F::exec(u"update an set an = '星期六' where id = '006'"_s);
        F::exec(u"update an set an = '星期日' where id = '007'"_s);
        QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s, u"星期六"_s, u"星期日"_s};
        for (int i = 8; i <= 12; ++i) {
            const QString name = u"第%1天"_s.arg(i);
            // Ids are zero-padded to three digits, so 8 becomes "008".
            F::exec(u"insert into an (id, an) values (?, ?)"_s, {u"%1"_s.arg(i, 3, 10, QChar(u'0')), name});
            days << name;
        }
        QStringList periods{u"第一节"_s};
        // Thirty extra morning periods, 早13 to 早42; with 第一节 the page lists 31 periods.
        for (int i = 13; i <= 42; ++i) {
            const QString name = u"早%1"_s.arg(i);
            F::exec(u"insert into bn (id, bn, g, ap, n1) values (?, ?, '否', '上午', '0')"_s,
                    {u"%1"_s.arg(i, 3, 10, QChar(u'0')), name});
            periods << name;
        }
        QStringList quotedDays, quotedPeriods;
        for (const QString& d : days)
            quotedDays << u"'"_s + d + u"'"_s;
        for (const QString& p : periods)
            quotedPeriods << u"'"_s + p + u"'"_s;
        // The page's column and row names are stored as quoted, comma-joined lists such as
        // "'星期一','星期二'".
        F::exec(u"update pp set colname = ?, rowname = ? where jb = 'b'"_s,
                {quotedDays.join(u','), quotedPeriods.join(u',')});
        ScriptedDialogs dialogs;
        MemoryClipboard clip;
        setClipboard(&clip);
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        // 14 columns are the 12 days plus the half-day and period columns; 32 rows are the header
        // plus 31 periods.
        QCOMPARE(form->MSFlexGrid1->cols(), 14);
        QCOMPARE(form->MSFlexGrid1->rows(), 32);
        form->Command19->click();
        const QStringList lines = clip.text().split(u'\r');
        // 34 lines are the two headings plus 32 grid rows, so no blank padding; 12 tabs make 13
        // cells, the grid without its half-day column.
        QCOMPARE(lines.size(), 34);
        for (const QString& l : lines)
            QCOMPARE(l.count(u'\t'), 12);
        QCOMPARE(lines[2].split(u'\t').last(), u"第12天"_s);
        QCOMPARE(lines[33].split(u'\t').first(), u"早42"_s);
        QCOMPARE(lines[3].split(u'\t').mid(0, 2), (QStringList{u"第一节"_s, u"语文"_s}));
    }

    // Page setup is refused on the master timetable with a message.
    void pageSetupRefusesTheMasterTimetable()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"z"_s);
        QCOMPARE(pageKind, u"z"_s);
        // Clicking the master-timetable node loads Form7.
        QVERIFY(forms().isLoaded(formNames::Form7));
        form->Command18->click();
        QCOMPARE(dialogs.texts(), QStringList{u"总课表直接导出打印，不进行页面设置"_s});
    }

    void doubleClickingTheMasterTimetableLeavesItInFront()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"z"_s);
        QWidget* master = forms().find(formNames::Form7);
        QVERIFY(master);
        // QTRY_COMPARE polls until the master window is active, as it may become so only after
        // events are processed.
        QTRY_COMPARE(QApplication::activeWindow(), master);

        // The second press of the double click: the window manager gives the
        // scheduling window the front before the double click arrives.
        form->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), form);
        const QRect rect = form->TreeView1->visualItemRect(form->node(u"z"_s));
        // Press, double click and release at the node's centre give the sequence a real double
        // click delivers after the form regained the front.
        QTest::mousePress(form->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(form->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseRelease(form->TreeView1->viewport(), Qt::LeftButton, {}, rect.center());
        QTRY_COMPARE(QApplication::activeWindow(), master);
        // The same master window is brought back, not a second one created.
        QCOMPARE(forms().find(formNames::Form7), master);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Help opens the document in the program folder through the opener hook, with a message when
    // the file or a program to open it is missing.
    void helpOpensTheProgramFoldersDocument()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        QStringList opened;
        // The stub opener records each path and reports success.
        setHelpDocumentOpener([&opened](const QString& path) {
            opened << path;
            return true;
        });
        Form8* form = showForm8();
        form->Command13->click();
        // With no file present the opener is never called; only the message appears.
        QCOMPARE(dialogs.texts(), QStringList{u"找不到帮助文档：程序文件夹中没有“教师排课.doc”。"_s});
        QVERIFY(opened.isEmpty());

        // Only the file's existence matters here, since the stub opener never reads it.
        QFile doc(programFile(u"教师排课.doc"_s));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("{\\rtf1 }");
        doc.close();
        dialogs.clear();
        form->Command13->click();
        QCOMPARE(opened, QStringList{programFile(u"教师排课.doc"_s)});
        QVERIFY(dialogs.texts().isEmpty());

        // An opener that reports failure gives the no-program message.
        setHelpDocumentOpener([](const QString&) { return false; });
        form->Command13->click();
        QCOMPARE(dialogs.texts(), QStringList{u"无法打开帮助文档“教师排课.doc”：电脑上没有能打开它的程序。"_s});
    }

    // The specific-weeks box refuses input until its option is chosen, and each week option sets
    // weekPattern.
    void specificWeeksBoxWaitsForItsOption()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Clicking the box early shows a prompt and moves focus to Command18.
        QTest::mouseClick(form->Text5, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{u"点击特定周次后再输入"_s});
        QCOMPARE(QApplication::focusWidget(), form->Command18);

        const struct {
            QRadioButton* option;
            QString pattern;
        } options[] = {{form->Option4, u"单周"_s}, {form->Option5, u"双周"_s}, {form->Option3, u"每周"_s}};
        for (const auto& o : options) {
            QTest::mouseClick(o.option, Qt::LeftButton);
            QCOMPARE(form->weekPattern, o.pattern);
        }
        // Option6 takes the box's text with surrounding spaces trimmed.
        form->Text5->setText(u"  1-6,12  "_s);
        QTest::mouseClick(form->Option6, Qt::LeftButton);
        QCOMPARE(form->weekPattern, u"1-6,12"_s);
        dialogs.clear();
        // Once Option6 is chosen, clicking the box raises nothing and keeps focus there.
        QTest::mouseClick(form->Text5, Qt::LeftButton);
        QVERIFY(dialogs.texts().isEmpty());
        QCOMPARE(QApplication::focusWidget(), form->Text5);
    }

    // The place page's corner picture comes from a stored file path; anything but a readable
    // picture shows none, without a message.
    void cornerIconComesFromTheSettings_data()
    {
        QTest::addColumn<QString>("bk");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a picture file") << u"icon.png"_s << true;
        QTest::newRow("none") << u"n"_s << false;
        QTest::newRow("a missing file") << u"gone.png"_s << false;
        QTest::newRow("a file that is no picture") << u"教师排课.doc"_s << false;
    }
    void cornerIconComesFromTheSettings()
    {
        QFETCH(QString, bk);
        SchoolFixture school;
        // A real 24x24 picture and a non-picture file are written to the program folder before
        // load.
        QImage icon(24, 24, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        QVERIFY(icon.save(programFile(u"icon.png"_s)));
        QFile doc(programFile(u"教师排课.doc"_s));
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("{\\rtf1 }");
        doc.close();
        // "n" is stored as is; the other names are stored as full program-folder paths.
        F::exec(u"update pp set bk = ? where jb = 'd'"_s, {bk == u"n"_s ? bk : programFile(bk)});
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"d操场"_s);
        // The corner cell's text stays a single space whether or not a picture shows.
        QTEST(!form->MSFlexGrid4->cellPicture(0, 0).isNull(), "shown");
        QCOMPARE(form->MSFlexGrid4->text(0, 0), u" "_s);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Zero or negative sizes and an empty font name must still give a page, with no message box.
    void badSettingsStillBuildAPage()
    {
        SchoolFixture school;
        setPageGeometry(u"b"_s, 12000, 9000, 600, 1200, 2400, 500, 900);
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        const QSize frame = form->Frame1->size();
        // No paper size, negative widths and heights, no font size.
        setPageGeometry(u"b"_s, 0, 0, -600, -1, -2400, -500, -900);
        F::exec(u"update pp set bsize1 = 0, bsize2 = -3, t1size = 0, bfont2 = '' where jb = 'b'"_s);
        clickTreeNode(form, u"b一班"_s);
        QCOMPARE(form->Frame1->size(), frame);
        // A negative day-column width ends as 0, and the lessons are still filled in.
        QCOMPARE(form->MSFlexGrid1->colWidthTwips(2), 0);
        QCOMPARE(form->MSFlexGrid1->text(1, 2), u"语文"_s);
        // A stored font size of 0 still leaves the title with a positive size.
        QVERIFY(form->L1->font().pointSizeF() > 0);
        QVERIFY(dialogs.texts().isEmpty());
    }

    // Without settings for the teacher page, a message appears and the class page stays shown as
    // it was.
    void missingSettingsRowLeavesThePageShown()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        clickTreeNode(form, u"b一班"_s);
        // Removed after the class page is shown, so the failure happens on a switch.
        F::exec(u"delete from pp where jb = 'j'"_s);
        clickTreeNode(form, u"j001张三"_s);
        QCOMPARE(dialogs.texts(), QStringList{u"此课表缺少这一页面的页面设置，无法显示课表。"_s});
        // The previous grid stays visible and pageKind keeps the class kind.
        QVERIFY(form->MSFlexGrid1->isVisible() && !form->MSFlexGrid2->isVisible());
        QCOMPARE(pageKind, u"b"_s);
        QCOMPARE(form->L2->text(), u"一班"_s);
    }

    // Roots use image 1 when collapsed and 2 when expanded; a teacher node uses 3 and the master
    // root 4.
    void treeRootsShowWhetherTheyAreOpen()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        QTreeWidgetItem* classes = form->node(u"b"_s);
        QCOMPARE(classes->icon(0).pixmap(16, 16).toImage(), form->ImageList1[1].toImage());
        QVERIFY(form->ImageList1[1].toImage() != form->ImageList1[2].toImage());
        classes->setExpanded(true);
        QCOMPARE(classes->icon(0).pixmap(16, 16).toImage(), form->ImageList1[2].toImage());
        classes->setExpanded(false);
        QCOMPARE(classes->icon(0).pixmap(16, 16).toImage(), form->ImageList1[1].toImage());
        QCOMPARE(form->node(u"j001张三"_s)->icon(0).pixmap(16, 16).toImage(), form->ImageList1[3].toImage());
        QCOMPARE(form->node(u"z"_s)->icon(0).pixmap(16, 16).toImage(), form->ImageList1[4].toImage());
    }

    // The menu button loads the main menu form while the scheduling window stays loaded.
    void menuButtonShowsTheMainMenuAndKeepsTheWindow()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8();
        form->Command10->click();
        QVERIFY(forms().isLoaded(formNames::Form4));
        QVERIFY(forms().isLoaded(formNames::Form8));
    }
};

TEST_RUNNER(TestForm8)
#include "tst_form8.moc"
