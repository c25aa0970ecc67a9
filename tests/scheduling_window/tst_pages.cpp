/*
 * Qt tests for the timetable page helpers. The data-driven cases cover axis fitting, half-day
 * labels, cell text joining, and caption measuring and placing. The fixture-backed cases build a
 * school with SchoolFixture and SchoolBuilder, then check lesson order on teacher and class pages
 * and the text and colour written into a laid-out grid. They also check locking and deleting by
 * reading rows of the pn table back through F::rows.
 */
#include "schools.h"
#include "testmain.h"

#include "scheduling/cells.h"
#include "engine/lessons.h"
#include "scheduling/pages.h"
#include "platform/grid.h"
#include "platform/units.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// A class page of the school's settings, laid out on a grid of its own;
// returns its skeleton.
PageSkeleton layOut(FlexGrid* grid)
{
    // The settings are read before the skeleton because the skeleton is named by their colname and
    // rowname. If no settings exist, an empty skeleton comes back and the grid is never laid out.
    const std::optional<PageSettings> settings = readPageSettings(u"b"_s);
    if (!settings)
        return {};
    const PageSkeleton skeleton = readPageSkeleton(settings->colname, settings->rowname);
    layOutPageGrid(grid, skeleton, *settings);
    return skeleton;
}
} // namespace

class TestPages : public QObject {
    Q_OBJECT
private slots:
    // The rows pin down the fit rules. A page no larger than the inner area does not scroll, and
    // its position is half the shortfall: (9000 - 8000) / 2 = 500. A larger page scrolls with
    // maximum equal to the excess and the position at minus the offset. The small step is excess /
    // 50 and the large step is excess / 5, rounded half to even and at least 1. So 75 gives 1.5,
    // which rounds to 2, and 125 gives 2.5, which also rounds to 2. An offset of 700 with only 100
    // to scroll is clamped to 100.
    void fitCentresASmallPageAndScrollsALargeOne_data()
    {
        QTest::addColumn<double>("page");
        QTest::addColumn<double>("inner");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("scrolls");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("smallChange");
        QTest::addColumn<int>("largeChange");
        QTest::addColumn<int>("offsetAfter");
        QTest::newRow("exactly as large") << 9000.0 << 9000.0 << 300 << false << 0 << 0 << 1 << 1 << 0;
        QTest::newRow("smaller: centred") << 8000.0 << 9000.0 << 300 << false << 500 << 0 << 1 << 1 << 0;
        QTest::newRow("one twip larger") << 9001.0 << 9000.0 << 0 << true << 0 << 1 << 1 << 1 << 0;
        QTest::newRow("2 over: large 1") << 9002.0 << 9000.0 << 0 << true << 0 << 2 << 1 << 1 << 0;
        QTest::newRow("25 over: small 1 from 0.5") << 9025.0 << 9000.0 << 0 << true << 0 << 25 << 1 << 5 << 0;
        QTest::newRow("26 over") << 9026.0 << 9000.0 << 0 << true << 0 << 26 << 1 << 5 << 0;
        QTest::newRow("75 over: 1.5 to 2") << 9075.0 << 9000.0 << 0 << true << 0 << 75 << 2 << 15 << 0;
        QTest::newRow("125 over: 2.5 to 2") << 9125.0 << 9000.0 << 0 << true << 0 << 125 << 2 << 25 << 0;
        QTest::newRow("120 over") << 9120.0 << 9000.0 << 0 << true << 0 << 120 << 2 << 24 << 0;
        QTest::newRow("scrolled") << 12000.0 << 9000.0 << 700 << true << -700 << 3000 << 60 << 600 << 700;
        QTest::newRow("offset past the end") << 9100.0 << 9000.0 << 700 << true << -100 << 100 << 2 << 20 << 100;
    }
    // The scroll fields are compared only when the axis scrolls. In the "exactly as large" row,
    // offset 300 still gives position 0.
    void fitCentresASmallPageAndScrollsALargeOne()
    {
        QFETCH(double, page);
        QFETCH(double, inner);
        QFETCH(int, offset);
        const AxisFit fit = fitAxis(page, inner, offset);
        QTEST(fit.scrolls, "scrolls");
        QTEST(fit.position, "position");
        if (fit.scrolls) {
            QTEST(fit.maximum, "maximum");
            QTEST(fit.smallChange, "smallChange");
            QTEST(fit.largeChange, "largeChange");
            QTEST(fit.offset, "offsetAfter");
        }
    }

