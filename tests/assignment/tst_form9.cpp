/*
 * Drives the Form9 window through Qt Test. Each slot builds a small school in a fresh
 * TimetableFixture database with addSchool. It then opens the form with showForm and checks the
 * form's grids and lists, and the tables fn, pn, gkn, tn and pp, after clicks, tab changes and
 * drags. Drags are made two ways: dropAt ends a drag begun by a real press through drags().dropOn,
 * while releaseOver sends the real button release to the list so the form's own release handling
 * decides the drop. ScriptedDialogs records each message the form shows. cleanup cancels any drag,
 * destroys the forms and resets the help opener and clipboard between slots.
 */
#include "menutestsupport.h"
#include "schoolbuilder.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "assignment/Form9.h"
#include "assignment/assignmentstate.h"
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/documents.h"
#include "platform/dragdrop.h"
#include "platform/files.h"
#include "platform/grid.h"
#include "platform/picturebox.h"
#include "platform/units.h"

#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Three subjects, two classes, three teachers (one of them named like the
// list's "删除"), two groups; the sheet shows 数学 and 语文 of both classes,
// 初一(1) has 李四 for 数学, and each class has a placed lesson and a fixed
// lesson of each shown subject.
void addSchool()
{
    // Teacher 003 gets no group argument, so its group cell reads empty in the teacher grid and on
    // the clipboard. The jn rows give the groups ids 001 and 002.
    SchoolBuilder()
        .subjects({u"语文"_s, u"数学"_s, u"英语"_s})
        .classes({u"初一(1)"_s, u"初一(2)"_s})
        .rows(u"jn"_s, {u"id"_s, u"jn"_s}, {{u"001"_s, u"语文组"_s}, {u"002"_s, u"数学组"_s}})
        .teacher(u"001"_s, u"张三"_s, u"语文组"_s)
        .teacher(u"002"_s, u"李四"_s, u"数学组"_s)
        .teacher(u"003"_s, u"删除"_s);
    // Sets the stored column and row lists of the pp row with jb = 'f'. Each list is a
    // comma-joined string of single-quoted names, the form the later tests write with doubled
    // quotes, as in 'O''Level'.
    F::exec(u"update pp set colname = ?, rowname = ? where jb = 'f'"_s,
            {u"'数学','语文'"_s, u"'初一(1)','初一(2)'"_s});
    // A second builder writes the per-pair rows. It is reused across the loop, one call chain per
    // class and subject.
    SchoolBuilder school;
    // The one assignment in fn. fnRows reads it back as "初一(1)|数学|李四|002|002|001|": the arguments
    // fill cn, kn, tn, id, kd and cd, and zk stays empty.
    school.assignment(u"初一(1)"_s, u"数学"_s, u"李四"_s, u"002"_s, u"002"_s, u"001"_s);
    // The loops write a pn row and a gkn row for each of the four pairs in allPairs. A drop that
    // assigns a cell is expected to delete that pair from both tables.
    for (const QString& cls : {u"初一(1)"_s, u"初一(2)"_s})
        for (const QString& subject : {u"语文"_s, u"数学"_s})
            school
                .rows(u"pn"_s, {u"cn"_s, u"ad"_s, u"an"_s, u"bd"_s, u"bn"_s, u"kn"_s},
                      {{cls, u"001"_s, u"星期一"_s, u"001"_s, u"第一节"_s, subject}})
                .fixedLesson(u""_s, cls, u"星期二"_s, u"第二节"_s, subject);
}

// Texts of a list widget in display order, so a comparison also checks the order.
QStringList items(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Item texts of a combo box in index order, including blank entries.
QStringList items(const QComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

// Texts of the items whose selected flag is set, taken through ListBox::list, in list order rather
// than in the order they were ticked.
QStringList ticked(const ListBox* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        if (list->selected(i))
            texts << list->list(i);
    return texts;
}

// A real press on an item of a list: its MouseDown picks the item and
// begins the drag.
void pressItem(ListBox* list, int row)
{
    // The item's rectangle in viewport coordinates. An empty rectangle means the item is scrolled
    // away or hidden, and a press at its centre would miss it. A failed QVERIFY leaves only this
    // helper; the failure still counts for the calling slot.
    const QRect rect = list->visualItemRect(list->item(row));
    QVERIFY(!rect.isEmpty());
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, rect.center());
}

// Picks an item with a click: pressed, and let go on the list itself, which
// ends the drag without a drop.
void pickItem(ListBox* list, int row)
{
    // The release lands on the same item, so the drag started by the press ends inside the list.
    // No drop reaches any grid.
    pressItem(list, row);
    QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    // After the click no drag may be open, and listIndex must name the row. Later presses rely on
    // this remembered pick.
    QVERIFY(!drags().isDragging());
    QCOMPARE(list->listIndex(), row);
}

// Ends the drag over a point of the grid, as the release of the button does,
// and lets the list hear its release.
void dropAt(ListBox* source, FlexGrid* grid, const QPoint& point)
{
    // dropOn returns whether the target took the drop, so a false here means the grid refused it
    // or no drag was open.
    QVERIFY(drags().isDragging());
    QVERIFY(drags().dropOn(grid, point));
    // The list still needs its button release to finish its own mouse handling. The point (1, 1)
    // lies inside the list, after the drop has already ended the drag.
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
}

// Releases the button pressed on the list over a point of the grid, as the
// user's hand does: the release goes to the list, the drop (if a drag is
// going on) to the grid under the mouse.
void releaseOver(ListBox* source, FlexGrid* grid, const QPoint& point)
{
    // Maps the grid point to screen coordinates and back into the list's viewport, so the release
    // carries the grid's position. The form's drag code is what must find the grid under it.
    QTest::mouseRelease(source->viewport(), Qt::LeftButton, {},
                        source->viewport()->mapFromGlobal(grid->mapToGlobal(point)));
}

// A real press on the blank space of a list below its last item.
void pressBelowTheItems(ListBox* list)
{
    // Needs at least one item. With the list emptied, pressOnTheTeacherListThenDrop presses at (5,
    // 5) instead.
    const QRect last = list->visualItemRect(list->item(list->count() - 1));
    // Five pixels in and ten below the last item. The next two checks make sure this point is
    // inside the viewport and hits no item, or the press would pick that item.
    const QPoint blank(last.left() + 5, last.bottom() + 10);
    QVERIFY(list->viewport()->rect().contains(blank));
    QVERIFY(!list->itemAt(blank));
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, blank);
}

// The point of a cell; a row or column of -1 is the white space below the
// last row or to the right of the last column.
QPoint pointOf(FlexGrid* grid, int row, int col)
{
    // Worked example: on a 3 by 3 grid, pointOf(grid, -1, 1) takes the centre of cell (2, 1) and
    // moves it to 20 pixels below that cell's bottom edge. With both arguments -1 the point lies
    // beyond the bottom-right corner.
    const int lastRow = grid->rows() - 1, lastCol = grid->cols() - 1;
    const QRect cell = grid->cellRect(row < 0 ? lastRow : row, col < 0 ? lastCol : col);
    QPoint p = cell.center();
    if (row < 0)
        p.setY(cell.bottom() + 20);
    if (col < 0)
        p.setX(cell.right() + 20);
    return p;
}

