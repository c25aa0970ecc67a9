/*
 * Qt Test cases for buildHorizontalMasterTable and buildVerticalMasterTable, run without any
 * window. Each data row names a school whose setup function is taken from schools(), builds one
 * layout, and compares the returned cells and complete flag. A second case stores several lessons
 * in one cell with chosen day and period ids, then checks the order in which they are joined in
 * both layouts. A TimetableFixture is created at the start of each case, before its school is
 * written.
 */
#include "schools.h"
#include "coretestmain.h"
#include "timetablefixture.h"

#include "engine/mastertable.h"

#include <functional>

using namespace Qt::StringLiterals;

namespace {
using Cells = QList<QStringList>;

// A function-local static map, built on the first call. Data rows look setups up by key through a
// const operator[], so a misspelt key returns an empty std::function, and calling it throws
// std::bad_function_call.
const QMap<QString, std::function<void()>>& schools()
{
    static const QMap<QString, std::function<void()>> all{
        {u"small"_s, writeSmallSchool},
        {u"no named period"_s,
         [] {
             // The period list holds only an empty name, and the lesson is placed in that period.
             writeLists({u"1班"_s}, {u"星期一"_s}, {u""_s});
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u""_s, u"语文"_s));
         }},
        {u"no named day"_s,
         [] {
             writeLists({u"1班"_s}, {u""_s}, {u"第1节"_s});
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u""_s, u"第1节"_s, u"语文"_s));
         }},
        {u"no class"_s,
         [] {
             // No class is listed, yet a lesson of 1班 is stored, so the lesson has no column or
             // row to land in.
             writeLists({}, {u"星期一"_s}, {u"第1节"_s});
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"语文"_s));
         }},
        {u"names differing in letter case"_s,
         [] {
             writeLists({u"A班"_s}, {u"Mon"_s}, {u"P1"_s});
             // The stored lesson spells class, day and period in a different letter case from the
             // lists.
             SchoolBuilder().lesson(bareLesson(u"a班"_s, u"MON"_s, u"p1"_s, u"语文"_s));
         }},
        {u"a subject of blanks first"_s,
         [] {
             writeLists({u"1班"_s}, {u"星期一"_s}, {u"第1节"_s});
             // A subject of one blank is stored before 数学 in the same cell.
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u" "_s));
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"数学"_s));
         }},
        // Each slot or class of blanks holds a subject of blanks, then 语文.
        {u"a day of blanks"_s,
         [] {
             writeLists({u"1班"_s}, {u"星期一"_s, u"  "_s}, {u"第1节"_s});
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"  "_s, u"第1节"_s, u" "_s));
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"  "_s, u"第1节"_s, u"语文"_s));
         }},
        {u"a period of blanks"_s,
         [] {
             writeLists({u"1班"_s}, {u"星期一"_s}, {u"第1节"_s, u"  "_s});
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u"  "_s, u" "_s));
             SchoolBuilder().lesson(bareLesson(u"1班"_s, u"星期一"_s, u"  "_s, u"语文"_s));
         }},
        {u"a class of blanks"_s,
         [] {
             writeLists({u"1班"_s, u"  "_s}, {u"星期一"_s}, {u"第1节"_s});
             SchoolBuilder().lesson(bareLesson(u"  "_s, u"星期一"_s, u"第1节"_s, u" "_s));
             SchoolBuilder().lesson(bareLesson(u"  "_s, u"星期一"_s, u"第1节"_s, u"语文"_s));
         }},
    };
    return all;
}
} // namespace

