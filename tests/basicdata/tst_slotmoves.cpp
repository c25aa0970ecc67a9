/*
 * Tests the slotmoves functions directly on the fixture database. The name checks tell whether a
 * day or period id is an existing unnamed row. moveSlot shifts a day or period one step into a
 * free neighbour and carries its lessons' ids, refuses blocked or unselected moves, and leaves
 * everything as it was when a write fails. setPeriodNature optionally deletes a period's lessons
 * and the area table. timetableHasLessons and setPeriodHalfDay, which writes ap with its number
 * n1, are checked too.
 */
#include "testmain.h"
#include "timetablefixture.h"

#include "basicdata/slotmoves.h"
#include "common/sharedstate.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Three lessons: two on 第二节 (period 002) of 星期二 (day 002), one on 第一节.
void placeLessons()
{
    // Two lessons share day 002 and period 002, so a move of either entry must rewrite both. The
    // 001 lesson shows other slots stay untouched.
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn, tn) values"
            " ('一班', '002', '星期二', '002', '第二节', '语文', '张三'),"
            " ('二班', '002', '星期二', '002', '第二节', '数学', '李四'),"
            " ('一班', '001', '星期一', '001', '第一节', '英语', '王五')"_s);
}

// These snapshots are ordered by id or subject, so before/after comparisons do not depend on row
// order.
QStringList periods() { return F::rows(u"select id, bn, g, ap, n1 from bn order by id"_s); }
QStringList days() { return F::rows(u"select id, an from an order by id"_s); }
QStringList lessonSlots() { return F::rows(u"select kn, ad, bd from pn order by kn"_s); }
} // namespace

