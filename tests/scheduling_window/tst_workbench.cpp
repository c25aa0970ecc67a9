/*
 * Tests the scheduling workbench's page helpers against the fixture school. They cover how class
 * and teacher pages are laid out in a grid, how each grid cell maps back to a day and period, and
 * how teacher cells are rendered. They also cover which classes, teachers and places the tree and
 * the place box list, and which teacher or class a double-clicked cell leads to. Settings from
 * readPageSettings give the column and row names for readPageSkeleton. layOutPageGrid then writes
 * that skeleton's headers into a FlexGrid, and the other helpers are checked against what the grid
 * shows.
 */
#include "schools.h"
#include "testmain.h"

#include "scheduling/cells.h"
#include "scheduling/pages.h"
#include "scheduling/workbench.h"
#include "platform/grid.h"
#include "platform/look.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const QString c1 = u"一班"_s;
const QString c2 = u"1'班"_s;
} // namespace

class TestWorkbench : public QObject {
    Q_OBJECT
private slots:
    // Every cell of a laid-out page: a slot exactly where the body is, its
    // day and period those the headers show (a separator shows a blank),
    // and the cell the headers' day and period lead back to.
    void theSlotOfEveryCellIsWhatItsHeadersShow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("class page") << u"b"_s;
        QTest::newRow("teacher page") << u"j"_s;
    }
    // Row 0 holds the days and column 1 the periods. In the fixture, a 9 by 5 grid gives 8 page
    // rows (body rows 1 to 8) and 3 days (body columns 2 to 4).
    void theSlotOfEveryCellIsWhatItsHeadersShow()
    {
        QFETCH(QString, kind);
        SchoolFixture school;
        const std::optional<PageSettings> settings = readPageSettings(kind);
        QVERIFY(settings);
        const PageSkeleton page = readPageSkeleton(settings->colname, settings->rowname);
        FlexGrid grid;
        layOutPageGrid(&grid, page, *settings);
        QCOMPARE(grid.rows(), 9);
        QCOMPARE(grid.cols(), 5);
        // Runs from -1 to one past the end, so cells outside the grid and in the headers are
        // probed too, and each must give no slot.
        for (int r = -1; r <= grid.rows(); ++r)
            for (int c = -1; c <= grid.cols(); ++c) {
                const std::optional<PageSlot> slot = pageSlotAt(page, r, c);
                const bool body = r >= 1 && c >= 2 && r < grid.rows() && c < grid.cols();
                QCOMPARE(bool(slot), body);
                if (!body)
                    continue;
                QCOMPARE(slot->row, r);
                QCOMPARE(slot->col, c);
                QCOMPARE(slot->day, grid.text(0, c));
                // page.rows is indexed from 0 while body rows start at 1, hence r - 1.
                QCOMPARE(slot->separator, page.rows[r - 1].kind == PageRow::Separator);
                if (slot->separator) {
                    QCOMPARE(grid.text(r, 1), u" "_s);
                    QCOMPARE(slot->period, QString());
                } else {
                    QCOMPARE(slot->period, grid.text(r, 1));
                    // Reading a cell's day and period headers back through pageCellOf must return
                    // that same cell.
                    QCOMPARE(pageCellOf(page, grid.text(0, c), grid.text(r, 1)), (PageCell{r, c}));
                }
                // A cell's refusal depends only on its period header, including the blank shown on
                // separator rows.
                QCOMPARE(slotRefusal(*slot), publicPeriodRefusal(grid.text(r, 1)));
            }
    }

    // Every cell of a teacher page reads as teacherCellView of its slot's lessons.
    void aTeacherCellViewIsWhatTheTeacherPageShows()
    {
        SchoolFixture school;
        const std::optional<PageSettings> settings = readPageSettings(u"j"_s);
        QVERIFY(settings);
        const PageSkeleton page = readPageSkeleton(settings->colname, settings->rowname);
        for (const QString& teacher : {u"张三"_s, u"李四"_s, u"王五"_s}) {
            FlexGrid grid;
            layOutPageGrid(&grid, page, *settings);
            // Each teacher gets a fresh grid, so no cells remain from the teacher before.
            writePageCells(&grid, teacherPageCells(page, teacherPageLessons(teacher)));
            int filled = 0;
            for (int r = 1; r < grid.rows(); ++r)
                for (int c = 2; c < grid.cols(); ++c) {
                    // Dereferenced unchecked: the first test shows that every body cell has a
                    // slot.
                    const PageSlot slot = *pageSlotAt(page, r, c);
                    if (page.rows[r - 1].kind != PageRow::Lesson)
                        continue;
                    const CellView view = teacherCellView(teacherCellLessons(teacher, slot.day, slot.period));
                    QCOMPARE(view.text, grid.text(r, c));
                    QCOMPARE(view.red, grid.cellBackColor(r, c) == colours::red);
                    filled += view.text.isEmpty() ? 0 : 1;
                }
            // At least one filled cell per teacher, so the comparisons above cannot pass only on
            // empty cells.
            QVERIFY2(filled > 0, qPrintable(teacher));
        }
    }

    // Emptying a table empties the lists after it as well: without teachers no places are listed,
    // and without classes nothing is.
    void theTreeListsClassesTeachersAndPlacesInTableOrder_data()
    {
        QTest::addColumn<QString>("emptied"); // the table emptied first, or ""
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("teachers");
        QTest::addColumn<QStringList>("places");
        // The ids, not the stored order, put 1'班 first and 王五 first.
        const QStringList classes{c2, c1};
        // Each teacher appears as id followed by name, as the test builds it from the entries.
        const QStringList teachers{u"000王五"_s, u"001张三"_s, u"002李四"_s};
        const QStringList places{u"琴房"_s, u"操场"_s};
        QTest::newRow("all") << QString() << classes << teachers << places;
        QTest::newRow("no places") << u"rm"_s << classes << teachers << QStringList();
        QTest::newRow("no teachers: no places either") << u"tn"_s << classes << QStringList() << QStringList();
        QTest::newRow("no classes: nothing else") << u"cn"_s << QStringList() << QStringList() << QStringList();
    }
    void theTreeListsClassesTeachersAndPlacesInTableOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, teachers);
        QFETCH(QStringList, places);
        SchoolFixture school;
        F::exec(u"update cn set id = '009' where cn = ?"_s, {c1});
        F::exec(u"update tn set id = '000' where tn = '王五'"_s);
        if (!emptied.isEmpty())
            F::exec(u"delete from "_s + emptied);
        const TreeEntries entries = readTreeEntries();
        QCOMPARE(entries.classes, classes);
        QStringList shownTeachers;
        for (const auto& [id, name] : entries.teachers)
            shownTeachers << id + name;
        QCOMPARE(shownTeachers, teachers);
        QCOMPARE(entries.places, places);
    }

    void thePlaceBoxOffersNamedPlacesWithTheirSeats()
    {
        SchoolFixture school;
        // The place with an empty name is not offered, and a second 琴房 is listed again. Its seats
        // stay those of the first 琴房 row (1, not the new 7), and an unknown place gives a null
        // string.
        F::exec(u"insert into rm (id, rm, bs) values ('000', '', '9'), ('003', '琴房', '7')"_s);
        QCOMPARE(namedPlaces(), (QStringList{u"琴房"_s, u"操场"_s, u"琴房"_s}));
        QCOMPARE(placeSeats(u"琴房"_s), u"1"_s);
        QCOMPARE(placeSeats(u"操场"_s), u"2"_s);
        QCOMPARE(placeSeats(u"礼堂"_s), QString());
    }

    void aDoubleClickedClassCellLeadsToItsTeacher_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("teacher"); // "id name", or "" for none
        QTest::newRow("a lesson") << c1 << u"星期二"_s << u"第二节"_s << u"002 李四"_s;
        // The slot holds two lessons; the conflicting one added by the test is the one chosen.
        QTest::newRow("the conflicting lesson first") << c1 << u"星期三"_s << u"第五节"_s << u"001 张三"_s;
        QTest::newRow("an empty slot") << c1 << u"星期一"_s << u"第二节"_s << QString();
        // A 1'班 slot at 晚自习 gives no teacher.
        QTest::newRow("no teacher") << c2 << u"星期三"_s << u"晚自习"_s << QString();
    }
    void aDoubleClickedClassCellLeadsToItsTeacher()
    {
        QFETCH(QString, cls);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, teacher);
        SchoolFixture school;
        // Adds a second 一班 lesson at 星期三 第五节 for the row that picks the conflicting lesson.
        SchoolBuilder().lesson(
            pageLesson(c1, u"星期三"_s, u"第五节"_s, u"语文"_s, u"张三"_s, u"n"_s, c1, u"y"_s, u"双周"_s, u""_s));
        const std::optional<TeacherRef> found = teacherToOpen(cls, day, period);
        // Joins the id and name with a space, and maps no teacher to a null string, to compare
        // with the data column.
        QCOMPARE(found ? found->id + u' ' + found->name : QString(), teacher);
    }

    void aDoubleClickedTeacherCellLeadsToItsClass_data()
    {
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("cls"); // "-" for none
        QTest::newRow("the conflicting lesson first") << u"张三"_s << u"星期一"_s << u"第一节"_s << c2;
        QTest::newRow("the first stored") << u"李四"_s << u"星期二"_s << u"第二节"_s << c1;
        QTest::newRow("an empty slot") << u"张三"_s << u"星期三"_s << u"第一节"_s << u"-"_s;
    }
    void aDoubleClickedTeacherCellLeadsToItsClass()
    {
        QFETCH(QString, teacher);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, cls);
        SchoolFixture school;
        // value_or maps no class to "-", the data's marker for none.
        QCOMPARE(classToOpen(teacher, day, period).value_or(u"-"_s), cls);
    }
};

TEST_RUNNER(TestWorkbench)

#include "tst_workbench.moc"