class TestMasterTable : public QObject {
    Q_OBJECT
private slots:
    void buildsEveryClassBySlot_data()
    {
        QTest::addColumn<QString>("school");
        QTest::addColumn<bool>("vertical");
        QTest::addColumn<Cells>("cells");
        // complete is expected false in one row only: the across layout with no named period.
        QTest::addColumn<bool>("complete");

        QTest::newRow("across: combined lessons, lessons without a cell left out")
            << u"small"_s << false << smallSchoolAcross() << true;
        // Every down table ends with a row of empty cells, one per column. No across table does.
        QTest::newRow("down: combined lessons, an empty row at the end")
            << u"small"_s << true << smallSchoolDown() << true;
        QTest::newRow("across, no named period: headings only, left unformatted")
            << u"no named period"_s << false << Cells{{u"星期"_s, u"节次"_s, u"1班"_s}} << false;
        // In the down layout, row 0 is 星期 followed by the days, row 1 is 班级 followed by the
        // periods, and then comes one row per class. With no period named, only the heading column
        // is left.
        QTest::newRow("down, no named period: the heading column only")
            << u"no named period"_s << true << Cells{{u"星期"_s}, {u"班级"_s}, {u"1班"_s}, {u""_s}} << true;
        QTest::newRow("across, no named day")
            << u"no named day"_s << false << Cells{{u"星期"_s, u"节次"_s, u"1班"_s}} << true;
        QTest::newRow("down, no named day")
            << u"no named day"_s << true << Cells{{u"星期"_s}, {u"班级"_s}, {u"1班"_s}, {u""_s}} << true;
        // Across keeps the slot row but has no class column, so the stored lesson of 1班 shows
        // nowhere.
        QTest::newRow("across, no class")
            << u"no class"_s << false << Cells{{u"星期"_s, u"节次"_s}, {u"星期一"_s, u"第1节"_s}} << true;
        QTest::newRow("down, no class")
            << u"no class"_s << true << Cells{{u"星期"_s, u"星期一"_s}, {u"班级"_s, u"第1节"_s}, {u""_s, u""_s}}
            << true;
        // Headings and cells keep the lists' spelling (A班, Mon, P1), not the lesson's.
        QTest::newRow("across, names matched ignoring case")
            << u"names differing in letter case"_s << false
            << Cells{{u"星期"_s, u"节次"_s, u"A班"_s}, {u"Mon"_s, u"P1"_s, u"语文"_s}} << true;
        QTest::newRow("down, names matched ignoring case")
            << u"names differing in letter case"_s << true
            << Cells{{u"星期"_s, u"Mon"_s}, {u"班级"_s, u"P1"_s}, {u"A班"_s, u"语文"_s}, {u""_s, u""_s}} << true;
        // The blank subject counts as empty, so 数学 alone fills the cell.
        QTest::newRow("across: a cell of blanks is empty, replaced")
            << u"a subject of blanks first"_s << false
            << Cells{{u"星期"_s, u"节次"_s, u"1班"_s}, {u"星期一"_s, u"第1节"_s, u"数学"_s}} << true;
        QTest::newRow("down: a cell of blanks is empty, replaced")
            << u"a subject of blanks first"_s << true
            << Cells{{u"星期"_s, u"星期一"_s}, {u"班级"_s, u"第1节"_s}, {u"1班"_s, u"数学"_s}, {u""_s, u""_s}} << true;
        // A name of blanks is kept as the lists elsewhere keep it (only an
        // empty day or period is left out); its cell of blanks is empty in
        // both layouts alike.
        QTest::newRow("across, a day of blanks")
            << u"a day of blanks"_s << false
            << Cells{{u"星期"_s, u"节次"_s, u"1班"_s}, {u"星期一"_s, u"第1节"_s, u""_s}, {u"  "_s, u"第1节"_s, u"语文"_s}}
            << true;
        // The blank day keeps its own column. Its cell holds only 语文, because the blank subject
        // adds nothing.
        QTest::newRow("down, a day of blanks")
            << u"a day of blanks"_s << true
            << Cells{{u"星期"_s, u"星期一"_s, u"  "_s},
                     {u"班级"_s, u"第1节"_s, u"第1节"_s},
                     {u"1班"_s, u""_s, u"语文"_s},
                     {u""_s, u""_s, u""_s}}
            << true;
        QTest::newRow("across, a period of blanks")
            << u"a period of blanks"_s << false
            << Cells{{u"星期"_s, u"节次"_s, u"1班"_s}, {u"星期一"_s, u"第1节"_s, u""_s}, {u"星期一"_s, u"  "_s, u"语文"_s}}
            << true;
        QTest::newRow("down, a period of blanks")
            << u"a period of blanks"_s << true
            << Cells{{u"星期"_s, u"星期一"_s, u"星期一"_s},
                     {u"班级"_s, u"第1节"_s, u"  "_s},
                     {u"1班"_s, u""_s, u"语文"_s},
                     {u""_s, u""_s, u""_s}}
            << true;
        // The class of blanks gets its own column and holds 语文, while 1班's cell stays empty.
        QTest::newRow("across, a class of blanks")
            << u"a class of blanks"_s << false
            << Cells{{u"星期"_s, u"节次"_s, u"1班"_s, u"  "_s}, {u"星期一"_s, u"第1节"_s, u""_s, u"语文"_s}} << true;
        QTest::newRow("down, a class of blanks")
            << u"a class of blanks"_s << true
            << Cells{{u"星期"_s, u"星期一"_s}, {u"班级"_s, u"第1节"_s}, {u"1班"_s, u""_s}, {u"  "_s, u"语文"_s}, {u""_s, u""_s}}
            << true;
    }
    void buildsEveryClassBySlot()
    {
        QFETCH(QString, school);
        QFETCH(bool, vertical);
        QFETCH(Cells, cells);
        QFETCH(bool, complete);
        TimetableFixture fixture;
        // Writes the named school into the fixture's database before the build.
        schools()[school]();

        // The layout is chosen by the row's vertical flag. Both builders read the same database.
        const MasterTable table = vertical ? buildVerticalMasterTable() : buildHorizontalMasterTable();
        QCOMPARE(table.cells, cells);
        QCOMPARE(table.complete, complete);
    }

