/*
 * Exercises the drag-and-drop scheduling of the Form8 workbench: subjects dragged from List3 onto
 * the class grid MSFlexGrid1, lessons moved or swapped between cells of the class grid and the
 * teacher grid MSFlexGrid2, the blue and green mark pictures a drag draws, and double-clicks that
 * jump between class and teacher pages. Each test builds a DragSchool, records every message box
 * through ScriptedDialogs, shows the workbench and picks a tree node before pressing, since the
 * node decides which page and grid a press reaches. The helpers send real mouse presses to a list
 * or grid viewport, which can begin a drag in drags(), and end it with dropOn plus a release to
 * the source. Results are read back from the pn table through F::rows, from cell texts and
 * background colours, and from the recorded messages. Refusals are checked by comparing all three
 * with their state before the drag.
 */
#include "menutestsupport.h"
#include "pagetestsupport.h"
#include "patternweeks.h"
#include "recordingprinter.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include "scheduling/Form8.h"
#include "engine/slotswap.h"
#include "engine/weeks.h"
#include "platform/choice.h"
#include "platform/dragdrop.h"
#include "platform/files.h"
#include "platform/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const QString c1 = u"一班"_s;
// The second class name holds an apostrophe, which the tests show passing unchanged through bound
// SQL parameters, cell texts and the lock message.
const QString c2 = u"1'班"_s;

// Grid positions of the fixture's pages: rows 1 第一节, 2 第二节, 3 课间操
// (public), 4 and 7 separators, 5 第五节, 6 第7'节, 8 晚自习; columns 2 to 4
// 星期一 to 星期三.
enum Row { First = 1, Second = 2, Break = 3, Gap = 4, Fifth = 5, Seventh = 6, Evening = 8 };
// Column 0 holds the half-day labels, column 1 the period names and row 0 the day names, so body
// cells start at row 1, column 2; presses and drops on the labels are tested as no-ops.
enum Col { Mon = 2, Tue = 3, Wed = 4 };

// The school of the page tests with assignments and these lessons instead:
//   一班  星期一 第一节 语文 张三;  星期二 第一节 音乐 李四;  星期二 第二节 数学 李四;
//         星期三 第一节 语文 张三;  星期三 第五节 美术 王五 单周 操场;  星期四 第一节 数学 李四
//   1'班  星期二 第二节 语文 张三;  星期三 晚自习 自习 无教师
class DragSchool : public SchoolFixture {
public:
    // The assignments decide which teacher a dropped subject gets: 美术 on 一班 brings 王五, and 1'班's
    // 数学 brings 张三, which is how the conflict test clashes with 一班's Monday 语文. 一班 has a 音乐 lesson
    // but no 音乐 assignment, which the no-teacher refusal relies on.
    DragSchool()
    {
        SchoolBuilder school;
        // Only pn is cleared; each assignment carries the teacher's id, which shows up as the
        // "001" of node "j001张三" and the "003" of the lock message naming 王五.
        school.clear({u"pn"_s})
            .assignment(c1, u"语文"_s, u"张三"_s, u"001"_s)
            .assignment(c1, u"数学"_s, u"李四"_s, u"002"_s)
            .assignment(c1, u"美术"_s, u"王五"_s, u"003"_s)
            .assignment(c2, u"语文"_s, u"张三"_s, u"001"_s)
            .assignment(c2, u"数学"_s, u"张三"_s, u"001"_s);
        // Every lesson but 美术 uses its class as its place, which the page shows as no place; 美术
        // alone sits in a named place with a fixed odd-week pattern, so its cell reads "美术 单周 操场".
        school.lessons({
            patternLesson(c1, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, c1),
            patternLesson(c1, u"星期二"_s, u"第一节"_s, u"音乐"_s, u"李四"_s, c1),
            patternLesson(c1, u"星期二"_s, u"第二节"_s, u"数学"_s, u"李四"_s, c1),
            patternLesson(c1, u"星期三"_s, u"第一节"_s, u"语文"_s, u"张三"_s, c1),
            patternLesson(c1, u"星期三"_s, u"第五节"_s, u"美术"_s, u"王五"_s, u"操场"_s, u"单周"_s),
            patternLesson(c1, u"星期四"_s, u"第一节"_s, u"数学"_s, u"李四"_s, c1),
            patternLesson(c2, u"星期二"_s, u"第二节"_s, u"语文"_s, u"张三"_s, c2),
            patternLesson(c2, u"星期三"_s, u"晚自习"_s, u"自习"_s, u"无教师"_s, c2),
        });
    }
};

// pn as "class|day|period|subject|teacher|jd|jm|lk|pattern|place key|place shown".
QStringList lessons()
{
    // Ordered by class, day, period, subject and pattern as strings, so two reads of an unchanged
    // table match row for row; day names sort by text, not by weekday.
    return F::rows(u"select cn, an, bn, kn, tn, jd, jm, lk, wkn, rm, rmn from pn order by cn, an, bn, kn, wkn"_s);
}
QStringList lessonsOf(const QString& cls, const QString& day, const QString& period)
{
    // Rows come back as "subject|teacher|jd|jm|lk|pattern", ordered by subject, so 数学 lists before
    // 语文. In the expected rows jd reads "n" for a lesson put into a clash and "y" otherwise, and
    // lk is "y" for a locked lesson.
    return F::rows(u"select kn, tn, jd, jm, lk, wkn from pn where cn = ? and an = ? and bn = ? order by kn, wkn"_s,
                   {cls, day, period});
}

QPoint centreOf(const FlexGrid* grid, int row, int col)
{
    // cellRect is in the grid's own coordinates while mouse events must reach the viewport, so the
    // centre is mapped across; drags().dropOn takes grid coordinates directly.
    return grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
}

// A real press on a grid cell (its MouseDown), and one below the last row.
void pressCell(FlexGrid* grid, int row, int col)
{
    // On a body cell of a shown class or teacher page this begins a drag; on the labels, on the
    // public row, or with no class or teacher chosen it begins none, as the tests check.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centreOf(grid, row, col));
}

// A real press on a subject of the list.
void pressSubject(Form8* form, const QString& subject)
{
    // Exact matching, so a subject whose text only contains the one asked for is never picked.
    const QList<QListWidgetItem*> found = form->List3->findItems(subject, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(subject));
    // When two items share the text, as the delete item and a subject renamed 删除, the later one is
    // pressed; the renamed-subject test relies on this.
    const QRect rect = form->List3->visualItemRect(found.last());
    QTest::mousePress(form->List3->viewport(), Qt::LeftButton, {}, rect.center());
}

// Ends the drag over a cell, as the release of the button does there, and
// lets the source hear its release.
void dropOnCell(QWidget* source, FlexGrid* grid, int row, int col)
{
    // A drop needs a running drag, so a refused press makes the calling test fail here rather than
    // drop nothing.
    QVERIFY(drags().isDragging());
    // Grid coordinates, unlike centreOf; the drop alone does the placing, swapping or moving.
    drags().dropOn(grid, grid->cellRect(row, col).center());
    // The list and both grids are scroll areas whose presses went to their viewports, so the
    // release goes there too; any other source gets it directly. Where the release lands does not
    // matter, so a corner point is used.
    QWidget* part = qobject_cast<QAbstractScrollArea*>(source) ? static_cast<QAbstractScrollArea*>(source)->viewport()
                                                               : source;
    QTest::mouseRelease(part, Qt::LeftButton, {}, QPoint(1, 1));
}