    // Each two-character half-day name is split around a blank line joined with CRLF, so it reads
    // top to bottom in a narrow cell.
    void halfDayLabelReadsDownwards_data()
    {
        QTest::addColumn<QString>("halfDay");
        QTest::addColumn<QString>("label");
        QTest::newRow("morning") << u"上午"_s << u"上\r\n\r\n午"_s;
        QTest::newRow("afternoon") << u"下午"_s << u"下\r\n\r\n午"_s;
        QTest::newRow("evening") << u"晚上"_s << u"晚\r\n\r\n上"_s;
    }
    void halfDayLabelReadsDownwards()
    {
        QFETCH(QString, halfDay);
        QTEST(halfDayLabel(halfDay), "label");
    }

    // Every-week lessons show only their subject, followed by the room if one is given. Other week
    // patterns always add the pattern and a blank before the room, so an empty room leaves a
    // trailing blank. Several lessons are joined with "|", except when an every-week lesson
    // follows a fortnightly one: then only the every-week text is shown.
    void classCellJoinsItsLessons_data()
    {
        QTest::addColumn<QVector<PageLesson>>("lessons");
        QTest::addColumn<QString>("text");
        const auto lesson = [](const QString& kn, const QString& wkn, const QString& rmn) {
            PageLesson l;
            l.kn = kn;
            l.wkn = wkn;
            l.rmn = rmn;
            return l;
        };
        QTest::newRow("own room every week") << QVector{lesson(u"语文"_s, u"每周"_s, u""_s)} << u"语文"_s;
        QTest::newRow("place every week") << QVector{lesson(u"音乐"_s, u"每周"_s, u"琴房"_s)} << u"音乐 琴房"_s;
        QTest::newRow("odd weeks own room ends in a blank")
            << QVector{lesson(u"体育"_s, u"单周"_s, u""_s)} << u"体育 单周 "_s;
        QTest::newRow("odd and even")
            << QVector{lesson(u"体育"_s, u"双周"_s, u""_s), lesson(u"美术"_s, u"单周"_s, u"操场"_s)}
            << u"体育 双周 |美术 单周 操场"_s;
        QTest::newRow("every week replaces")
            << QVector{lesson(u"体育"_s, u"双周"_s, u""_s), lesson(u"语文"_s, u"每周"_s, u""_s)} << u"语文"_s;
        QTest::newRow("specific weeks") << QVector{lesson(u"英语"_s, u"1-6,12,13"_s, u"琴房"_s)}
                                        << u"英语 1-6,12,13 琴房"_s;
    }
    void classCellJoinsItsLessons()
    {
        QFETCH(QVector<PageLesson>, lessons);
        QTEST(classCellText(lessons), "text");
    }