    // Several lessons of one cell are joined in the order of their stored
    // day id, period id (as texts, letter case ignored) and storage. Each
    // lesson is "day id|period id|subject", all of 1班 on 星期一 第1节.
    void lessonsOfOneCellComeInIdAndStorageOrder_data()
    {
        QTest::addColumn<QStringList>("lessons");
        QTest::addColumn<QString>("cell");
        QTest::newRow("storage order") << QStringList{u"1|1|语文"_s, u"1|1|数学"_s, u"1|1|英语"_s} << u"语文|数学|英语"_s;
        // Day id decides first: "1" comes before "2", so 数学 comes first although it was stored
        // later.
        QTest::newRow("day id first") << QStringList{u"2|1|语文"_s, u"1|1|数学"_s} << u"数学|语文"_s;
        QTest::newRow("period id next") << QStringList{u"1|2|语文"_s, u"1|1|数学"_s} << u"数学|语文"_s;
        // Day id outranks period id: 1|2 comes before 2|1, so 语文 leads.
        QTest::newRow("day id before period id") << QStringList{u"1|2|语文"_s, u"2|1|数学"_s} << u"语文|数学"_s;
        QTest::newRow("ids ignoring letter case") << QStringList{u"B|1|语文"_s, u"a|1|数学"_s} << u"数学|语文"_s;
        // Ids are compared as text, so "10" comes before "9" because '1' sorts before '9'.
        QTest::newRow("ids as texts") << QStringList{u"9|1|语文"_s, u"10|1|数学"_s} << u"数学|语文"_s;
        // The blank subject sorts first by its day id 1, but it adds nothing, leaving 语文 alone in
        // the cell.
        QTest::newRow("a subject of blanks first by its ids, replaced")
            << QStringList{u"2|1|语文"_s, u"1|1| "_s} << u"语文"_s;
    }
    void lessonsOfOneCellComeInIdAndStorageOrder()
    {
        QFETCH(QStringList, lessons);
        QFETCH(QString, cell);
        TimetableFixture fixture;
        writeLists({u"1班"_s}, {u"星期一"_s}, {u"第1节"_s});
        for (const QString& text : lessons) {
            // Each text splits into day id, period id and subject, which override the ids that
            // bareLesson gave the lesson.
            const QStringList v = text.split(u'|');
            PlacedLesson l = bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, v[2]);
            l.dayId = v[0];
            l.periodId = v[1];
            SchoolBuilder().lesson(l);
        }
        // Across cell (1, 2) is the first slot row in 1班's column. Down cell (2, 1) is 1班's row in
        // the first slot column. value() returns an empty entry when the index is missing, so a
        // short table fails the comparison instead of crashing.
        QCOMPARE(buildHorizontalMasterTable().cells.value(1).value(2), cell);
        QCOMPARE(buildVerticalMasterTable().cells.value(2).value(1), cell);
    }
};

TEST_RUNNER(TestMasterTable)
#include "tst_mastertable.moc"