// F::rows joins the columns of each row with '|'. The trailing empty field in "…|001|" is zk.
// Ordering by cn and kn keeps comparisons free of insertion order.
const QString fnRows = u"select cn, kn, tn, id, kd, cd, zk from fn order by cn, kn"_s;
const QString pnPairs = u"select cn, kn from pn order by cn, kn"_s;
const QString gknPairs = u"select cn, kn from gkn order by cn, kn"_s;
// Sorted the way "order by cn, kn" returns them, so a test removes the cleared pair and compares
// directly.
const QStringList allPairs{u"初一(1)|数学"_s, u"初一(1)|语文"_s, u"初一(2)|数学"_s, u"初一(2)|语文"_s};

// Every row, rowid first, of the tables a drop may change.
QStringList changeableRows()
{
    // Keeping rowid in each row means a row deleted and inserted again with equal values still
    // counts as a change. Equal before and after lists therefore prove nothing was rewritten.
    QStringList rows;
    for (const QString& table : {u"fn"_s, u"pn"_s, u"gkn"_s, u"tn"_s})
        for (const QString& row : F::rows(u"select rowid, * from %1 order by rowid"_s.arg(table)))
            rows << table + u": "_s + row;
    return rows;
}
} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies the rows for the slot
// of the same name without the suffix, and cleanup runs after each row.
class TestForm9 : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the first test, so showForm, forms().find and forms().isLoaded can resolve
    // the formNames entries.
    void initTestCase() { registerAllForms(); }

    void cleanup()
    {
        // The drag is cancelled first, so a drag left open by a failed check cannot reach the next
        // test's grid. Forms are destroyed afterwards, and the help opener and clipboard are put
        // back to none.
        drags().cancel();
        forms().destroyAll();
        setHelpDocumentOpener({});
        setClipboard(nullptr);
    }

    void loadFillsTheListsTheGridsAndTheStoredTicks()
    {
        // The fixture lives for the whole slot, and every F::exec and F::rows call in the slot
        // works on it.
        F fixture(F::Listed);
        addSchool();
        // Names holding a quote and a comma, stored as the sheet stores them.
        F::exec(u"insert into kn (id, kn, spare) values ('004', 'O''Level', '')"_s);
        F::exec(u"insert into cn (id, cn) values ('003', '初二,3')"_s);
        // Three assignments: the new class and subject; 英语 for 初一(2), whose subject is not in the
        // stored column list; and 'o''level' written in lower case for 初一(1).
        F::exec(u"insert into fn (cn, kn, tn, id, kd, cd, zk) values ('初二,3', 'O''Level', '张三', '001', '004', '003', ''),"
                " ('初一(2)', '英语', '张三', '001', '003', '002', ''),"
                // Written in another letter case: the same subject to the database.
                " ('初一(1)', 'o''level', '李四', '002', '004', '001', '')"_s);
        // The column list names 不再有的科目, which has no kn row, and the row list puts 初二,3 first. The
        // expected grid drops the one and sorts the other by id.
        F::exec(u"update pp set colname = ?, rowname = ? where jb = 'f'"_s,
                {u"'O''Level','数学','不再有的科目','语文'"_s, u"'初二,3','初一(1)','初一(2)'"_s});
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QVERIFY(form);

        // Captions are compared with their leading and trailing spaces as the tabs show them.
        QCOMPARE(form->windowTitle(), u"教师分组分工"_s);
        QCOMPARE(form->SSTab1->tabs(), 5);
        const QStringList captions{u" 教师分组"_s, u" 教师分工"_s, u"教师分工查看"_s, u"固定课 "_s,
                                   u"教师不排节次课设置"_s};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(form->SSTab1->tabText(i), captions[i]);
        QCOMPARE(form->SSTab1->tab(), 0);
        QCOMPARE((QStringList{form->SSTab2->tabText(0), form->SSTab2->tabText(1), form->SSTab2->tabText(2)}),
                 (QStringList{u"班级"_s, u"科目"_s, u"教师"_s}));
        QCOMPARE(form->SSTab2->tab(), 0);
        QVERIFY(form->OLE1->isHidden());
        QVERIFY(form->Picture2->isHidden());

        // gridLines gives one tab-joined string per grid row. The group cell of teacher 003 is
        // empty.
        QCOMPARE(gridLines(form->MSFlexGrid3), (QStringList{u"教师编号\t教师姓名\t教研组"_s, u"001\t张三\t语文组"_s,
                                                        u"002\t李四\t数学组"_s, u"003\t删除\t"_s}));
        QCOMPARE(form->MSFlexGrid3->colWidthTwips(2), 1300);
        // List3 starts with 删除 ahead of the groups. Picking it and dropping it empties a teacher's
        // group, as dropAGroupOnTheTeacherGrid shows.
        QCOMPARE(items(form->List3), (QStringList{u"删除"_s, u"语文组"_s, u"数学组"_s}));
        QCOMPARE(items(form->List4), (QStringList{u"语文"_s, u"数学"_s, u"英语"_s, u"O'Level"_s}));
        QCOMPARE(items(form->List1), (QStringList{u"初一(1)"_s, u"初一(2)"_s, u"初二,3"_s}));
        QCOMPARE(items(form->Combo3), (QStringList{u"所有教师"_s, u"语文组"_s, u"数学组"_s}));
        QCOMPARE(form->Combo3->currentText(), u"所有教师"_s);
        QCOMPARE(items(form->Combo1), items(form->Combo3));
        QCOMPARE(form->Combo1->currentText(), u"所有教师"_s);
        // Two 000 entries, 删除 and 无教师, come before the teachers in id order. Teacher 003, also
        // named 删除, is listed again at index 4 under its own id.
        QCOMPARE(items(form->List5), (QStringList{u"000   删除"_s, u"000   无教师"_s, u"001   张三"_s,
                                                  u"002   李四"_s, u"003   删除"_s}));

        // Each stored entry is ticked whole, quote and comma included.
        QCOMPARE(ticked(form->List4), (QStringList{u"语文"_s, u"数学"_s, u"O'Level"_s}));
        QCOMPARE(ticked(form->List1), (QStringList{u"初一(1)"_s, u"初一(2)"_s, u"初二,3"_s}));

        // Subjects and classes in id order, whatever the stored order; the
        // stale name is passed over, the assignment of 英语 stays hidden.
        QCOMPARE(gridLines(form->MSFlexGrid2), (QStringList{u"班级/科目\t语文\t数学\tO'Level"_s, u"初一(1)\t\t李四\t李四"_s,
                                                        u"初一(2)\t\t\t"_s, u"初二,3\t\t\t张三"_s}));
        // Widths and heights are read back in twips: class column 1200, other columns 1100, title
        // row 500, class rows 400.
        QCOMPARE(form->MSFlexGrid2->colWidthTwips(0), 1200);
        QCOMPARE(form->MSFlexGrid2->colWidthTwips(1), 1100);
        QCOMPARE(form->MSFlexGrid2->rowHeightTwips(0), 500);
        QCOMPARE(form->MSFlexGrid2->rowHeightTwips(1), 400);
        // Title row and class column use 12 point; the title row is bold. Body cells use 10.5
        // point, not bold.
        QCOMPARE(form->MSFlexGrid2->cellFont(0, 1).pointSizeF(), 12.0);
        QVERIFY(form->MSFlexGrid2->cellFont(0, 1).bold());
        QCOMPARE(form->MSFlexGrid2->cellFont(2, 0).pointSizeF(), 12.0);
        QCOMPARE(form->MSFlexGrid2->cellFont(1, 1).pointSizeF(), 10.5);
        QVERIFY(!form->MSFlexGrid2->cellFont(1, 1).bold());
        QCOMPARE(form->MSFlexGrid2->colAlignment(2), int(FlexGrid::AlignCenterCenter));
        QCOMPARE(form->L1->text(), u"栎澄中学教师分工表"_s);
        QCOMPARE(form->L1->font().pointSizeF(), 22.0);
        // Form positions are kept in twips and converted to pixels for comparison, since pixel
        // sizes differ by screen.
        QCOMPARE(form->L1->pos(), QPoint(twipsToPixelsX(5000), twipsToPixelsY(500)));
        QCOMPARE(form->MSFlexGrid2->pos(), QPoint(twipsToPixelsX(600), twipsToPixelsY(2000)));
        // The page frame holds the template's page size. The grid fills it, and the title spans
        // its width.
        QCOMPARE(form->Frame3->size(), QSize(twipsToPixelsX(16839.9), twipsToPixelsY(11907)));
        QCOMPARE(form->MSFlexGrid2->size(), form->Frame3->size());
        QCOMPARE(form->L1->width(), form->Frame3->width());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The sheet's title is as high as it draws, its width the page's.
    void titleShowsWholeInItsStoredFont_data()
    {
        // The data rows differ only in size. Both are bold, since the stored value for bold is -1.
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::newRow("as stored") << 22.0 << true;
        QTest::newRow("large") << 36.0 << true;
    }
    void titleShowsWholeInItsStoredFont()
    {
        QFETCH(double, size);
        QFETCH(bool, bold);
        F fixture(F::Listed);
        addSchool();
        // t1bold is stored as -1 for bold and 0 for plain, as the slot maps it.
        F::exec(u"update pp set t1size = ?, t1bold = ? where jb = 'f'"_s, {size, bold ? -1 : 0});
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QVERIFY(form);
        // The sheet is on tab 1, and the title is checked after that tab has been laid out.
        form->SSTab1->setTab(1);
        QCOMPARE(form->L1->font().pointSizeF(), size);
        QCOMPARE(form->L1->width(), form->Frame3->width());
        // Checks that the title's text fits its label at the stored size, including the large
        // 36-point row.
        verifyCaptionShowsWhole(form->L1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A class or subject name longer than its cell shows its first line
    // whole and ends in "…", instead of wrapping centred and cut at both
    // ends; the table is ruled over its first row and beside its first
    // column as on every other side.
    void sheetCellsShowTheirNamesWhole()
    {
        F fixture(F::Listed);
        addSchool();
        // Both names are chosen longer than their cells at the designed widths, so each must end
        // in the ellipsis rather than wrap.
        F::exec(u"insert into kn (id, kn, spare) values ('004', '阿语二外2', '')"_s);
        F::exec(u"insert into cn (id, cn) values ('003', '初三(11)班')"_s);
        F::exec(u"update pp set colname = ?, rowname = ? where jb = 'f'"_s,
                {u"'语文','阿语二外2'"_s, u"'初一(1)','初三(11)班'"_s});
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QVERIFY(form);
        form->SSTab1->setTab(1);
        FlexGrid* grid = form->MSFlexGrid2;
        QCOMPARE(gridLines(grid), (QStringList{u"班级/科目\t语文\t阿语二外2"_s, u"初一(1)\t\t"_s, u"初三(11)班\t\t"_s}));
        // Checks the corner, both subject headers and both class names. The fourth argument is
        // passed as it stands.
        for (const auto& [row, col] : {std::pair{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 0}})
            verifyCellShowsWhole(grid, row, col, 1);

        // The grid is rendered to an image, and the union of corner cell (0, 0) and cell (2, 2)
        // gives the whole table's outline.
        const QImage image = grid->grab().toImage();
        const QRect table = grid->cellRect(0, 0) | grid->cellRect(2, 2);
        const auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
        // Every pixel along the table's top edge and left edge must be darker than mid grey, which
        // shows a rule there. A failure names the x or y that broke.
        for (int x = table.left(); x <= table.right(); ++x)
            QVERIFY2(dark(x, table.top()), qPrintable(QString::number(x)));
        for (int y = table.top(); y <= table.bottom(); ++y)
            QVERIFY2(dark(table.left(), y), qPrintable(QString::number(y)));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void windowKeepsItsLeastSizeAndCentresTheGroupingTab()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // The least size is the outer one, the window's frame counted in.
        const QSize least(twipsToPixelsX(11370), twipsToPixelsY(8415));
        QCOMPARE(form->frameGeometry().size(), least);
        // Asking for 400 by 300 leaves the window at its least size.
        form->resize(400, 300);
        QCOMPARE(form->frameGeometry().size(), least);
        form->resize(1300, 800);
        QCOMPARE(form->size(), QSize(1300, 800));
        // SSTab1 fills the client area less 10 twips each way. The expected rectangle is computed
        // by converting 1300 and 800 pixels to twips, subtracting 10 and converting back, the same
        // rounding path as the form.
        QCOMPARE(form->SSTab1->geometry(), QRect(0, 0, twipsToPixelsX(pixelsToTwipsX(1300) - 10),
                                                 twipsToPixelsY(pixelsToTwipsY(800) - 10)));

        // The grid and the group panel stand side by side, centred together
        // across the page, the panel centred on the grid's height.
        QWidget* page = form->SSTab1->page(0);
        const QRect grid = form->MSFlexGrid3->geometry();
        const QRect panel = form->Frame6->geometry();
        // The panel's left edge is the first pixel after the grid, so the two touch.
        QCOMPARE(panel.left(), grid.left() + grid.width());
        // page width minus panel.right() minus 1 is the gap to the right of the panel. It must
        // equal the gap left of the grid within 2 pixels, which means the pair is centred.
        QVERIFY(std::abs(grid.left() - (page->width() - panel.right() - 1)) <= 2);
        // The panel's top offset from the grid equals half their height difference within a pixel,
        // so the panel sits at the grid's middle height.
        QVERIFY(std::abs((panel.top() - grid.top()) - (grid.height() - panel.height()) / 2) <= 1);
        // The grid's foot stays 200 twips above the page's bottom, allowing 3 pixels for rounding.
        QVERIFY(std::abs(grid.bottom() + twipsToPixelsY(200) - page->height()) <= 3);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The choice panel of the sheet tab stands as high as the tab page: the
    // class, subject and teacher lists take the height beyond the panel's
    // designed 7395 twips, what stands below them keeps its size and moves
    // down. The window is laid out on the sheet tab, or on another tab and
    // the sheet tab chosen afterwards.
    void sheetPanelListsTakeTheFreeHeight_data()
    {
        // The sizes run from below the least size, which is clamped to it, up to a maximised
        // window. The last row resizes while the grouping tab is shown.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("resizedOnAnotherTab");
        QTest::newRow("least size") << QSize(400, 300) << false;
        QTest::newRow("taller") << QSize(900, 800) << false;
        QTest::newRow("maximised on a large screen") << QSize(1600, 1000) << false;
        QTest::newRow("maximised on the grouping tab") << QSize(1600, 1000) << true;
    }

    void sheetPanelListsTakeTheFreeHeight()
    {
        QFETCH(QSize, size);
        QFETCH(bool, resizedOnAnotherTab);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // On the last data row the resize happens on tab 0, so the sheet tab must lay itself out
        // when it is chosen afterwards.
        if (!resizedOnAnotherTab)
            form->SSTab1->setTab(1);
        form->resize(size);
        form->SSTab1->setTab(1);

        const QWidget* page = form->SSTab1->page(1);
        const QRect panel = form->Frame18->geometry();
        QCOMPARE(panel.top(), 0);
        QVERIFY(std::abs(panel.height() - page->height()) <= 1);
        // free is the panel height beyond its designed 7395 twips. It must be positive even at the
        // least window size.
        const int free = panel.height() - twipsToPixelsY(7395);
        QVERIFY(free > 0);
        // SSTab2 grows from its designed 5745 twips by the same free height, within a pixel.
        QVERIFY(std::abs(form->SSTab2->height() - twipsToPixelsY(5745) - free) <= 1);

        // Each list grows by the free height down to what stands below it,
        // which keeps its designed height inside the list's tab.
        const struct {
            ListBox* list;
            QWidget* below;
            double listHeight, belowTop, belowHeight;
        } tabs[] = {{form->List1, form->Frame22, 4000, 4080, 1200},
                    {form->List4, form->Frame21, 4000, 4080, 450},
                    {form->List5, form->Frame2, 3660, 4130, 1100}};
        for (const auto& tab : tabs) {
            const QRect list = tab.list->geometry();
            const QRect below = tab.below->geometry();
            QVERIFY2(std::abs(list.height() - twipsToPixelsY(tab.listHeight) - free) <= 1,
                     qPrintable(tab.list->objectName()));
            QVERIFY(std::abs(below.top() - twipsToPixelsY(tab.belowTop) - free) <= 1);
            QCOMPARE(below.height(), twipsToPixelsY(tab.belowHeight));
            QVERIFY(below.top() > list.bottom());
            // A tab's page takes its size when the tab is shown.
            form->SSTab2->setTab(int(&tab - tabs));
            // The widget below the list must still lie inside its tab page after the growth.
            QVERIFY(below.bottom() < tab.below->parentWidget()->height());
        }
        // The buttons keep the panel's foot.
        const QRect buttons = form->Frame11->geometry();
        // The button frame keeps its 1455 twips and ends 60 twips above the panel's foot.
        QCOMPARE(buttons.height(), twipsToPixelsY(1455));
        QVERIFY(buttons.top() > form->SSTab2->geometry().bottom());
        QVERIFY(std::abs(buttons.bottom() + 1 + twipsToPixelsY(60) - panel.height()) <= 1);
        // The viewport beside the panel is as high as before.
        QVERIFY(std::abs(form->Picture1->height() + form->HScroll1->height() + twipsToPixelsY(50) - page->height())
                <= 2);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void pageFitsTheViewportAndScrolls()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        form->SSTab1->setTab(1);
        QWidget* page = form->Frame3;
        // contentsRect leaves out the viewport's frame, so the scroll range is measured against
        // the space the page can show.
        const QRect inner = form->Picture1->contentsRect();

        // The template's A4 landscape overflows the least window both ways.
        QVERIFY(form->HScroll1->isVisible());
        QVERIFY(form->VScroll1->isVisible());
        // The bar range is the overflow in twips: page width minus visible width, rounded. For an
        // overflow of 2000 twips, singleStep is 40 and pageStep 400.
        const int across = int(std::nearbyint(pixelsToTwipsX(page->width()) - pixelsToTwipsX(inner.width())));
        QCOMPARE(form->HScroll1->maximum(), across);
        QCOMPARE(form->HScroll1->singleStep(), int(std::nearbyint(across / 50.0)));
        QCOMPARE(form->HScroll1->pageStep(), int(std::nearbyint(across / 5.0)));
        const int down = int(std::nearbyint(pixelsToTwipsY(page->height()) - pixelsToTwipsY(inner.height())));
        QCOMPARE(form->VScroll1->maximum(), down);
        QCOMPARE(page->pos(), QPoint(0, 0));
        // The viewport lies right of the panel, the bars along its edges.
        QCOMPARE(form->Picture1->x(), form->Frame18->width());
        QCOMPARE(form->HScroll1->geometry().top(), form->Picture1->geometry().bottom() + 1);
        QCOMPARE(form->VScroll1->geometry().left(), form->Picture1->geometry().right() + 1);

        // Setting a bar moves the page at once and records the value in assignmentPageScroll. Here
        // the page's shift is the bar's value plus 100 twips: 500 gives -600 and 300 gives -400.
        form->HScroll1->setValue(500);
        QCOMPARE(page->x(), twipsToPixelsX(-600));
        QCOMPARE(assignmentPageScroll.horizontal, 500);
        form->VScroll1->setValue(300);
        QCOMPARE(page->y(), twipsToPixelsY(-400));
        QCOMPARE(assignmentPageScroll.vertical, 300);

        // A change of tab lays the window out again: offsets back to 0, the
        // page at 0, while the bars keep their values.
        form->SSTab1->setTab(1);
        QCOMPARE(assignmentPageScroll.horizontal, 0);
        QCOMPARE(assignmentPageScroll.vertical, 0);
        QCOMPARE(page->pos(), QPoint(0, 0));
        QCOMPARE(form->HScroll1->value(), 500);

        // A page of 257 by 182 millimetres in a larger window stands
        // centred, both bars hidden.
        F::exec(u"update pp set w = ?, h = ? where jb = 'f'"_s, {257 * 56.7, 182 * 56.7});
        form->resize(1500, 1000);
        // Command23 stores the ticks and redraws the sheet, which makes the form read the new page
        // size.
        click(form->Command23);
        const QRect wide = form->Picture1->contentsRect();
        QVERIFY(form->HScroll1->isHidden());
        QVERIFY(form->VScroll1->isHidden());
        // A page smaller than the viewport is centred each way within a pixel, and with no
        // overflow both bars hide.
        QVERIFY(std::abs(page->x() - (wide.width() - page->width()) / 2) <= 1);
        QVERIFY(std::abs(page->y() - (wide.height() - page->height()) / 2) <= 1);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void sizesBelowZeroAreDrawnAsZeroAndStayStored()
    {
        F fixture(F::Listed);
        addSchool();
        // c1w 0 and c2w -300 both draw as width 0. The row heights come out at 300 twips for r1h =
        // -15 and for r2h = 100.
        F::exec(u"update pp set c1w = 0, c2w = -300, r1h = -15, r2h = 100 where jb = 'f'"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = form->MSFlexGrid2;
        QCOMPARE(grid->colWidthTwips(0), 0);
        QCOMPARE(grid->colWidthTwips(1), 0);
        QCOMPARE(grid->rowHeightTwips(0), 300);
        QCOMPARE(grid->rowHeightTwips(2), 300);
        // Loading and drawing leave the stored values untouched, negatives included.
        QCOMPARE(F::rows(u"select c1w, c2w, r1h, r2h from pp where jb = 'f'"_s), QStringList{u"0|-300|-15|100"_s});
        QVERIFY(dialogs.shown().isEmpty());
    }

    void confirmStoresTheTickedNamesInListOrder_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QList<int>>("subjects"); // ticked in this order
        QTest::addColumn<QList<int>>("classes");
        QTest::addColumn<QString>("colname");
        QTest::addColumn<QString>("rowname");
        QTest::addColumn<QString>("header");

        // Worked example: subjects 2 then 0 are ticked, yet colname is stored as '语文','英语' in list
        // order, and the header follows it.
        QTest::newRow("subjects' button, ticked backwards")
            << u"Command23"_s << QList<int>{2, 0} << QList<int>{1} << u"'语文','英语'"_s << u"'初一(2)'"_s
            << u"班级/科目\t语文\t英语"_s;
        // Index 3 is O'Level, stored with its quote doubled. 初二,3 is stored whole inside its
        // quotes, comma included.
        QTest::newRow("classes' button, names with quote and comma")
            << u"Command24"_s << QList<int>{3, 1} << QList<int>{2, 0} << u"'数学','O''Level'"_s
            << u"'初一(1)','初二,3'"_s << u"班级/科目\t数学\tO'Level"_s;
        // With nothing ticked both lists are stored as '' and the sheet keeps only its corner
        // cell.
        QTest::newRow("nothing ticked") << u"Command24"_s << QList<int>{} << QList<int>{} << u"''"_s << u"''"_s
                                        << u"班级/科目"_s;
    }

    void confirmStoresTheTickedNamesInListOrder()
    {
        QFETCH(QString, button);
        QFETCH(QList<int>, subjects);
        QFETCH(QList<int>, classes);
        F fixture(F::Listed);
        addSchool();
        F::exec(u"insert into kn (id, kn, spare) values ('004', 'O''Level', '')"_s);
        F::exec(u"insert into cn (id, cn) values ('003', '初二,3')"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // All stored ticks are cleared first, so only the data row's ticks count, and they are set
        // in its given order.
        for (int i = 0; i < form->List4->count(); ++i)
            form->List4->setSelected(i, false);
        for (int i = 0; i < form->List1->count(); ++i)
            form->List1->setSelected(i, false);
        for (int i : subjects)
            form->List4->setSelected(i, true);
        for (int i : classes)
            form->List1->setSelected(i, true);

        QFETCH(QString, colname);
        QFETCH(QString, rowname);
        QFETCH(QString, header);
        // The button is found by object name, so Command23 and Command24 run through the same
        // check.
        click(form->findChild<QPushButton*>(button));
        QCOMPARE(F::rows(u"select colname, rowname from pp where jb = 'f'"_s), QStringList{colname + u'|' + rowname});
        QCOMPARE(gridLines(form->MSFlexGrid2).first(), header);
        // One grid row per ticked class plus the title row.
        QCOMPARE(form->MSFlexGrid2->rows(), int(classes.size()) + 1);
        // The other rows of pp keep their lists.
        QCOMPARE(F::rows(u"select count(*) from pp where jb <> 'f' and colname = '''''' and rowname = ''''''"_s), QStringList{u"3"_s});
        QVERIFY(dialogs.shown().isEmpty());
    }

    void groupChoiceFiltersTheTeachers()
    {
        F fixture(F::Listed);
        addSchool();
        // A group with an empty name gives Combo3 a blank last entry.
        F::exec(u"insert into jn (id, jn) values ('003', '')"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QCOMPARE(items(form->Combo3), (QStringList{u"所有教师"_s, u"语文组"_s, u"数学组"_s, u""_s}));

        // Index 2 is 数学组. List5 keeps its 删除 and 无教师 entries and shows only 李四 from that group.
        form->Combo3->setListIndex(2);
        QCOMPARE(items(form->List5), (QStringList{u"000   删除"_s, u"000   无教师"_s, u"002   李四"_s}));
        QVERIFY(dialogs.shown().isEmpty());

        // A blank group is no choice; the list keeps what it showed.
        form->Combo3->setListIndex(3);
        QCOMPARE(dialogs.texts(), QStringList{u"选择教研组"_s});
        QCOMPARE(items(form->List5), (QStringList{u"000   删除"_s, u"000   无教师"_s, u"002   李四"_s}));

        dialogs.clear();
        form->Combo3->setListIndex(0);
        // Index 0, 所有教师, restores all five entries without a message.
        QCOMPARE(form->List5->count(), 5);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void dropOnTheSheet_data()
    {
        QTest::addColumn<int>("item"); // of List5: 0 删除, 1 无教师, 2 张三, 3 李四, 4 the teacher 删除
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("fnAfter");
        QTest::addColumn<QString>("pairCleared"); // its pn and gkn rows go

        // The one fn row written by addSchool. It stays unless a drop replaces or deletes it.
        const QString held = u"初一(1)|数学|李四|002|002|001|"_s;
        // Dropping 张三 on the 语文 cell of 初一(1) adds a row with ids 001, 001 and 001, and clears
        // that pair from pn and gkn.
        QTest::newRow("teacher on an empty cell")
            << 2 << 1 << 1 << u"张三"_s << QStringList{held, u"初一(1)|语文|张三|001|001|001|"_s} << u"初一(1)|语文"_s;
        // The held row is replaced, not added to: teacher id 001 with the same subject and class
        // ids.
        QTest::newRow("another teacher replaces the held one")
            << 2 << 1 << 2 << u"张三"_s << QStringList{u"初一(1)|数学|张三|001|002|001|"_s} << u"初一(1)|数学"_s;
        // Dropping the held teacher again changes nothing, so no pair is cleared.
        QTest::newRow("the same teacher again") << 3 << 1 << 2 << u"李四"_s << QStringList{held} << QString();
        QTest::newRow("无教师") << 1 << 2 << 2 << u"无教师"_s
                               << QStringList{held, u"初一(2)|数学|无教师|000|002|002|"_s} << u"初一(2)|数学"_s;
        // 删除 removes the fn row and empties the cell; the pair is cleared as well.
        QTest::newRow("删除 on a held cell") << 0 << 1 << 2 << u""_s << QStringList{} << u"初一(1)|数学"_s;
        // On an empty cell 删除 leaves fn alone but still clears the pair's pn and gkn rows.
        QTest::newRow("删除 on an empty cell") << 0 << 2 << 1 << u""_s << QStringList{held} << u"初一(2)|语文"_s;
        QTest::newRow("a teacher named 删除 is a teacher")
            << 4 << 1 << 1 << u"删除"_s << QStringList{held, u"初一(1)|语文|删除|003|001|001|"_s} << u"初一(1)|语文"_s;
        // Title cells and white space take no drop. A null cell means the sheet stays as it was.
        QTest::newRow("corner") << 2 << 0 << 0 << QString() << QStringList{held} << QString();
        QTest::newRow("subject row") << 2 << 0 << 1 << QString() << QStringList{held} << QString();
        QTest::newRow("class column") << 2 << 1 << 0 << QString() << QStringList{held} << QString();
        QTest::newRow("beyond the last column") << 2 << 1 << -1 << QString() << QStringList{held} << QString();
        QTest::newRow("below the last row") << 2 << -1 << 1 << QString() << QStringList{held} << QString();
    }

    void dropOnTheSheet()
    {
        QFETCH(int, item);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, cell);
        QFETCH(QString, pairCleared);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        form->SSTab1->setTab(1);
        form->SSTab2->setTab(2);
        FlexGrid* grid = form->MSFlexGrid2;
        // The grid as shown before the drop; the expected grid is this with at most one cell
        // changed.
        QStringList before = gridLines(grid);

        pressItem(form->List5, item);
        dropAt(form->List5, grid, pointOf(grid, row, col));

        QTEST(F::rows(fnRows), "fnAfter");
        QStringList pairs = allPairs;
        // For a null pairCleared, removeOne finds nothing and all four pairs are expected.
        pairs.removeOne(pairCleared);
        QCOMPARE(F::rows(pnPairs), pairs);
        QCOMPARE(F::rows(gknPairs), pairs);
        // Only the cell dropped on changes.
        if (!cell.isNull()) {
            QStringList cells = before[row].split(u'\t');
            cells[col] = cell;
            before[row] = cells.join(u'\t');
        }
        QCOMPARE(gridLines(grid), before);
        // After a drop onto a cell the carried name must be cleared. After an ignored drop it may
        // stay.
        QVERIFY(form->draggedTeacherName().isEmpty() || cell.isNull());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void realReleaseOnTheSheet_data()
    {
        QTest::addColumn<int>("item"); // of List5: 1 无教师, 2 张三, 3 李四
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QStringList>("fnAfter"); // empty: every table as it was
        QTest::addColumn<QString>("pairCleared");
        QTest::addColumn<bool>("heldTwice"); // 初一(1)|数学 has a second, equal fn row

        // The row the slot adds for 初一(2) 语文 with 无教师, id 000.
        const QString noTeacher = u"初一(2)|语文|无教师|000|001|002|"_s;
        QTest::newRow("another teacher replaces the held one")
            << 2 << 1 << 2 << u"张三"_s << QStringList{u"初一(1)|数学|张三|001|002|001|"_s, noTeacher}
            << u"初一(1)|数学"_s << false;
        // With a real release, dropping the held teacher again leaves every table unchanged,
        // rowids included.
        QTest::newRow("the held teacher again") << 3 << 1 << 2 << u"李四"_s << QStringList{} << QString() << false;
        QTest::newRow("无教师 again") << 1 << 2 << 1 << u"无教师"_s << QStringList{} << QString() << false;
        // Two rows are no single assignment: the drop leaves one.
        QTest::newRow("the teacher held twice over")
            << 3 << 1 << 2 << u"李四"_s << QStringList{u"初一(1)|数学|李四|002|002|001|"_s, noTeacher}
            << u"初一(1)|数学"_s << true;
    }

    void realReleaseOnTheSheet()
    {
        QFETCH(int, item);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, cell);
        QFETCH(QStringList, fnAfter);
        QFETCH(QString, pairCleared);
        F fixture(F::Listed);
        addSchool();
        // Gives 初一(2) 语文 an assignment of 无教师, so that cell is held at the start.
        SchoolBuilder().assignment(u"初一(2)"_s, u"语文"_s, u"无教师"_s, u"000"_s, u"001"_s, u"002"_s);
        QFETCH(bool, heldTwice);
        if (heldTwice)
            SchoolBuilder().assignment(u"初一(1)"_s, u"数学"_s, u"李四"_s, u"002"_s, u"002"_s, u"001"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // The window must be exposed before mapToGlobal gives real screen positions and mouse
        // events reach the lists.
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->SSTab1->setTab(1);
        form->SSTab2->setTab(2);
        FlexGrid* grid = form->MSFlexGrid2;
        QStringList shown = gridLines(grid);
        const QStringList before = changeableRows();

        pressItem(form->List5, item);
        // The press alone starts the drag; the release over the grid must end it.
        QVERIFY(drags().isDragging());
        releaseOver(form->List5, grid, pointOf(grid, row, col));
        QVERIFY(!drags().isDragging());

        // An empty fnAfter means every changeable row, rowids included, must match the snapshot.
        if (fnAfter.isEmpty()) {
            QCOMPARE(changeableRows(), before);
        } else {
            QCOMPARE(F::rows(fnRows), fnAfter);
            QStringList pairs = allPairs;
            pairs.removeOne(pairCleared);
            QCOMPARE(F::rows(pnPairs), pairs);
            QCOMPARE(F::rows(gknPairs), pairs);
        }
        // Every row here sets the expected cell, also the rows where it keeps its value.
        QStringList cells = shown[row].split(u'\t');
        cells[col] = cell;
        shown[row] = cells.join(u'\t');
        QCOMPARE(gridLines(grid), shown);
        QVERIFY(form->draggedTeacherName().isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Where the press on the teacher list lands decides what its drop on
    // the sheet does: a teacher, 无教师 and 删除 are assigned; a press on no
    // item (below the items, on an empty list) carries no teacher, also when
    // one was picked before, and its drop asks for one.
    void pressOnTheTeacherListThenDrop_data()
    {
        QTest::addColumn<int>("pressed");     // item of List5: 0 删除, 1 无教师, 2 张三, 3 李四; -1 below the items
        QTest::addColumn<bool>("emptyList");  // the list has no items when pressed
        QTest::addColumn<int>("pickedFirst"); // item picked before, -1 none
        QTest::addColumn<int>("row");         // the cell released over
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("fnAfter");
        QTest::addColumn<QString>("cell");        // what it shows after; null: the sheet as it was
        QTest::addColumn<QString>("pairCleared"); // its pn and gkn rows go

        const QString held = u"初一(1)|数学|李四|002|002|001|"_s;
        const QStringList none;
        // The only message expected, shown when a drop carries no teacher.
        const QStringList askForATeacher{u"选中教师"_s};
        QTest::newRow("张三, nothing picked before")
            << 2 << false << -1 << 1 << 1 << none << QStringList{held, u"初一(1)|语文|张三|001|001|001|"_s}
            << u"张三"_s << u"初一(1)|语文"_s;
        QTest::newRow("张三 after 李四")
            << 2 << false << 3 << 1 << 1 << none << QStringList{held, u"初一(1)|语文|张三|001|001|001|"_s}
            << u"张三"_s << u"初一(1)|语文"_s;
        QTest::newRow("无教师 after 张三")
            << 1 << false << 2 << 2 << 1 << none << QStringList{held, u"初一(2)|语文|无教师|000|001|002|"_s}
            << u"无教师"_s << u"初一(2)|语文"_s;
        QTest::newRow("删除 after 张三") << 0 << false << 2 << 1 << 2 << none << QStringList{} << u""_s
                                       << u"初一(1)|数学"_s;
        QTest::newRow("below the items, nothing picked before")
            << -1 << false << -1 << 1 << 2 << askForATeacher << QStringList{held} << QString() << QString();
        QTest::newRow("below the items after 张三, over an empty cell")
            << -1 << false << 2 << 2 << 1 << askForATeacher << QStringList{held} << QString() << QString();
        QTest::newRow("below the items after 张三, over a held cell")
            << -1 << false << 2 << 1 << 2 << askForATeacher << QStringList{held} << QString() << QString();
        QTest::newRow("below the items after 无教师")
            << -1 << false << 1 << 2 << 2 << askForATeacher << QStringList{held} << QString() << QString();
        QTest::newRow("below the items after 删除")
            << -1 << false << 0 << 1 << 2 << askForATeacher << QStringList{held} << QString() << QString();
        // The title row comes before the question: no cell, no message.
        QTest::newRow("below the items after 张三, over the subject row")
            << -1 << false << 2 << 0 << 1 << none << QStringList{held} << QString() << QString();
        QTest::newRow("empty list, nothing picked before")
            << -1 << true << -1 << 1 << 2 << askForATeacher << QStringList{held} << QString() << QString();
        QTest::newRow("empty list after 张三")
            << -1 << true << 2 << 2 << 1 << askForATeacher << QStringList{held} << QString() << QString();
    }

    void pressOnTheTeacherListThenDrop()
    {
        QFETCH(int, pressed);
        QFETCH(bool, emptyList);
        QFETCH(int, pickedFirst);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, cell);
        QFETCH(QString, pairCleared);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        form->SSTab1->setTab(1);
        form->SSTab2->setTab(2);
        ListBox* list = form->List5;
        FlexGrid* grid = form->MSFlexGrid2;
        // Picking first sets a carried name, which the press on no item must then drop.
        if (pickedFirst >= 0) {
            pickItem(list, pickedFirst);
            QVERIFY(!form->draggedTeacherName().isEmpty());
        }
        // The window always lists 删除 and 无教师; emptied here, a press can
        // land on no item anywhere.
        if (emptyList)
            list->clear();
        QStringList shown = gridLines(grid);
        const QStringList before = changeableRows();

        // (5, 5) lies in the empty viewport. Otherwise the press lands below the items or on the
        // given item.
        if (emptyList)
            QTest::mousePress(list->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        else if (pressed < 0)
            pressBelowTheItems(list);
        else
            pressItem(list, pressed);
        // Even a press on no item starts a drag from the teacher list, unlike the group list.
        QVERIFY(drags().isDragging());
        releaseOver(list, grid, pointOf(grid, row, col));
        QVERIFY(!drags().isDragging());

        QTEST(dialogs.texts(), "messages");
        // Every message the drop shows is an Inform dialog.
        for (const ScriptedDialogs::Kind kind : dialogs.kinds())
            QCOMPARE(kind, ScriptedDialogs::Inform);
        QTEST(F::rows(fnRows), "fnAfter");
        // A null cell means no table and no grid cell may change.
        if (cell.isNull()) {
            QCOMPARE(changeableRows(), before);
        } else {
            QStringList pairs = allPairs;
            pairs.removeOne(pairCleared);
            QCOMPARE(F::rows(pnPairs), pairs);
            QCOMPARE(F::rows(gknPairs), pairs);
            QStringList cells = shown[row].split(u'\t');
            cells[col] = cell;
            shown[row] = cells.join(u'\t');
        }
        QCOMPARE(gridLines(grid), shown);
        QVERIFY(form->draggedTeacherName().isEmpty());
    }

    // The group list drags only from an item: its drop would write the
    // carried group, so a press on no item carries none and drags nothing.
    void pressBelowTheGroupsStartsNoDrag_data()
    {
        QTest::addColumn<int>("pickedFirst"); // item picked before, -1 none
        QTest::addColumn<int>("row");         // the cell released over
        QTest::addColumn<int>("col");

        QTest::newRow("nothing picked before") << -1 << 1 << 2;
        QTest::newRow("after 数学组") << 2 << 1 << 2;
        QTest::newRow("after 删除") << 0 << 2 << 2;
    }

    void pressBelowTheGroupsStartsNoDrag()
    {
        QFETCH(int, pickedFirst);
        QFETCH(int, row);
        QFETCH(int, col);
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        ListBox* list = form->List3;
        FlexGrid* grid = form->MSFlexGrid3;
        // Picking a group first tests that the press below the items drops that carried group.
        if (pickedFirst >= 0)
            pickItem(list, pickedFirst);
        const QStringList shown = gridLines(grid);
        const QStringList before = changeableRows();

        pressBelowTheItems(list);
        // A press below the groups opens no drag, so the release over the grid reaches no drop.
        QVERIFY(!drags().isDragging());
        releaseOver(list, grid, pointOf(grid, row, col));

        QCOMPARE(changeableRows(), before);
        QCOMPARE(gridLines(grid), shown);
        // The carried group is empty after the press on no item, also after 数学组 or 删除 was picked.
        QVERIFY(form->draggedGroup().isEmpty());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void dropFromTheGroupListOnTheSheetIsIgnored()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        form->SSTab1->setTab(1);
        form->SSTab2->setTab(2);
        // The press leaves 张三 carried by the form. The drag is cancelled and the list hears its
        // release.
        pressItem(form->List5, 2);
        drags().cancel();
        QTest::mouseRelease(form->List5->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
        // A new drag from List3 is dropped on the sheet, so the sheet must look at the drag's
        // source, not at the carried name.
        drags().begin(form->List3);
        QVERIFY(drags().dropOn(form->MSFlexGrid2, pointOf(form->MSFlexGrid2, 1, 1)));
        QCOMPARE(form->MSFlexGrid2->text(1, 1), u""_s);
        QCOMPARE(F::rows(fnRows), QStringList{u"初一(1)|数学|李四|002|002|001|"_s});
        QCOMPARE(F::rows(pnPairs), allPairs);
        QVERIFY(dialogs.shown().isEmpty());
    }

    void aFailedDropLeavesEveryTableAsItWas()
    {
        F fixture(F::Listed);
        addSchool();
        // The trigger aborts every insert into fn, so the drop's write fails partway.
        F::exec(u"create trigger refuse_fn before insert on fn begin select raise(abort, 'refused'); end"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        form->SSTab1->setTab(1);
        form->SSTab2->setTab(2);
        pressItem(form->List5, 2);
        dropAt(form->List5, form->MSFlexGrid2, pointOf(form->MSFlexGrid2, 1, 2));

        // A single message whose text starts with 操作失败（出错号码：. The full text is printed when the
        // check fails.
        QCOMPARE(dialogs.texts().size(), 1);
        QVERIFY2(dialogs.texts().first().startsWith(u"操作失败（出错号码："_s), qPrintable(dialogs.texts().first()));
        // fn, pn and gkn all match addSchool's data, so the deletes made before the failing insert
        // were undone as well.
        QCOMPARE(F::rows(fnRows), QStringList{u"初一(1)|数学|李四|002|002|001|"_s});
        QCOMPARE(F::rows(pnPairs), allPairs);
        QCOMPARE(F::rows(gknPairs), allPairs);
        QCOMPARE(form->MSFlexGrid2->text(1, 2), u"李四"_s);
        // No transaction may stay open after the failure, or later writes would join it.
        QVERIFY(!timetableDb.inTransaction());
    }

    void dropAGroupOnTheTeacherGrid_data()
    {
        QTest::addColumn<int>("item"); // of List3: 0 删除, 1 语文组, 2 数学组, 3 the group 删除
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QStringList>("groups"); // tn.jn in id order
        QTest::addColumn<QString>("draggedAfter");

        // Drops that change nothing expect these tn rows, by id.
        const QStringList unchanged{u"张三|语文组"_s, u"李四|数学组"_s, u"删除|"_s, u"O'Neil|"_s};
        QTest::newRow("group onto a group cell")
            << 2 << 1 << 2 << QStringList{u"张三|数学组"_s, u"李四|数学组"_s, u"删除|"_s, u"O'Neil|"_s} << u""_s;
        QTest::newRow("删除 empties the group")
            << 0 << 2 << 2 << QStringList{u"张三|语文组"_s, u"李四|"_s, u"删除|"_s, u"O'Neil|"_s} << u""_s;
        QTest::newRow("a group named 删除 is a group")
            << 3 << 1 << 2 << QStringList{u"张三|删除"_s, u"李四|数学组"_s, u"删除|"_s, u"O'Neil|"_s} << u""_s;
        QTest::newRow("teacher named with a quote")
            << 1 << 4 << 2 << QStringList{u"张三|语文组"_s, u"李四|数学组"_s, u"删除|"_s, u"O'Neil|语文组"_s} << u""_s;
        // A drop on the name column changes nothing and clears the carried group. The id column,
        // title row and white space keep 数学组 carried.
        QTest::newRow("name column forgets the group") << 2 << 1 << 1 << unchanged << u""_s;
        QTest::newRow("id column") << 2 << 1 << 0 << unchanged << u"数学组"_s;
        QTest::newRow("title row") << 2 << 0 << 2 << unchanged << u"数学组"_s;
        QTest::newRow("below the last row") << 2 << -1 << 2 << unchanged << u"数学组"_s;
    }

    void dropAGroupOnTheTeacherGrid()
    {
        QFETCH(int, item);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QStringList, groups);
        F fixture(F::Listed);
        addSchool();
        // A second group named 删除, so List3 holds two entries with that text at indexes 0 and 3.
        F::exec(u"insert into jn (id, jn) values ('003', '删除')"_s);
        // A teacher with a quote in the name and no group. It is the fourth grid row, reached at
        // row 4.
        F::exec(u"insert into tn (id, tn, jn, gn) values ('004', 'O''Neil', '', '')"_s);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        FlexGrid* grid = form->MSFlexGrid3;
        QCOMPARE(items(form->List3), (QStringList{u"删除"_s, u"语文组"_s, u"数学组"_s, u"删除"_s}));

        pressItem(form->List3, item);
        dropAt(form->List3, grid, pointOf(grid, row, col));
        QCOMPARE(F::rows(u"select tn, jn from tn order by id"_s), groups);
        // Columns 1 and 2 of each teacher row must show the same name and group as tn after the
        // drop.
        QStringList shown;
        for (int r = 1; r < grid->rows(); ++r)
            shown << grid->text(r, 1) + u'|' + grid->text(r, 2);
        QCOMPARE(shown, groups);
        // QTEST compares the carried group with the data row's draggedAfter.
        QTEST(form->draggedGroup(), "draggedAfter");
        QVERIFY(dialogs.shown().isEmpty());
    }

    void exportsPutTheGridsOnTheClipboard()
    {
        F fixture(F::Listed);
        addSchool();
        ScriptedDialogs dialogs;
        // Exports write to this memory clipboard; cleanup puts the clipboard back to none.
        MemoryClipboard memory;
        setClipboard(&memory);
        Form9* form = showForm<Form9>(formNames::Form9);

        click(form->Command6);
        // Cells are joined by tabs and rows by \r, with no \r after the last row. Teacher 003's
        // empty group ends the text.
        QCOMPARE(memory.text(), u"教师编号\t教师姓名\t教研组\r001\t张三\t语文组\r002\t李四\t数学组\r003\t删除\t"_s);
        form->SSTab1->setTab(1);
        click(form->Command3);
        QCOMPARE(memory.text(), u"班级/科目\t语文\t数学\r初一(1)\t\t李四\r初一(2)\t\t"_s);
        // Each export shows the same message once.
        QCOMPARE(dialogs.texts(), (QStringList{u"请您打开excel2000,然后点击粘贴."_s, u"请您打开excel2000,然后点击粘贴."_s}));
    }

    void helpOpensTheDocumentOfTheProgramFolder()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        QStringList opened;
        bool opens = true;
        // The opener records each path and returns opens, so the test can make the opening fail
        // later.
        setHelpDocumentOpener([&](const QString& path) {
            opened << path;
            return opens;
        });
        Form9* form = showForm<Form9>(formNames::Form9);
        // With no document in the program folder the form shows the missing-file message and calls
        // no opener.
        click(form->Command2);
        QCOMPARE(dialogs.texts(), QStringList{u"找不到帮助文档：程序文件夹中没有“教师分工.doc”。"_s});
        QVERIFY(opened.isEmpty());

        dialogs.clear();
        // Any content will do; the form only needs the file in the program folder under this name.
        const QString document = programFile(u"教师分工.doc"_s);
        QFile file(document);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 help}");
        file.close();
        // Command2 and Command7 open the same document, once each.
        click(form->Command2);
        form->SSTab1->setTab(1);
        click(form->Command7);
        QCOMPARE(opened, (QStringList{document, document}));
        QVERIFY(dialogs.shown().isEmpty());

        // A false return from the opener makes the form show the no-program message.
        opens = false;
        click(form->Command7);
        QCOMPARE(dialogs.texts(), QStringList{u"无法打开帮助文档“教师分工.doc”：电脑上没有能打开它的程序。"_s});
    }

    void menuButtonLeavesTheWindowOpen()
    {
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form9* form = showForm<Form9>(formNames::Form9);
        // Command5 loads Form4, and Form9 stays loaded as the same window.
        click(form->Command5);
        QVERIFY(forms().isLoaded(formNames::Form4));
        QCOMPARE(forms().find(formNames::Form9), form);
        QVERIFY(dialogs.shown().isEmpty());
    }
};

// The moc include is needed because TestForm9 declares Q_OBJECT in this .cpp file.
TEST_RUNNER(TestForm9)
#include "tst_form9.moc"