    // Teacher text is class, subject, the pattern (unless the lesson is every week), then a blank
    // and the room, so "一班 语文 " ends in a blank. Place text never carries the room. The append
    // step replaces a present text that is empty or blanks only, and otherwise joins the new text
    // on with "|".
    void teacherAndPlaceCellsAppendTheirLessons_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<bool>("teacher");
        QTest::addColumn<QString>("wkn");
        QTest::addColumn<QString>("rmn");
        QTest::addColumn<QString>("text");
        QTest::newRow("teacher, own room") << u""_s << true << u"每周"_s << u""_s << u"一班 语文 "_s;
        QTest::newRow("teacher, blanks only are replaced") << u"   "_s << true << u"每周"_s << u"琴房"_s
                                                          << u"一班 语文 琴房"_s;
        QTest::newRow("teacher, odd weeks after another")
            << u"二班 语文 偶 "_s << true << u"单周"_s << u"琴房"_s << u"二班 语文 偶 |一班 语文 单周 琴房"_s;
        QTest::newRow("place, every week") << u""_s << false << u"每周"_s << u"琴房"_s << u"一班 语文"_s;
        QTest::newRow("place, even weeks") << u"二班 数学"_s << false << u"双周"_s << u""_s
                                           << u"二班 数学|一班 语文 双周"_s;
    }
    void teacherAndPlaceCellsAppendTheirLessons()
    {
        QFETCH(QString, present);
        QFETCH(bool, teacher);
        QFETCH(QString, wkn);
        QFETCH(QString, rmn);
        const QString lesson = teacher ? teacherLessonText(u"一班"_s, u"语文"_s, wkn, rmn)
                                       : placeLessonText(u"一班"_s, u"语文"_s, wkn);
        QTEST(appendLessonText(present, lesson), "text");
    }

    // Bold and regular fonts must give different widths, so the label width has to be taken from
    // the font actually shown. The label is placed at twip coordinates (5000, 500) converted to
    // pixels on each axis.
    void boldCaptionsAreMeasuredInBold()
    {
        const QString caption = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ 课程表"_s;
        const QFont bold = pageFont(u"宋体"_s, 22, true);
        const QFont regular = pageFont(u"宋体"_s, 22, false);
        QVERIFY(QFontMetrics(bold).horizontalAdvance(caption) > QFontMetrics(regular).horizontalAdvance(caption));
        QVERIFY(measureLabelWidth(caption, bold) > measureLabelWidth(caption, regular));
        QLabel label;
        placePageLabel(&label, 5000, 500, bold, caption);
        QVERIFY(label.width() >= QFontMetrics(bold).horizontalAdvance(caption));
        QCOMPARE(label.pos(), QPoint(twipsToPixelsX(5000), twipsToPixelsY(500)));
        // An empty caption still takes its 100 twips of room.
        QCOMPARE(measureLabelWidth(QString(), bold), 100);
    }

    void lessonsOfACellComeInAFixedOrder()
    {
        SchoolFixture school;
        // Two lessons of one teacher and slot, both clear: stored order.
        SchoolBuilder()
            .lesson(pageLesson(u"一班"_s, u"星期三"_s, u"第一节"_s, u"数学"_s, u"李四"_s, u"y"_s, u"操场"_s, u"y"_s,
                               u"单周"_s, u"操场"_s))
            .lesson(pageLesson(u"1'班"_s, u"星期三"_s, u"第一节"_s, u"数学"_s, u"李四"_s, u"y"_s, u"操场"_s, u"y"_s,
                               u"双周"_s, u"操场"_s));
        QStringList order;
        // The name passed here has a trailing blank, yet 李四's lessons are still found. The
        // fixture's Tuesday lessons come first, then the two added Wednesday lessons in the order
        // they were stored.
        for (const PageLesson& l : teacherPageLessons(u"李四 "_s))
            order << l.cn + l.an + l.jd;
        QCOMPARE(order, (QStringList{u"一班星期二y"_s, u"1'班星期二y"_s, u"一班星期三y"_s, u"1'班星期三y"_s}));

        // Conflicting lessons last on a teacher page.
        order.clear();
        // 张三's lessons whose jd is "n" sort after all the "y" ones.
        for (const PageLesson& l : teacherPageLessons(u"张三"_s))
            order << l.cn + l.kn + l.jd;
        QCOMPARE(order, (QStringList{u"一班语文y"_s, u"1'班语文y"_s, u"一班数学y"_s, u"1'班数学n"_s,
                                     u"一班数学n"_s}));

        // A class page by subject, then pattern.
        order.clear();
        // Only the first three entries are checked. 单周 sorts before 每周 within 数学.
        for (const PageLesson& l : classPageLessons(u"一班"_s))
            order << l.kn + l.wkn;
        QCOMPARE(order.mid(0, 3), (QStringList{u"体育双周"_s, u"数学单周"_s, u"数学每周"_s}));
    }

    // The lessons are stored in the opposite order to how the cells show them, so this test passes
    // only if the cell sorts them itself.
    void classCellsOrderTheirLessonsBySubjectThenWeeks()
    {
        SchoolFixture school;
        const QString c = u"1'班"_s;
        // Stored against the order the cell shows them in: a flagged lesson
        // first by subject, and one subject's weeks stored even before odd.
        SchoolBuilder().lessons({
            pageLesson(c, u"星期三"_s, u"第五节"_s, u"美术"_s, u"王五"_s, u"y"_s, c, u"y"_s, u"双周"_s, u""_s),
            pageLesson(c, u"星期三"_s, u"第五节"_s, u"体育"_s, u"王五"_s, u"n"_s, c, u"y"_s, u"单周"_s, u""_s),
            pageLesson(c, u"星期一"_s, u"第二节"_s, u"语文"_s, u"李四"_s, u"y"_s, c, u"y"_s, u"双周"_s, u""_s),
            pageLesson(c, u"星期一"_s, u"第二节"_s, u"语文"_s, u"张三"_s, u"y"_s, c, u"y"_s, u"单周"_s, u""_s),
        });
        FlexGrid grid;
        const PageSkeleton page = layOut(&grid);
        // Cells are built from the page skeleton and the class's lessons, then written into the
        // grid laid out by layOut.
        writePageCells(&grid, classPageCells(page, classPageLessons(c)));
        // This cell holds the Wednesday lessons, and 体育 comes first even though 美术 was stored
        // first.
        QCOMPARE(grid.text(5, 4), u"体育 单周 |美术 双周 "_s);
        // Colour 255 marks the cell holding the lesson built with "n". The cell at (2, 2), whose
        // lessons are all "y", stays 0.
        QCOMPARE(grid.cellBackColor(5, 4), 255);
        QCOMPARE(grid.text(2, 2), u"语文 单周 |语文 双周 "_s);
        QCOMPARE(grid.cellBackColor(2, 2), 0);
    }

    void classAndTeacherLessonsAreDeletedAndLockedWhole()
    {
        SchoolFixture school;
        // The ? is bound to a class name per call, and rowid keeps the stored order.
        const QString lessonsOf = u"select cn, kn, lk from pn where cn = ? order by rowid"_s;
        // Locking a class writes "y" to every one of its rows and leaves the other class's empty
        // lk values alone.
        setClassLock(u"1'班"_s, true);
        QCOMPARE(F::rows(u"select distinct lk from pn where cn = ?"_s, {u"1'班"_s}), QStringList{u"y"_s});
        QCOMPARE(F::rows(u"select distinct lk from pn where cn = '一班'"_s), QStringList{u""_s});

        // Unlocking a teacher writes "n" to each of that teacher's rows across both classes, while
        // 李四's rows keep "" and "y".
        setTeacherLock(u"张三"_s, false);
        QCOMPARE(F::rows(u"select cn, kn, lk from pn where tn = '张三' order by rowid"_s),
                 (QStringList{u"一班|语文|n"_s, u"1'班|数学|n"_s, u"1'班|语文|n"_s, u"一班|数学|n"_s,
                              u"一班|数学|n"_s}));
        QCOMPARE(F::rows(u"select lk from pn where tn = '李四' order by rowid"_s), (QStringList{u""_s, u"y"_s}));

        // Locked lessons go too.
        deleteClassLessons(u"1'班"_s);
        QVERIFY(F::rows(lessonsOf, {u"1'班"_s}).isEmpty());
        QCOMPARE(F::rows(lessonsOf, {u"一班"_s}).size(), 6);
        // An unknown class matches no rows, so the row count stays at 6.
        deleteClassLessons(u"没有的班"_s);
        QCOMPARE(F::rows(u"select count(*) from pn"_s), QStringList{u"6"_s});
    }
};

// TEST_RUNNER supplies the test entry point, and the moc include compiles the meta-object code for
// this Q_OBJECT class defined in a .cpp file.
TEST_RUNNER(TestPages)
#include "tst_pages.moc"