// A double-click as a real pointer gives it: press, release, press, the
// double-click, release.
void doubleClickCell(FlexGrid* grid, int row, int col)
{
    // One point for all five events, so the double-click lands on the cell first pressed.
    const QPoint p = centreOf(grid, row, col);
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
    // The first press of a body cell begins a drag; cancelling it leaves none running when the
    // second press and the double-click arrive.
    drags().cancel();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, p);
}

// Subject drops always target the class grid, the only page where the tests place subjects.
void dragSubject(Form8* form, const QString& subject, int row, int col)
{
    pressSubject(form, subject);
    dropOnCell(form->List3, form->MSFlexGrid1, row, col);
}

// Source and target are the same grid, so the release after the drop goes to that grid's viewport.
void dragCell(FlexGrid* grid, int fromRow, int fromCol, int toRow, int toCol)
{
    pressCell(grid, fromRow, fromCol);
    dropOnCell(grid, grid, toRow, toCol);
}

// A plain tile of one colour, written as a picture of the program folder.
void writeTile(const QString& name, const QColor& colour)
{
    // Eight by eight pixels of one colour; JPG compression may shift the exact colour, so marksOf
    // compares channels instead of exact values.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(colour);
    QVERIFY(tile.save(programFile(name), "JPG"));
}

// The workbench showing the page of a tree node with Check1 ticked and both
// mark pictures in the program folder.
Form8* showMarkingPage(const QString& node)
{
    writeTile(u"blue.jpg"_s, Qt::blue);
    writeTile(u"green.jpg"_s, Qt::green);
    // The pictures exist before the form is shown, and the box is ticked after the node is
    // clicked, so it is ticked when the first press comes.
    Form8* form = showWorkbench();
    clickTreeNode(form, node);
    form->Check1->setChecked(true);
    return form;
}

// The marks of a grid's body cells as "row,col:B" or "row,col:G", told by
// the colour of their pictures.
QStringList marksOf(const FlexGrid* grid)
{
    QStringList marks;
    // Row 0 and columns 0 and 1 are labels, so scanning starts at (1, 2); "5,4:G" is Wednesday's
    // fifth period carrying the green picture.
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 2; c < grid->cols(); ++c) {
            const QPixmap p = grid->cellPicture(r, c);
            if (p.isNull())
                continue;
            // Only the centre pixel is read: more blue than green means the blue tile, anything
            // else counts as green.
            const QColor colour = p.toImage().pixelColor(p.width() / 2, p.height() / 2);
            marks << u"%1,%2:%3"_s.arg(r).arg(c).arg(colour.blue() > colour.green() ? u"B"_s : u"G"_s);
        }
    return marks;
}

// Each body cell's text, with "(red)" appended when its background is 255, the value the conflict
// tests expect for a clashing lesson; comparing these lists before and after a drop catches a
// changed colour as well as a changed text.
QStringList cellTexts(const FlexGrid* grid)
{
    QStringList texts;
    for (int r = 1; r < grid->rows(); ++r)
        for (int c = 2; c < grid->cols(); ++c)
            texts << grid->text(r, c) + (grid->cellBackColor(r, c) == 255 ? u"(red)"_s : u""_s);
    return texts;
}
} // namespace

// Each slot builds its own DragSchool and ScriptedDialogs, so every test starts from the same
// lessons and an empty message record.
class TestForm8Drags : public QObject {
    Q_OBJECT
private slots:
    // Runs once, before the first test slot.
    void initTestCase() { registerAllForms(); }

    // Runs after every test and every data row: a drag left open by a test that presses without
    // dropping, and the forms it showed, would otherwise carry into the next one.
    void cleanup()
    {
        drags().cancel();
        forms().destroyAll();
    }