class TestSlotMoves : public QObject {
    Q_OBJECT
private slots:
    // The result is true only for an id that exists with an empty name. An unknown id such as 008
    // or 013, or an empty id, gives false.
    void slotNameIsEmptyOnlyForAnUnnamedRow_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("id");
        QTest::addColumn<bool>("empty");
        QTest::newRow("named day") << true << u"001"_s << false;
        QTest::newRow("empty day") << true << u"006"_s << true;
        QTest::newRow("no such day") << true << u"008"_s << false;
        QTest::newRow("empty id") << true << u""_s << false;
        QTest::newRow("named period") << false << u"003"_s << false;
        QTest::newRow("empty period") << false << u"012"_s << true;
        QTest::newRow("no such period") << false << u"013"_s << false;
    }

    void slotNameIsEmptyOnlyForAnUnnamedRow()
    {
        QFETCH(bool, day);
        QFETCH(QString, id);
        QFETCH(bool, empty);
        F fixture;
        QCOMPARE(day ? dayNameIsEmpty(id) : periodNameIsEmpty(id), empty);
    }

    // A step of -1 moves up and 1 moves down. An empty selection asks for a row, the first and
    // last rows cannot leave the table, and a named neighbour blocks the move.
    void refusedMovesWriteNothing_data()
    {
        QTest::addColumn<bool>("day");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        QTest::newRow("no day chosen, up") << true << u""_s << -1 << u"选中上移的星期"_s;
        QTest::newRow("no day chosen, down") << true << u""_s << 1 << u"选中下移的星期"_s;
        QTest::newRow("no period chosen, up") << false << u""_s << -1 << u"选中上移的节次"_s;
        QTest::newRow("no period chosen, down") << false << u""_s << 1 << u"选中下移的节次"_s;
        QTest::newRow("first day up") << true << u"001"_s << -1 << u"该行的上一行为空才能上移"_s;
        QTest::newRow("last day down") << true << u"007"_s << 1 << u"该行的下一行为空才能下移"_s;
        QTest::newRow("day below is named") << true << u"001"_s << 1 << u"该行的下一行为空才能下移"_s;
        QTest::newRow("first period up") << false << u"001"_s << -1 << u"该行的上一行为空才能上移"_s;
        QTest::newRow("period above is named") << false << u"002"_s << -1 << u"该行的上一行为空才能上移"_s;
        QTest::newRow("last period down") << false << u"012"_s << 1 << u"该行的下一行为空才能下移"_s;
    }

    void refusedMovesWriteNothing()
    {
        QFETCH(bool, day);
        QFETCH(QString, selected);
        QFETCH(int, step);
        QFETCH(QString, message);
        F fixture;
        placeLessons();
        const QStringList daysBefore = days(), periodsBefore = periods(), lessonsBefore = lessonSlots();
        // A refused move returns moved false with the message and writes none of the three tables.
        const SlotMoveResult result = moveSlot(day ? SlotTable::Days : SlotTable::Periods, selected, step);
        QVERIFY(!result.moved);
        QCOMPARE(result.message, message);
        QCOMPARE(days(), daysBefore);
        QCOMPARE(periods(), periodsBefore);
        QCOMPARE(lessonSlots(), lessonsBefore);
    }

    void aMovedPeriodTakesItsLessonsNatureAndHalfDay()
    {
        F fixture;
        placeLessons();
        // A gap above 第二节, as a delete of 第一节 leaves it.
        F::exec(u"update bn set bn = '', g = '', ap = '', n1 = '' where id = '001'"_s);
        F::exec(u"delete from pn where bn = '第一节'"_s);
        // A nature and half-day on 002 show that the move carries them along with the name.
        F::exec(u"update bn set g = '是', ap = '下午', n1 = '1' where id = '002'"_s);
        const SlotMoveResult up = moveSlot(SlotTable::Periods, u"002"_s, -1);
        QVERIFY(up.moved);
        QCOMPARE(periods().mid(0, 3),
                 (QStringList{u"001|第二节|是|下午|1"_s, u"002||||"_s, u"003|课间操|是|上午|0"_s}));
        // The lessons of 第二节 carry the new id and keep their names.
        QCOMPARE(F::rows(u"select kn, bd, bn from pn order by kn"_s),
                 (QStringList{u"数学|001|第二节"_s, u"语文|001|第二节"_s}));
        // The move leaves no bn id beginning with '*'.
        QVERIFY(F::rows(u"select id from bn where id like '*%'"_s).isEmpty());

        // And back down into the slot it came from.
        QVERIFY(moveSlot(SlotTable::Periods, u"001"_s, 1).moved);
        QCOMPARE(periods().mid(0, 2), (QStringList{u"001||||"_s, u"002|第二节|是|下午|1"_s}));
        QCOMPARE(lessonSlots(), (QStringList{u"数学|002|002"_s, u"语文|002|002"_s}));
    }

    void aMovedDayTakesItsLessonsDayId()
    {
        F fixture;
        placeLessons();
        // 星期五 (005) down into the free 006.
        QVERIFY(moveSlot(SlotTable::Days, u"005"_s, 1).moved);
        // Day 005 moved into the free 006 leaves 005 blank.
        QCOMPARE(days().mid(4, 2), (QStringList{u"005|"_s, u"006|星期五"_s}));
        // Blanking day 001 and dropping its lesson frees the row above 002 for the upward move.
        F::exec(u"update an set an = '' where id = '001'"_s);
        F::exec(u"delete from pn where an = '星期一'"_s);
        QVERIFY(moveSlot(SlotTable::Days, u"002"_s, -1).moved);
        QCOMPARE(days().mid(0, 2), (QStringList{u"001|星期二"_s, u"002|"_s}));
        // The day ids follow; the day names and period ids stay.
        QCOMPARE(F::rows(u"select kn, ad, an, bd from pn order by kn"_s),
                 (QStringList{u"数学|001|星期二|002"_s, u"语文|001|星期二|002"_s}));
    }

    // Moving the free 010 down succeeds because 011 is free too. Both rows are blank, so the table
    // reads the same afterwards.
    void twoFreeSlotsExchangeTheirIds()
    {
        F fixture;
        const QStringList before = periods();
        QVERIFY(moveSlot(SlotTable::Periods, u"010"_s, 1).moved);
        QCOMPARE(periods(), before);
    }

    void aFailedMoveLeavesSlotsAndLessonsAsTheyWere()
    {
        F fixture;
        placeLessons();
        // Frees period 001 so the upward move of 002 passes its checks and reaches the writes.
        F::exec(u"update bn set bn = '', g = '', ap = '', n1 = '' where id = '001'"_s);
        // The lesson update fails after the two slot rows have been renamed.
        F::exec(u"create trigger refuse before update on pn begin select raise(abort, 'read-only'); end"_s);
        const QStringList periodsBefore = periods(), lessonsBefore = lessonSlots();
        // The move throws AppError. The period rows and lesson ids read as before, no '*' id
        // remains, and no transaction is open.
        QVERIFY_THROWS_EXCEPTION(AppError, moveSlot(SlotTable::Periods, u"002"_s, -1));
        QCOMPARE(periods(), periodsBefore);
        QCOMPARE(lessonSlots(), lessonsBefore);
        QVERIFY(F::rows(u"select id from bn where id like '*%'"_s).isEmpty());
        QVERIFY(!timetableDb.inTransaction());
    }

    void aPublicActivityTakesTheLessonsOfItsPeriodAndTheCopyArea()
    {
        F fixture;
        placeLessons();
        F::exec(u"insert into area (bq, anbn) values ('b', '一班'), ('q', '星期一*第一节')"_s);
        F::exec(u"insert into gkn (id, cn, an, bn, kn, tn) values ('001', '一班', '星期二', '第二节', '语文', '张三')"_s);
        F::exec(u"insert into tn1 (id, tn, an, bn, jt) values ('001', '张三', '星期二', '第二节', '')"_s);
        QVERIFY(timetableHasLessons());

        // With the last argument true, making 002 a public activity deletes both lessons on that
        // period and empties area entirely. This includes the row that names another slot.
        setPeriodNature(u"002"_s, u"第二节"_s, u"是"_s, true);
        QCOMPARE(F::rows(u"select g from bn where id = '002'"_s), QStringList{u"是"_s});
        QCOMPARE(lessonSlots(), QStringList{u"英语|001|001"_s});
        QVERIFY(F::rows(u"select * from area"_s).isEmpty());
        // Fixed lessons and not-available periods of the period stay.
        QCOMPARE(F::rows(u"select count(*) from gkn"_s), QStringList{u"1"_s});
        QCOMPARE(F::rows(u"select count(*) from tn1"_s), QStringList{u"1"_s});

        // Without the delete only the nature changes.
        F::exec(u"insert into area (bq, anbn) values ('b', '一班')"_s);
        // With false, only g changes: the remaining lesson and the new area row stay.
        setPeriodNature(u"001"_s, u"第一节"_s, u"否"_s, false);
        QCOMPARE(F::rows(u"select g from bn where id = '001'"_s), QStringList{u"否"_s});
        QCOMPARE(lessonSlots(), QStringList{u"英语|001|001"_s});
        QCOMPARE(F::rows(u"select count(*) from area"_s), QStringList{u"1"_s});
    }

    // timetableHasLessons is false on an empty pn and true once any lesson row exists.
    void timetableHasLessonsOnlyWithARowInPn()
    {
        F fixture;
        QVERIFY(!timetableHasLessons());
        placeLessons();
        QVERIFY(timetableHasLessons());
    }

    void halfDayWritesItsNumberWithIt_data()
    {
        QTest::addColumn<QString>("halfDay");
        QTest::addColumn<QString>("number");
        QTest::newRow("morning") << u"上午"_s << u"0"_s;
        QTest::newRow("afternoon") << u"下午"_s << u"1"_s;
        QTest::newRow("evening") << u"晚上"_s << u"2"_s;
    }

    void halfDayWritesItsNumberWithIt()
    {
        QFETCH(QString, halfDay);
        QFETCH(QString, number);
        F fixture;
        // Each half-day writes its number with it. For example, 晚上 stores n1 2 on period 008.
        setPeriodHalfDay(u"008"_s, halfDay);
        QCOMPARE(F::rows(u"select ap, n1 from bn where id = '008'"_s), QStringList{halfDay + u'|' + number});
        // The other periods keep theirs.
        QCOMPARE(F::rows(u"select ap, n1 from bn where id = '007'"_s), QStringList{u"下午|1"_s});
    }
};

TEST_RUNNER(TestSlotMoves)
#include "tst_slotmoves.moc"