    // Option3 to Option6 pick every week, odd weeks, even weeks and specific weeks; weeksText only
    // matters for Option6 and is stored trimmed. With place 默认 the place key is the class and the
    // shown place is empty, so odd weeks give the cell "美术 单周 " with a trailing blank, while every
    // week shows the subject alone.
    void droppingASubjectPlacesItWithTheChosenWeeksAndPlace_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("weeksText");
        QTest::addColumn<QString>("place");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("cell");
        QTest::newRow("every week, own room") << u"Option3"_s << u""_s << u"默认"_s
                                              << u"一班|星期一|第二节|美术|王五|y|y||每周|一班|"_s << u"美术"_s;
        QTest::newRow("odd weeks") << u"Option4"_s << u""_s << u"默认"_s
                                   << u"一班|星期一|第二节|美术|王五|y|y||单周|一班|"_s << u"美术 单周 "_s;
        QTest::newRow("even weeks in a place") << u"Option5"_s << u""_s << u"操场"_s
                                               << u"一班|星期一|第二节|美术|王五|y|y||双周|操场|操场"_s
                                               << u"美术 双周 操场"_s;
        QTest::newRow("specific weeks, blanks trimmed")
            << u"Option6"_s << u"  1-6,12,13 "_s << u"默认"_s
            << u"一班|星期一|第二节|美术|王五|y|y||1-6,12,13|一班|"_s << u"美术 1-6,12,13 "_s;
    }
    void droppingASubjectPlacesItWithTheChosenWeeksAndPlace()
    {
        QFETCH(QString, option);
        QFETCH(QString, weeksText);
        QFETCH(QString, place);
        QFETCH(QString, row);
        QFETCH(QString, cell);
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // The pattern button is found by object name and clicked with the mouse, as a user would
        // choose it.
        auto* button = form->findChild<QRadioButton*>(option);
        QTest::mouseClick(button, Qt::LeftButton);
        form->Text5->setText(weeksText);
        // findText gives -1 for a place the combo lacks, leaving no place chosen.
        form->Combo4->setListIndex(form->Combo4->findText(place));
        const QStringList before = lessons();

        dragSubject(form, u"美术"_s, Second, Mon);
        QCOMPARE(dialogs.texts(), QStringList());
        // The new row is appended rather than inserted in query order, so both lists are sorted
        // before comparing.
        QStringList expected = before;
        expected << row;
        expected.sort();
        QStringList after = lessons();
        after.sort();
        QCOMPARE(after, expected);
        QCOMPARE(form->MSFlexGrid1->text(Second, Mon), cell);
        // 0 because 王五 has no other lesson on Monday's second period, so nothing clashes.
        QCOMPARE(form->MSFlexGrid1->cellBackColor(Second, Mon), 0);
        // The dragged subject is forgotten once the drop is handled.
        QCOMPARE(form->draggedSubject, QString());
    }

    void theSubjectListKeepsItsItemWhileTheMouseMovesOverIt()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        pressSubject(form, u"美术"_s);
        // The press makes the pressed item current; moving over other items must not change it.
        const int picked = form->List3->currentRow();
        QCOMPARE(form->List3->list(picked), u"美术"_s);
        // On its way to the page the pointer crosses the items above.
        for (int row = picked; row >= 0; --row)
            QTest::mouseMove(form->List3->viewport(), form->List3->visualItemRect(form->List3->item(row)).center());
        // A point above the viewport, where the pointer leaves the list for the grid.
        QTest::mouseMove(form->List3->viewport(), QPoint(5, -20));
        QCOMPARE(form->List3->currentRow(), picked);
        dropOnCell(form->List3, form->MSFlexGrid1, Second, Mon);
        // The item pressed, not one merely crossed, is what gets placed.
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"美术|王五|y|y||每周"_s});
    }

    void aConflictingPlacementTurnsItsCellRed()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        // On 1'班's page 数学 is taught by 张三, who already has 一班 at Monday's first period.
        clickTreeNode(form, u"b"_s + c2);
        // 张三 teaches 一班 on Monday's first period in another room.
        dragSubject(form, u"数学"_s, First, Mon);
        QCOMPARE(dialogs.texts(), QStringList());
        // The drop is not refused: the lesson is stored with jd "n" and its cell painted 255.
        QCOMPARE(lessonsOf(c2, u"星期一"_s, u"第一节"_s), QStringList{u"数学|张三|n|y||每周"_s});
        QCOMPARE(form->MSFlexGrid1->text(First, Mon), u"数学"_s);
        QCOMPARE(form->MSFlexGrid1->cellBackColor(First, Mon), 255);
        // The lesson it meets keeps its flag.
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第一节"_s), QStringList{u"语文|张三|y|y||每周"_s});
    }

    // Each row carries conditions for several refusals, and only one message comes per drop. The
    // first row has no teacher, bad weeks and no place, yet only the public-period message
    // appears; the third shows the absent teacher is reported before bad weeks.
    void subjectDropRefusalsComeInOrderAndChangeNothing_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("weeksText"); // "" every week, else specific weeks
        QTest::addColumn<int>("placeIndex");
        QTest::addColumn<QStringList>("messages");
        const QStringList publicPeriod{u"公共活动处不可排课"_s};
        QTest::newRow("public activity before all") << u"音乐"_s << int(Break) << int(Mon) << u"x"_s << -1
                                                    << publicPeriod;
        // A separator row is refused with the same message as the public activity.
        QTest::newRow("separator row") << u"美术"_s << int(Gap) << int(Tue) << u""_s << 0 << publicPeriod;
        QTest::newRow("no teacher before bad weeks")
            << u"音乐"_s << int(Second) << int(Mon) << u"x"_s << 0 << QStringList{u"一班  音乐  没有教师任教"_s};
        // A trailing comma in specific weeks is refused.
        QTest::newRow("bad weeks") << u"美术"_s << int(Second) << int(Mon) << u"1,"_s << 0
                                   << QStringList{u"特定周次的任课时间最后不要加逗号。"_s};
        // 语文 every week onto 一班's 数学 every week at Tuesday's second period: overlapping patterns
        // in one cell are refused rather than replaced.
        QTest::newRow("weeks overlap the cell")
            << u"语文"_s << int(Second) << int(Tue) << u""_s << 0
            << QStringList{u"语文 每周和数学 每周开课时间冲突，如替换先删除。"_s};
        QTest::newRow("no place chosen") << u"美术"_s << int(Second) << int(Mon) << u""_s << -1
                                         << QStringList{u"选择地点"_s};
    }
    void subjectDropRefusalsComeInOrderAndChangeNothing()
    {
        QFETCH(QString, subject);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, weeksText);
        QFETCH(int, placeIndex);
        QFETCH(QStringList, messages);
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // An empty text means the default every-week choice; otherwise specific weeks are chosen
        // and typed in.
        if (!weeksText.isEmpty()) {
            QTest::mouseClick(form->Option6, Qt::LeftButton);
            form->Text5->setText(weeksText);
        }
        // Index 0 is 默认, as the combo test shows; -1 chooses nothing.
        form->Combo4->setListIndex(placeIndex);
        const QStringList before = lessons();
        const QStringList cells = cellTexts(form->MSFlexGrid1);

        dragSubject(form, subject, row, col);
        QCOMPARE(dialogs.texts(), messages);
        QCOMPARE(lessons(), before);
        // Neither the table nor any cell text or colour changed.
        QCOMPARE(cellTexts(form->MSFlexGrid1), cells);
    }

    void aSubjectDragNeedsAClassPage_data()
    {
        QTest::addColumn<QString>("node");
        QTest::newRow("no class chosen") << u"b"_s;
        QTest::newRow("teacher page") << u"j001张三"_s;
    }
    // The press alone already refuses and starts no drag: the tree root "b" shows no class, and a
    // teacher node shows a teacher page.
    void aSubjectDragNeedsAClassPage()
    {
        QFETCH(QString, node);
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, node);
        pressSubject(form, u"语文"_s);
        QCOMPARE(dialogs.texts(), QStringList{u"选择班级"_s});
        QVERIFY(!drags().isDragging());
    }

    void specificWeeksAreReadFromTheBoxAtEveryDrop()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // Clicked while the box holds a word of a fixed pattern: the box is
        // still what the drops read.
        form->Text5->setText(u"每周"_s);
        QTest::mouseClick(form->Option6, Qt::LeftButton);
        form->Text5->setText(u"1-6,12,13"_s);
        dragSubject(form, u"美术"_s, Second, Mon);
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"美术|王五|y|y||1-6,12,13"_s});

        // An empty box is refused at the drop with its own message and nothing placed.
        form->Text5->setText(u""_s);
        dragSubject(form, u"美术"_s, Seventh, Mon);
        QCOMPARE(dialogs.texts(), QStringList{u"没有设置特定周次的任课时间"_s});
        // After the refusal, the next text is read again.
        form->Text5->setText(u"20-22"_s);
        dragSubject(form, u"美术"_s, Seventh, Mon);
        // Still the one message: the second drop reads "20-22" and succeeds.
        QCOMPARE(dialogs.texts(), QStringList{u"没有设置特定周次的任课时间"_s});
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第7'节"_s), QStringList{u"美术|王五|y|y||20-22"_s});
        // weekPattern keeps the pattern last read from the box.
        QCOMPARE(form->weekPattern, u"20-22"_s);
    }

    void deleteAsASubjectEmptiesTheCellLocksAndAll()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        // Locked and flagged as clashing, so the cell starts red; the delete item still removes
        // it.
        F::exec(u"update pn set lk = 'y', jd = 'n' where cn = ? and kn = '音乐'"_s, {c1});
        clickTreeNode(form, u"b"_s + c1);
        QCOMPARE(form->MSFlexGrid1->cellBackColor(First, Tue), 255);
        const QStringList before = lessons();

        // The delete item is remembered at the press, before any drop.
        pressSubject(form, u"删除"_s);
        QCOMPARE(form->draggedSubject, u"删除"_s);
        dropOnCell(form->List3, form->MSFlexGrid1, First, Tue);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(lessonsOf(c1, u"星期二"_s, u"第一节"_s), QStringList());
        // Exactly one row removed, the Tuesday 音乐 lesson.
        QCOMPARE(lessons().size(), before.size() - 1);
        QCOMPARE(form->MSFlexGrid1->text(First, Tue), QString());
        // The clash colour goes away with the lesson.
        QCOMPARE(form->MSFlexGrid1->cellBackColor(First, Tue), 0);
        QCOMPARE(form->draggedSubject, QString());

        // On an empty cell it deletes nothing.
        dragSubject(form, u"删除"_s, Second, Mon);
        QCOMPARE(lessons().size(), before.size() - 1);
        QCOMPARE(form->MSFlexGrid1->text(Second, Mon), QString());
    }

    void aSubjectNamedLikeTheDeleteItemIsPlaced()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        // 美术 is renamed to 删除 in both tables that hold it, so the list offers a subject with the
        // delete item's text.
        F::exec(u"update kn set kn = '删除' where kn = '美术'"_s);
        F::exec(u"update fn set kn = '删除' where kn = '美术'"_s);
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // pressSubject takes the later of the two 删除 items; the result shows it was placed as 王五's
        // lesson, not taken as a deletion.
        dragSubject(form, u"删除"_s, Second, Mon);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"删除|王五|y|y||每周"_s});
    }

    void swappingTwoCellsExchangesAllTheirLessons()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // 语文 of 张三 goes to Tuesday's second period, where 张三 teaches 1'班 in its room.
        dragCell(form->MSFlexGrid1, First, Mon, Second, Tue);
        QCOMPARE(dialogs.texts(), QStringList());
        // The moved 语文 clashes with 张三's 1'班 lesson there, so it takes jd "n" and a red cell; 李四's
        // 数学 lands free on Monday and stays "y".
        QCOMPARE(lessonsOf(c1, u"星期二"_s, u"第二节"_s), QStringList{u"语文|张三|n|y||每周"_s});
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第一节"_s), QStringList{u"数学|李四|y|y||每周"_s});
        // The other class's lesson keeps its stale clear flag.
        QCOMPARE(lessonsOf(c2, u"星期二"_s, u"第二节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(form->MSFlexGrid1->text(Second, Tue), u"语文"_s);
        QCOMPARE(form->MSFlexGrid1->cellBackColor(Second, Tue), 255);
        QCOMPARE(form->MSFlexGrid1->text(First, Mon), u"数学"_s);
        QCOMPARE(form->MSFlexGrid1->cellBackColor(First, Mon), 0);

        // Back again: the moved lesson's flag clears.
        dragCell(form->MSFlexGrid1, Second, Tue, First, Mon);
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第一节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(form->MSFlexGrid1->cellBackColor(First, Mon), 0);

        // Onto an empty cell: a move, both cells rewritten.
        dragCell(form->MSFlexGrid1, Fifth, Wed, Seventh, Tue);
        QCOMPARE(lessonsOf(c1, u"星期三"_s, u"第五节"_s), QStringList());
        // A move keeps pattern and place: 单周 stays and the new cell shows 操场.
        QCOMPARE(lessonsOf(c1, u"星期二"_s, u"第7'节"_s), QStringList{u"美术|王五|y|y||单周"_s});
        QCOMPARE(form->MSFlexGrid1->text(Fifth, Wed), QString());
        QCOMPARE(form->MSFlexGrid1->text(Seventh, Tue), u"美术 单周 操场"_s);
        QCOMPARE(dialogs.texts(), QStringList());
    }

    // Rows with messages show which refusal speaks; rows with none are ignored silently. "same
    // text" moves 语文 onto the other 语文 cell, which changes nothing. A lock blocks the drop whether
    // it sits at the source or at the target, even when the source cell is empty.
    void cellDropsThatChangeNothing_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("fromCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<QString>("lockedSubject");
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        const QStringList locked{u"锁定！"_s};
        QTest::newRow("onto itself") << int(First) << int(Mon) << int(First) << int(Mon) << u""_s << none;
        QTest::newRow("same text") << int(First) << int(Mon) << int(First) << int(Wed) << u""_s << none;
        QTest::newRow("empty onto empty") << int(Second) << int(Mon) << int(Seventh) << int(Tue) << u""_s << none;
        QTest::newRow("locked in the source") << int(First) << int(Mon) << int(Second) << int(Tue) << u"语文"_s
                                              << locked;
        QTest::newRow("locked in the target") << int(Seventh) << int(Mon) << int(First) << int(Tue) << u"音乐"_s
                                              << locked;
        QTest::newRow("onto the public activity")
            << int(First) << int(Mon) << int(Break) << int(Wed) << u""_s << QStringList{u"公共活动处不可排课"_s};
        QTest::newRow("onto a separator")
            << int(First) << int(Tue) << int(Gap) << int(Mon) << u""_s << QStringList{u"公共活动处不可排课"_s};
        // Column 1 and row 0 are labels: a drop there is ignored without a message.
        QTest::newRow("onto the period names") << int(First) << int(Mon) << int(Second) << 1 << u""_s << none;
        QTest::newRow("onto the day names") << int(First) << int(Mon) << 0 << int(Tue) << u""_s << none;
    }
    void cellDropsThatChangeNothing()
    {
        QFETCH(int, fromRow);
        QFETCH(int, fromCol);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(QString, lockedSubject);
        QFETCH(QStringList, messages);
        DragSchool school;
        ScriptedDialogs dialogs;
        // Every lesson of the subject is locked, so 语文 is locked on both Monday and Wednesday.
        F::exec(u"update pn set lk = 'y' where cn = ? and kn = ?"_s, {c1, lockedSubject});
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        const QStringList before = lessons();
        const QStringList cells = cellTexts(form->MSFlexGrid1);
        dragCell(form->MSFlexGrid1, fromRow, fromCol, toRow, toCol);
        QCOMPARE(dialogs.texts(), messages);
        // Neither table nor grid changed, colours included.
        QCOMPARE(lessons(), before);
        QCOMPARE(cellTexts(form->MSFlexGrid1), cells);
    }

    // Column 0 holds the half-day labels, column 1 the period names, row 0 the day names.
    void pressesOutsideTheBodyCellsBeginNoDrag_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::newRow("day names") << 0 << int(Tue);
        QTest::newRow("period names") << int(First) << 1;
        QTest::newRow("half-day labels") << int(First) << 0;
    }
    void pressesOutsideTheBodyCellsBeginNoDrag()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        // Even with no class chosen, such a press says nothing.
        clickTreeNode(form, u"b"_s);
        pressCell(form->MSFlexGrid1, row, col);
        QVERIFY(!drags().isDragging());
        // The same label cells on a teacher page begin no drag either.
        clickTreeNode(form, u"j001张三"_s);
        pressCell(form->MSFlexGrid2, row, col);
        QVERIFY(!drags().isDragging());
        // Below the last row there is no cell either.
        const QRect last = form->MSFlexGrid2->cellRect(form->MSFlexGrid2->rows() - 1, Mon);
        QTest::mousePress(form->MSFlexGrid2->viewport(), Qt::LeftButton, {},
                          form->MSFlexGrid2->viewport()->mapFrom(form->MSFlexGrid2, last.center() + QPoint(0, last.height())));
        QVERIFY(!drags().isDragging());
        QCOMPARE(dialogs.texts(), QStringList());
    }

    void cellPressesAndDropsWithoutAClassOrTeacher()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s);
        pressCell(form->MSFlexGrid1, First, Mon);
        QVERIFY(!drags().isDragging());
        // Begins a list drag directly, since pressing a subject without a class would be refused
        // before any drag began; the drop is then refused with the same message.
        drags().begin(form->List3);
        drags().dropOn(form->MSFlexGrid1, form->MSFlexGrid1->cellRect(First, Mon).center());
        clickTreeNode(form, u"j"_s);
        pressCell(form->MSFlexGrid2, First, Mon);
        // Three refusals in order: the class-page press, the class-page drop, and the teacher-page
        // press with only the teacher root chosen.
        QCOMPARE(dialogs.texts(), (QStringList{u"选择班级"_s, u"选择班级"_s, u"选择教师"_s}));
        QVERIFY(!drags().isDragging());
    }

    void movingATeachersLessonSwapsItsClassesSlots()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        FlexGrid* grid = form->MSFlexGrid2;
        // 一班's 美术 of Wednesday's fifth period goes to Monday's first in exchange.
        dragCell(grid, First, Mon, Fifth, Wed);
        QCOMPARE(dialogs.texts(), QStringList());
        // The exchange stays within 一班: its 语文 takes Wednesday's fifth period and 王五's 美术 takes
        // Monday's first, keeping its odd-week pattern.
        QCOMPARE(lessonsOf(c1, u"星期三"_s, u"第五节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第一节"_s), QStringList{u"美术|王五|y|y||单周"_s});
        const QStringList shown = cellTexts(grid);
        // Rebuilding the page from the table must show what the in-place update drew.
        form->buildTeacherTimetablePage();
        QCOMPARE(shown, cellTexts(grid));
        // 张三 has left Monday's first period, so his page shows it empty.
        QCOMPARE(grid->text(First, Mon), QString());
        QVERIFY(!grid->text(Fifth, Wed).isEmpty());

    }

    void teacherMovesReflagOnlyTheMovedLessons()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        // 李四 teaches 1'班 on Wednesday's first period; 张三's Monday lesson carries a stale conflict.
        SchoolBuilder().lesson(patternLesson(c2, u"星期三"_s, u"第一节"_s, u"数学"_s, u"李四"_s, c2));
        // A jd "n" on 一班's Monday lesson with no real clash, shown red on 张三's page.
        F::exec(u"update pn set jd = 'n' where cn = ? and an = '星期一' and bn = '第一节'"_s, {c1});
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        FlexGrid* grid = form->MSFlexGrid2;
        QCOMPARE(grid->cellBackColor(First, Mon), 255);

        // 张三's Wednesday lesson to Tuesday's first period: 一班's 音乐 of 李四
        // comes to Wednesday and meets 李四's lesson of 1'班 there.
        dragCell(grid, First, Wed, First, Tue);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(lessonsOf(c1, u"星期二"_s, u"第一节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        // 音乐 now meets 李四's 1'班 lesson and is flagged, while that 1'班 lesson keeps "y": only the
        // moved lessons are reflagged.
        QCOMPARE(lessonsOf(c1, u"星期三"_s, u"第一节"_s), QStringList{u"音乐|李四|n|y||每周"_s});
        QCOMPARE(lessonsOf(c2, u"星期三"_s, u"第一节"_s), QStringList{u"数学|李四|y|y||每周"_s});
        QCOMPARE(grid->text(First, Wed), QString());

        // Moved away, the stale conflict clears and the cell is plain.
        dragCell(grid, First, Mon, Seventh, Mon);
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第7'节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(grid->text(First, Mon), QString());
        QCOMPARE(grid->cellBackColor(First, Mon), 0);
        QCOMPARE(grid->cellBackColor(Seventh, Mon), 0);
        const QStringList shown = cellTexts(grid);
        // A rebuild from the table agrees with the cells rewritten by the moves.
        form->buildTeacherTimetablePage();
        QCOMPARE(cellTexts(grid), shown);
    }

    void aTeacherMoveCarriesEveryClassOfTheLesson()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        // 张三 teaches both classes together in 琴房, odd and even weeks of 一班 apart.
        F::exec(u"update rm set bs = '3' where rm = '琴房'"_s);
        // Monday's first-period lessons are cleared so only the three joint lessons below sit
        // there.
        F::exec(u"delete from pn where an = '星期一' and bn = '第一节'"_s);
        SchoolBuilder().lessons({
            patternLesson(c1, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, u"琴房"_s, u"单周"_s),
            patternLesson(c1, u"星期一"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"琴房"_s, u"双周"_s),
            patternLesson(c2, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, u"琴房"_s),
        });
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        FlexGrid* grid = form->MSFlexGrid2;
        // One drag on 张三's page moves all three rows, each keeping its pattern.
        dragCell(grid, First, Mon, Second, Mon);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s),
                 (QStringList{u"数学|张三|y|y||双周"_s, u"语文|张三|y|y||单周"_s}));
        QCOMPARE(lessonsOf(c2, u"星期一"_s, u"第二节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第一节"_s), QStringList());
        QCOMPARE(lessonsOf(c2, u"星期一"_s, u"第一节"_s), QStringList());

        // A lock of 1'班 at the target stops the whole move, 一班's lessons too.
        F::exec(u"update pn set lk = 'y' where cn = ? and kn = '自习'"_s, {c2});
        const QStringList before = lessons();
        dragCell(grid, Second, Mon, Evening, Wed);
        // The refusal names the locked class and that lesson's teacher with its id, and none of
        // 一班's rows move either.
        QCOMPARE(dialogs.texts(), QStringList{u"1'班 000无教师 锁定！将该班级或该教师解锁后再调动"_s});
        QCOMPARE(lessons(), before);
    }

    // An empty source onto a lesson and a lesson onto another lesson are both refused, so a lesson
    // goes only to a free cell. In "onto a lesson, locked too" 张三's Monday is locked as well, yet
    // only the free-cell message comes, so the occupied target is checked before the lock.
    void teacherDropRefusalsComeInOrderAndChangeNothing_data()
    {
        QTest::addColumn<int>("fromRow");
        QTest::addColumn<int>("fromCol");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toCol");
        QTest::addColumn<QString>("lock"); // "teacher", "target class" or ""
        QTest::addColumn<QStringList>("messages");
        const QStringList none;
        QTest::newRow("empty onto empty") << int(Second) << int(Mon) << int(Seventh) << int(Mon) << u""_s << none;
        QTest::newRow("onto itself") << int(First) << int(Mon) << int(First) << int(Mon) << u""_s << none;
        QTest::newRow("empty onto a lesson") << int(Second) << int(Mon) << int(First) << int(Mon) << u""_s
                                             << QStringList{u"选择教师后向空白处调"_s};
        QTest::newRow("onto a lesson, locked too") << int(First) << int(Mon) << int(Second) << int(Tue)
                                                   << u"teacher"_s << QStringList{u"只能向空白处调"_s};
        QTest::newRow("the teacher's lesson is locked") << int(First) << int(Mon) << int(Seventh) << int(Tue)
                                                        << u"teacher"_s << QStringList{u"张三锁定！"_s};
        // 一班's 美术 at Wednesday's fifth period is locked; the move would put 一班's 语文 there in
        // exchange.
        QTest::newRow("the class is locked at the target")
            << int(First) << int(Mon) << int(Fifth) << int(Wed) << u"target class"_s
            << QStringList{u"一班 003王五 锁定！将该班级或该教师解锁后再调动"_s};
        QTest::newRow("onto the public activity") << int(First) << int(Mon) << int(Break) << int(Tue) << u""_s
                                                  << QStringList{u"公共活动处不可排课"_s};
        QTest::newRow("onto a separator")
            << int(First) << int(Mon) << int(Gap) << int(Tue) << u""_s << QStringList{u"公共活动处不可排课"_s};
        QTest::newRow("onto the day names") << int(First) << int(Mon) << 0 << int(Tue) << u""_s << none;
    }
    void teacherDropRefusalsComeInOrderAndChangeNothing()
    {
        QFETCH(int, fromRow);
        QFETCH(int, fromCol);
        QFETCH(int, toRow);
        QFETCH(int, toCol);
        QFETCH(QString, lock);
        QFETCH(QStringList, messages);
        DragSchool school;
        ScriptedDialogs dialogs;
        if (lock == u"teacher"_s)
            F::exec(u"update pn set lk = 'y' where tn = '张三' and an = '星期一'"_s);
        if (lock == u"target class"_s)
            F::exec(u"update pn set lk = 'y' where cn = ? and kn = '美术'"_s, {c1});
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        const QStringList before = lessons();
        const QStringList cells = cellTexts(form->MSFlexGrid2);
        dragCell(form->MSFlexGrid2, fromRow, fromCol, toRow, toCol);
        QCOMPARE(dialogs.texts(), messages);
        QCOMPARE(lessons(), before);
        QCOMPARE(cellTexts(form->MSFlexGrid2), cells);
    }

    // From Monday's first 语文 the two 语文 cells get blue, and green goes to 一班's lessons at
    // Tuesday's first and Wednesday's fifth periods. Unticked, only the blue ones are drawn.
    void aClassDragMarksSameCellsBlueAndFreeExchangesGreen_data()
    {
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QStringList>("marks");
        const QString mon1 = u"1,2:B"_s, tue1 = u"1,3:G"_s, wed1 = u"1,4:B"_s, wed5 = u"5,4:G"_s;
        // Tuesday's second period would bring 张三 to 1'班's room: no mark.
        QTest::newRow("ticked") << true << QStringList{mon1, tue1, wed1, wed5};
        QTest::newRow("unticked: blue only") << false << QStringList{mon1, wed1};
    }
    void aClassDragMarksSameCellsBlueAndFreeExchangesGreen()
    {
        QFETCH(bool, ticked);
        QFETCH(QStringList, marks);
        DragSchool school;
        ScriptedDialogs dialogs;
        writeTile(u"blue.jpg"_s, Qt::blue);
        writeTile(u"green.jpg"_s, Qt::green);
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        form->Check1->setChecked(ticked);
        // The press alone draws the marks, before any drop.
        pressCell(form->MSFlexGrid1, First, Mon);
        QVERIFY(drags().isDragging());
        QCOMPARE(marksOf(form->MSFlexGrid1), marks);
        // Dropped on its own cell: nothing moves, the marks stay.
        dropOnCell(form->MSFlexGrid1, form->MSFlexGrid1, First, Mon);
        QCOMPARE(marksOf(form->MSFlexGrid1), marks);

        // The next drag draws its own marks; cancelled, it leaves them.
        pressCell(form->MSFlexGrid1, First, Tue);
        const QStringList tuesday = marksOf(form->MSFlexGrid1);
        QVERIFY(tuesday.contains(u"1,3:B"_s));
        QVERIFY(tuesday != marks);
        // Cancelling the drag does not clear what it drew.
        drags().cancel();
        QCOMPARE(marksOf(form->MSFlexGrid1), tuesday);
        QCOMPARE(dialogs.texts(), QStringList());
    }

    void aTeacherDragMarksFreeCellsWithoutLocksGreen()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        writeTile(u"blue.jpg"_s, Qt::blue);
        writeTile(u"green.jpg"_s, Qt::green);
        // Locks 一班's 美术 at Wednesday's fifth period, which keeps that free cell from turning
        // green.
        F::exec(u"update pn set lk = 'y' where cn = ? and kn = '美术'"_s, {c1});
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        form->Check1->setChecked(true);
        pressCell(form->MSFlexGrid2, First, Mon);
        // Blue on 张三's two 语文 cells, Monday's and Wednesday's first periods.
        QStringList expected{u"1,2:B"_s, u"1,4:B"_s};
        // Every empty cell of a lesson period, but where 一班 has its locked 美术.
        for (int col : {Mon, Tue, Wed})
            for (int row : {First, Second, Fifth, Seventh, Evening}) {
                // Cells where 张三 already teaches: Monday and Wednesday first, Tuesday second. Of
                // the 15 lesson-period cells, 3 are taken and 1 is locked, leaving 11 green beside
                // the 2 blue.
                const bool taken = (row == First && col != Tue) || (row == Second && col == Tue);
                if (!taken && !(row == Fifth && col == Wed))
                    expected << u"%1,%2:G"_s.arg(row).arg(col);
            }
        expected.sort();
        QStringList marks = marksOf(form->MSFlexGrid2);
        marks.sort();
        QCOMPARE(marks, expected);
        // Dropped on its own cell: the marks stay.
        dropOnCell(form->MSFlexGrid2, form->MSFlexGrid2, First, Mon);
        marks = marksOf(form->MSFlexGrid2);
        marks.sort();
        QCOMPARE(marks, expected);
        QCOMPARE(dialogs.texts(), QStringList());
    }

    void missingMarkPicturesLeaveTheCellsPlain()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        // Both pictures are removed and only the green one is written back, so the cells due for
        // blue stay plain.
        QFile::remove(programFile(u"blue.jpg"_s));
        QFile::remove(programFile(u"green.jpg"_s));
        writeTile(u"green.jpg"_s, Qt::green);
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        form->Check1->setChecked(true);
        pressCell(form->MSFlexGrid1, First, Mon);
        QCOMPARE(marksOf(form->MSFlexGrid1), (QStringList{u"1,3:G"_s, u"5,4:G"_s}));
        // Monday's second period is empty on the class page, so 语文 moves there.
        dropOnCell(form->MSFlexGrid1, form->MSFlexGrid1, Second, Mon);
        QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"语文|张三|y|y||每周"_s});
        QCOMPARE(dialogs.texts(), QStringList());
    }

    void untickingTheBoxRemovesTheClassMarks()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        writeTile(u"blue.jpg"_s, Qt::blue);
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        // Draws a blue mark by hand, as a drag would have.
        form->MSFlexGrid1->setCellPicture(First, Mon, QPixmap(programFile(u"blue.jpg"_s)));
        // Ticked in code, so the real click below unticks it.
        form->Check1->setChecked(true);
        QTest::mouseClick(form->Check1, Qt::LeftButton);
        QVERIFY(!form->Check1->isChecked());
        QCOMPARE(marksOf(form->MSFlexGrid1), QStringList());
    }

    // Drops, outside drops, refused presses, placements, scrolling and locking leave the class
    // marks; a new drag replaces them; unticking, printing, showing a class again and a page setup
    // change clear them.
    void classMarksLastUntilTheGridIsRedrawn_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QStringList>("marks");
        QTest::addColumn<QStringList>("messages");
        // The marks of a drag from Monday's first period with the box ticked.
        const QStringList drawn{u"1,2:B"_s, u"1,3:G"_s, u"1,4:B"_s, u"5,4:G"_s};
        const QStringList none;
        QTest::newRow("dropped on its own cell") << u"drop on itself"_s << drawn << none;
        QTest::newRow("dropped on a cell of the same text") << u"drop on same text"_s << drawn << none;
        QTest::newRow("a swap") << u"swap"_s << drawn << none;
        QTest::newRow("dropped outside the grids") << u"drop outside"_s << drawn << none;
        QTest::newRow("a refused press") << u"press public activity"_s << drawn
                                         << QStringList{u"公共活动处不可排课"_s};
        QTest::newRow("a subject placed") << u"place subject"_s << drawn << none;
        QTest::newRow("the page scrolled") << u"scroll"_s << drawn << none;
        QTest::newRow("the class locked") << u"lock"_s << drawn << QStringList{u"一班 锁定成功！"_s};
        // From an empty cell every occupied cell is a free exchange.
        QTest::newRow("the next drag start")
            << u"press empty cell"_s << QStringList{u"1,2:G"_s, u"1,3:G"_s, u"1,4:G"_s, u"2,3:G"_s, u"5,4:G"_s}
            << none;
        QTest::newRow("the box unticked") << u"untick"_s << none << none;
        // Printing asks for confirmation, which the test answers with yes.
        QTest::newRow("printing") << u"print"_s << none << QStringList{u"确认打印吗？"_s};
        QTest::newRow("another class shown") << u"other class"_s << none << none;
        QTest::newRow("the class shown again") << u"same class"_s << none << none;
        QTest::newRow("a page setup change") << u"page setup"_s << none << none;
    }
    void classMarksLastUntilTheGridIsRedrawn()
    {
        QFETCH(QString, event);
        QFETCH(QStringList, marks);
        QFETCH(QStringList, messages);
        DragSchool school;
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        // Class page of 一班 with the box ticked and both pictures written.
        Form8* form = showMarkingPage(u"b"_s + c1);
        FlexGrid* grid = form->MSFlexGrid1;
        pressCell(grid, First, Mon);
        QCOMPARE(marksOf(grid), (QStringList{u"1,2:B"_s, u"1,3:G"_s, u"1,4:B"_s, u"5,4:G"_s}));

        if (event == u"drop on itself"_s) {
            dropOnCell(grid, grid, First, Mon);
        } else if (event == u"drop on same text"_s) {
            dropOnCell(grid, grid, First, Wed);
        } else if (event == u"swap"_s) {
            // The cells are rewritten, the page is not built anew.
            dropOnCell(grid, grid, First, Tue);
            QCOMPARE(lessonsOf(c1, u"星期二"_s, u"第一节"_s), QStringList{u"语文|张三|y|y||每周"_s});
            QCOMPARE(grid->text(First, Mon), u"音乐"_s);
        } else if (event == u"drop outside"_s) {
            // A drop on the tree ends the drag outside any grid; the release then goes to the grid
            // that began it.
            drags().dropOn(form->TreeView1, QPoint(2, 2));
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, QPoint(1, 1));
            QVERIFY(!drags().isDragging());
        } else {
            // Every other event comes after the drag ended on its own cell, which changes nothing.
            dropOnCell(grid, grid, First, Mon);
            if (event == u"press public activity"_s) {
                pressCell(grid, Break, Mon);
                QVERIFY(!drags().isDragging());
            } else if (event == u"place subject"_s) {
                dragSubject(form, u"美术"_s, Second, Mon);
                QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"美术|王五|y|y||每周"_s});
            } else if (event == u"scroll"_s) {
                QVERIFY(form->VScroll1->isVisible());
                // Scrolls the page to its end without redrawing the grid.
                form->VScroll1->setValue(form->VScroll1->maximum());
            } else if (event == u"lock"_s) {
                click(form->Command4);
            } else if (event == u"press empty cell"_s) {
                pressCell(grid, Seventh, Mon);
                QVERIFY(drags().isDragging());
            } else if (event == u"untick"_s) {
                click(form->Check1);
                QVERIFY(!form->Check1->isChecked());
            } else if (event == u"print"_s) {
                dialogs.answer(true);
                click(form->Command17);
            } else if (event == u"other class"_s) {
                clickTreeNode(form, u"b"_s + c2);
            } else if (event == u"same class"_s) {
                clickTreeNode(form, u"b"_s + c1);
            } else if (event == u"page setup"_s) {
                // Opens page setup from the workbench and confirms it with the setup form's
                // Command17.
                Form15* setup = openPageSetup(form);
                QVERIFY(setup);
                click(setup->Command17);
            } else {
                QFAIL(qPrintable(event));
            }
        }
        QCOMPARE(marksOf(grid), marks);
        QCOMPARE(dialogs.texts(), messages);
    }

    void teacherMarksLastUntilTheGridIsRedrawn_data()
    {
        QTest::addColumn<QString>("event");
        QTest::addColumn<QString>("marks"); // "drawn", "free cells" or "none"
        QTest::newRow("dropped on its own cell") << u"drop on itself"_s << u"drawn"_s;
        QTest::newRow("a move") << u"move"_s << u"drawn"_s;
        // Unticking removes the class grid's marks only.
        QTest::newRow("the box unticked") << u"untick"_s << u"drawn"_s;
        QTest::newRow("the next drag start") << u"press empty cell"_s << u"free cells"_s;
        QTest::newRow("printing") << u"print"_s << u"none"_s;
        QTest::newRow("another teacher shown") << u"other teacher"_s << u"none"_s;
    }
    void teacherMarksLastUntilTheGridIsRedrawn()
    {
        QFETCH(QString, event);
        QFETCH(QString, marks);
        DragSchool school;
        ScriptedDialogs dialogs;
        RecordingPrinter printer;
        Form8* form = showMarkingPage(u"j001张三"_s);
        FlexGrid* grid = form->MSFlexGrid2;
        // 张三's lessons: Monday's and Wednesday's first periods, Tuesday's second.
        QStringList freeCells;
        for (int col : {Mon, Tue, Wed})
            for (int row : {First, Second, Fifth, Seventh, Evening})
                if (!((row == First && col != Tue) || (row == Second && col == Tue)))
                    freeCells << u"%1,%2:G"_s.arg(row).arg(col);
        freeCells.sort();
        // The press on Monday's first period adds blue on both 语文 cells.
        QStringList drawn = freeCells + QStringList{u"1,2:B"_s, u"1,4:B"_s};
        drawn.sort();
        // Marks are sorted, since the expected lists are built column by column.
        const auto sortedMarks = [grid] {
            QStringList m = marksOf(grid);
            m.sort();
            return m;
        };
        pressCell(grid, First, Mon);
        QCOMPARE(sortedMarks(), drawn);

        if (event == u"drop on itself"_s) {
            dropOnCell(grid, grid, First, Mon);
        } else if (event == u"move"_s) {
            // A move to a free cell rewrites the two cells, and the marks already drawn stay.
            dropOnCell(grid, grid, Second, Mon);
            QCOMPARE(lessonsOf(c1, u"星期一"_s, u"第二节"_s), QStringList{u"语文|张三|y|y||每周"_s});
            QCOMPARE(grid->text(First, Mon), QString());
        } else {
            dropOnCell(grid, grid, First, Mon);
            if (event == u"untick"_s) {
                click(form->Check1);
                QVERIFY(!form->Check1->isChecked());
            } else if (event == u"press empty cell"_s) {
                // A press on an empty teacher cell marks only the free cells, itself included,
                // with no blue.
                pressCell(grid, Second, Mon);
                QVERIFY(drags().isDragging());
            } else if (event == u"print"_s) {
                dialogs.answer(true);
                click(form->Command17);
                // Checked and cleared here so the final check of no messages holds for every row.
                QCOMPARE(dialogs.texts(), QStringList{u"确认打印吗？"_s});
                dialogs.clear();
            } else if (event == u"other teacher"_s) {
                clickTreeNode(form, u"j002李四"_s);
            } else {
                QFAIL(qPrintable(event));
            }
        }
        // Chooses among the full drawing, the free cells alone, or no marks, as the row's word
        // says.
        const QStringList expected = marks == u"drawn"_s ? drawn : marks == u"free cells"_s ? freeCells : QStringList();
        QCOMPARE(sortedMarks(), expected);
        QCOMPARE(dialogs.texts(), QStringList());
    }

    // Double-clicking a class cell opens the page of that cell's teacher; an empty cell, the
    // public row and a lesson without a teacher leave the class page shown.
    void doubleClickOnAClassCellOpensItsTeachersPage_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("teacher"); // "" when nothing happens
        QTest::addColumn<QStringList>("messages");
        QTest::newRow("a lesson") << int(Second) << int(Tue) << u"李四"_s << QStringList();
        // The added 语文 of 张三 at Wednesday's fifth period shares the cell with 王五's 美术, and 张三's
        // page is the one opened.
        QTest::newRow("the conflicting lesson first") << int(Fifth) << int(Wed) << u"张三"_s << QStringList();
        QTest::newRow("an empty cell") << int(Second) << int(Mon) << u""_s << QStringList();
        QTest::newRow("the public activity") << int(Break) << int(Mon) << u""_s
                                             << QStringList{u"公共活动处不可排课"_s};
        QTest::newRow("no teacher") << int(Evening) << int(Wed) << u""_s << QStringList();
        // The teacher pages' period list set below leaves out 第7'节; 王五's page still opens, with a
        // message.
        QTest::newRow("slot the teacher page leaves out") << int(Seventh) << int(Wed) << u"王五"_s
                                                          << QStringList{u"页面设置中选择该节次"_s};
    }
    void doubleClickOnAClassCellOpensItsTeachersPage()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, teacher);
        QFETCH(QStringList, messages);
        DragSchool school;
        ScriptedDialogs dialogs;
        SchoolBuilder().lessons({
            patternLesson(c1, u"星期三"_s, u"第五节"_s, u"语文"_s, u"张三"_s, c1, u"双周"_s, u""_s, u"n"_s),
            patternLesson(c1, u"星期三"_s, u"晚自习"_s, u"自习"_s, u"无教师"_s, c1),
            patternLesson(c1, u"星期三"_s, u"第7'节"_s, u"美术"_s, u"王五"_s, c1),
        });
        // Sets the period rows of teacher pages, which lack 第7'节.
        F::exec(u"update pp set rowname = ? where jb = 'j'"_s, {u"'第一节','第二节','课间操','第五节','晚自习'"_s});
        Form8* form = showWorkbench();
        clickTreeNode(form, u"b"_s + c1);
        doubleClickCell(form->MSFlexGrid1, row, col);
        QCOMPARE(dialogs.texts(), messages);
        // Nothing opened: the class page stays and no teacher is current.
        if (teacher.isEmpty()) {
            QCOMPARE(pageKind, u"b"_s);
            QCOMPARE(form->shownPageKind(), u"b"_s);
            QCOMPARE(currentTeacher, QString());
            return;
        }
        QCOMPARE(pageKind, u"j"_s);
        QCOMPARE(form->shownPageKind(), u"j"_s);
        QCOMPARE(currentTeacher, teacher);
        QCOMPARE(currentClass, c1);
        QVERIFY(form->MSFlexGrid2->isVisible());
        // The teacher's tree node is selected; its text is compared from the fourth character on.
        QCOMPARE(form->TreeView1->currentItem()->text(0).mid(3), teacher);
        // Check1's caption changes with the page kind.
        QCOMPARE(form->Check1->text(), u"没有锁定课显示"_s);
    }

    void doubleClickOnATeacherCellOpensItsClassPage()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        clickTreeNode(form, u"j001张三"_s);
        // 张三's Tuesday second-period lesson belongs to 1'班, so that class page opens while 张三
        // stays current.
        doubleClickCell(form->MSFlexGrid2, Second, Tue);
        QCOMPARE(dialogs.texts(), QStringList());
        QCOMPARE(pageKind, u"b"_s);
        QCOMPARE(currentClass, c2);
        QCOMPARE(currentTeacher, u"张三"_s);
        QVERIFY(form->MSFlexGrid1->isVisible());
        QCOMPARE(form->MSFlexGrid1->text(Second, Tue), u"语文"_s);
        QCOMPARE(form->TreeView1->currentItem()->text(0), c2);
        QCOMPARE(form->Check1->text(), u"可调课显示"_s);

        // And an empty cell of a teacher page does nothing.
        clickTreeNode(form, u"j001张三"_s);
        // An empty teacher cell leaves page kind and class as they were.
        doubleClickCell(form->MSFlexGrid2, Second, Mon);
        QCOMPARE(pageKind, u"j"_s);
        QCOMPARE(currentClass, c2);
        QCOMPARE(dialogs.texts(), QStringList());
        // With no teacher shown it asks for one.
        clickTreeNode(form, u"j"_s);
        // With only the teacher root chosen there is no teacher to show.
        doubleClickCell(form->MSFlexGrid2, Second, Mon);
        QCOMPARE(dialogs.texts(), QStringList{u"选择教师"_s});
    }

    void theWeeksBoxHintComesOnlyForTheUsersFocus()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        Form8* form = showWorkbench();
        form->activateWindow();
        // Focus events reach widgets only in the active window, so the window is activated first.
        QVERIFY(QTest::qWaitForWindowActive(form));
        // Focus given in code brings no hint.
        form->Text5->setFocus(Qt::OtherFocusReason);
        QCOMPARE(dialogs.texts(), QStringList());
        form->Option5->setFocus(Qt::OtherFocusReason);
        QWidget* before = form->Text5->previousInFocusChain();
        before->setFocus(Qt::OtherFocusReason);
        // Tabbing from the widget before the weeks box gives it the user's focus, which shows the
        // hint and sends focus on to Command18.
        QTest::keyClick(before, Qt::Key_Tab);
        QCOMPARE(dialogs.texts(), QStringList{u"点击特定周次后再输入"_s});
        QCOMPARE(QApplication::focusWidget(), form->Command18);
    }

    void thePlaceComboOffersNamedPlacesOnly()
    {
        DragSchool school;
        ScriptedDialogs dialogs;
        // A room with an empty name, which the combo leaves out.
        F::exec(u"insert into rm (id, rm, bs) values ('003', '', '3')"_s);
        Form8* form = showWorkbench();
        QStringList items;
        for (int i = 0; i < form->Combo4->count(); ++i)
            items << form->Combo4->itemText(i);
        // 默认 comes first, then the named rooms.
        QCOMPARE(items, (QStringList{u"默认"_s, u"琴房"_s, u"操场"_s}));
    }
};

// The generated moc file is included after this because the Q_OBJECT test class is declared in
// this source file.
TEST_RUNNER(TestForm8Drags)
#include "tst_dragdrop.moc"
