/*
 * Exercises the slot-swap engine: swapClassCells and swapClassSlots exchange every lesson of one
 * class between two day and period slots, moveTeacherLessonChecked moves a teacher's slot together
 * with every class taught there, and classLockedAt and teacherLockedAt report locks. Each test
 * opens a fresh TimetableFixture, writes the lesson school, builds pn rows from pipe-separated
 * text, makes one engine call and compares pn rows rendered as pipe-joined text. A refusal comes
 * back in SwapOutcome.refusal and must leave pn as it was. A database failure in the middle of a
 * swap surfaces as an AppError after everything is rolled back.
 */
#include "patternweeks.h"
#include "schools.h"
#include "tablerows.h"
#include "coretestmain.h"

#include "engine/slotswap.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// pn as "rowid|cn|ad|an|bd|bn|kn|tn|jd|jm|lk", the columns a swap may touch
// beside the ones it must carry along.
QStringList slotRows()
{
    // Ordered by rowid so each expected list lines up with the order the lessons were built; ad
    // and bd hold the day and period ids next to their names in an and bn.
    return TimetableFixture::rows(u"select rowid, cn, ad, an, bd, bn, kn, tn, jd, jm, lk from pn order by rowid"_s);
}

} // namespace

class TestSlotSwap : public QObject {
    Q_OBJECT
private slots:
    // jd turns to n on a moved lesson whose teacher already teaches another class in the new slot
    // (rows 1 and 3), and back to y where the teacher is free (row 2); rows 4 and 5 of 初一2班 are
    // not moved and keep y.
    void aClassSwapExchangesBothSlotsAndReflagsTheMovedLessons()
    {
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,   // 1 leaves the source
            u"初一1班|星期一|第一节|数学|李四|机房|双周"_s,      // 2 leaves the source
            u"初一1班|星期二|第三节|英语|O'Brien|实验室|每周"_s, // 3 leaves the target
            u"初一2班|星期二|第三节|语文|张三|实验室|每周"_s,    // 4 another class: 张三 busy there
            u"初一2班|星期一|第一节|语文|O'Brien|初一2班|每周"_s, // 5 another class: O'Brien busy there
            u"初一1班|星期三|第一节|语文|张三|初一1班|每周"_s,   // 6 stays
        });
        // Row 2 starts with jd at n so the swap must recompute it, and with rmn and zk set so the
        // carried columns hold values that can be checked.
        f.exec(u"update pn set jd = 'n', rmn = 'shown', zk = 'z' where rowid = 2"_s);
        // Snapshot of the columns a swap must carry along untouched; it is compared again after
        // the swap.
        const QStringList carried = f.rows(u"select rowid, rm, wkn, wk, rmn, zk, id from pn order by rowid"_s);
        // Source 星期一 第一节 holds rows 1 and 2 (odd and even weeks), and target 星期二 第三节 holds row 3,
        // so two lessons are exchanged for one.
        const SwapOutcome out = swapClassCells(u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第三节"_s);
        QCOMPARE(out.refusal, QString());
        QCOMPARE(slotRows(), (QStringList{
                                 u"1|初一1班|002|星期二|004|第三节|语文|张三|n|y|"_s,
                                 u"2|初一1班|002|星期二|004|第三节|数学|李四|y|y|"_s,
                                 u"3|初一1班|001|星期一|001|第一节|英语|O'Brien|n|y|"_s,
                                 u"4|初一2班|002|星期二|004|第三节|语文|张三|y|y|"_s,
                                 u"5|初一2班|001|星期一|001|第一节|语文|O'Brien|y|y|"_s,
                                 u"6|初一1班|003|星期三|001|第一节|语文|张三|y|y|"_s,
                             }));
        QCOMPARE(f.rows(u"select rowid, rm, wkn, wk, rmn, zk, id from pn order by rowid"_s), carried);
        // The refreshed page texts of both cells: the target now holds the two alternating-week
        // lessons joined by a bar, and the source holds the single 英语 lesson with its room.
        QCOMPARE(out.target, (CellView{u"数学 双周 shown|语文 单周 "_s, true}));
        QCOMPARE(out.source, (CellView{u"英语 实验室"_s, true}));
    }

    // Row 1 sits at 星期一 第一节 and row 2 at 星期一 第二节; day 星期五 has id 005 and 第七节 has id 008 in this
    // school, as the expected rows show.
    void swapsWithAnEmptySlotOrWithinADay_data()
    {
        QTest::addColumn<QString>("sourceDay");
        QTest::addColumn<QString>("sourcePeriod");
        QTest::addColumn<QString>("targetDay");
        QTest::addColumn<QString>("targetPeriod");
        QTest::addColumn<QStringList>("after");
        // Both directions give the same rows, so moving a lesson into an empty slot and swapping
        // an empty slot onto it are one operation.
        QTest::newRow("occupied onto empty") << u"星期一"_s << u"第一节"_s << u"星期五"_s << u"第七节"_s
                                             << QStringList{u"1|005|星期五|008|第七节"_s, u"2|001|星期一|002|第二节"_s};
        QTest::newRow("empty onto occupied") << u"星期五"_s << u"第七节"_s << u"星期一"_s << u"第一节"_s
                                             << QStringList{u"1|005|星期五|008|第七节"_s, u"2|001|星期一|002|第二节"_s};
        QTest::newRow("two periods of one day") << u"星期一"_s << u"第一节"_s << u"星期一"_s << u"第二节"_s
                                                << QStringList{u"1|001|星期一|002|第二节"_s, u"2|001|星期一|001|第一节"_s};
        // Neither slot holds a lesson, so nothing changes.
        QTest::newRow("empty onto empty") << u"星期四"_s << u"第一节"_s << u"星期五"_s << u"第一节"_s
                                          << QStringList{u"1|001|星期一|001|第一节"_s, u"2|001|星期一|002|第二节"_s};
    }

    void swapsWithAnEmptySlotOrWithinADay()
    {
        QFETCH(QString, sourceDay);
        QFETCH(QString, sourcePeriod);
        QFETCH(QString, targetDay);
        QFETCH(QString, targetPeriod);
        QFETCH(QStringList, after);
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s, u"初一1班|星期一|第二节|数学|李四|初一1班|每周"_s});
        // Its result is not examined here; only the rows it leaves behind are.
        swapClassSlots(u"初一1班"_s, sourceDay, sourcePeriod, targetDay, targetPeriod);
        QCOMPARE(f.rows(u"select rowid, ad, an, bd, bn from pn order by rowid"_s), after);
    }

    void aLockInEitherSlotRefusesTheClassSwap_data()
    {
        QTest::addColumn<QString>("lockedSlot");
        QTest::newRow("source") << u"星期一|第一节"_s;
        QTest::newRow("target") << u"星期二|第一节"_s;
    }

    void aLockInEitherSlotRefusesTheClassSwap()
    {
        QFETCH(QString, lockedSlot);
        TimetableFixture f;
        writeLessonSchool();
        // The trailing y on the 初一2班 row locks that lesson, as lockTests below shows for the same
        // field; it sits in the source slot of another class.
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s, u"初一1班|星期二|第一节|数学|李四|初一1班|每周"_s,
                    u"初一2班|星期一|第一节|语文|张三|初一2班|每周|y"_s});
        // Concatenating an, a bar and bn matches the "day|period" form of the test data, so only
        // the 初一1班 lesson in the named slot is locked.
        f.exec(u"update pn set lk = 'y' where cn = '初一1班' and an || '|' || bn = ?"_s, {lockedSlot});
        const QStringList before = lessonRows();
        const SwapOutcome out = swapClassCells(u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第一节"_s);
        // The same refusal text comes back whichever of the two slots holds the lock, and no row
        // changes.
        QCOMPARE(out.refusal, u"锁定！"_s);
        QCOMPARE(lessonRows(), before);
    }

    // 初一2班's locked lesson lies in the target slot and is taught by 张三 too, yet the swap goes
    // through: row 1 reaches 星期二 with jd n because 张三 is busy with 初一2班 there.
    void aLockOfAnotherClassDoesNotStopAClassSwap()
    {
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s, u"初一2班|星期二|第一节|语文|张三|初一2班|每周|y"_s});
        const SwapOutcome out = swapClassCells(u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第一节"_s);
        QCOMPARE(out.refusal, QString());
        QCOMPARE(f.rows(u"select an, jd from pn where rowid = 1"_s), QStringList{u"星期二|n"_s});
    }

    // classLockedAt returns 0 for no lock and -1 for a locked lesson; only a hit writes
    // lockedLessonTeacher and lockedLessonTeacherId, which is why the preset values survive the
    // miss at 第二节.
    void lockTests()
    {
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s, u"初一1班|星期一|第一节|数学|O'Brien|初一1班|双周|y"_s});
        lockedLessonTeacher = u"before"_s;
        lockedLessonTeacherId = u"999"_s;
        QCOMPARE(classLockedAt(u"初一1班"_s, u"星期一"_s, u"第二节"_s), 0);
        QCOMPARE(lockedLessonTeacher, u"before"_s);
        QCOMPARE(lockedLessonTeacherId, u"999"_s);
        QCOMPARE(classLockedAt(u"初一1班"_s, u"星期一"_s, u"第一节"_s), -1);
        QCOMPARE(lockedLessonTeacher, u"O'Brien"_s);
        // 003 is O'Brien's teacher id in this school.
        QCOMPARE(lockedLessonTeacherId, u"003"_s);
        QCOMPARE(teacherLockedAt(u"张三"_s, u"星期一"_s, u"第一节"_s), 0);
        // The lowercase name still finds the locked lesson, so teacher names are matched
        // regardless of letter case; the locked lesson's day alone decides, as the 星期二 call shows.
        QCOMPARE(teacherLockedAt(u"o'brien"_s, u"星期一"_s, u"第一节"_s), -1);
        QCOMPARE(teacherLockedAt(u"O'Brien"_s, u"星期二"_s, u"第一节"_s), 0);
    }

    // 张三 teaches 初一1班 and 初一2班 together in 机房 on 星期一 第一节; 初一1班
    // also has 数学 there in other weeks; 初一2班 has 英语 in the target slot.
    void aTeacherMoveSwapsEveryClassOfTheTeacher()
    {
        // Worked example for jd: row 5, 英语 in even weeks, lands where Class'A's 张三 lesson also
        // runs in even weeks, so it becomes n; rows 1 and 3 run in odd weeks and stay y. Row 4 of
        // 初一2班 goes back to the source slot, while row 6 of Class'A stays put and is not
        // reflagged.
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一1班|星期一|第一节|数学|李四|初一1班|双周"_s,
            u"初一2班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一2班|星期三|第二节|英语|O'Brien|初一2班|每周"_s,
            u"初一1班|星期一|第一节|英语|张三|机房|双周"_s,
            u"Class'A|星期三|第二节|语文|张三|实验室|双周"_s,
        });
        const SwapOutcome out = moveTeacherLessonChecked(u"张三"_s, u"星期一"_s, u"第一节"_s, u"星期三"_s, u"第二节"_s);
        QCOMPARE(out.refusal, QString());
        QCOMPARE(slotRows(), (QStringList{
                                 u"1|初一1班|003|星期三|002|第二节|语文|张三|y|y|"_s,
                                 u"2|初一1班|003|星期三|002|第二节|数学|李四|y|y|"_s,
                                 u"3|初一2班|003|星期三|002|第二节|语文|张三|y|y|"_s,
                                 u"4|初一2班|001|星期一|001|第一节|英语|O'Brien|y|y|"_s,
                                 u"5|初一1班|003|星期三|002|第二节|英语|张三|n|y|"_s,
                                 u"6|Class'A|003|星期三|002|第二节|语文|张三|y|y|"_s,
                             }));
    }

    // The refusal for another lesson names the class, then the locking lesson's teacher id
    // directly followed by the teacher's name; the teacher's own lesson gives only the name.
    void locksStopATeacherMoveBeforeAnythingMoves_data()
    {
        QTest::addColumn<int>("lockedRow");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("the teacher's own lesson") << 1 << u"张三锁定！"_s;
        QTest::newRow("the second class's lesson in the target slot")
            << 4 << u"初一2班 003O'Brien 锁定！将该班级或该教师解锁后再调动"_s;
        QTest::newRow("another teacher's lesson travelling with the class")
            << 2 << u"初一1班 002李四 锁定！将该班级或该教师解锁后再调动"_s;
    }

    void locksStopATeacherMoveBeforeAnythingMoves()
    {
        QFETCH(int, lockedRow);
        QFETCH(QString, refusal);
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一1班|星期一|第一节|数学|李四|初一1班|双周"_s,
            u"初一2班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一2班|星期三|第二节|英语|O'Brien|初一2班|每周"_s,
        });
        // Exactly one row is locked per case, so each refusal can be traced to a single lesson.
        f.exec(u"update pn set lk = 'y' where rowid = ?"_s, {lockedRow});
        const QStringList before = lessonRows();
        const SwapOutcome out = moveTeacherLessonChecked(u"张三"_s, u"星期一"_s, u"第一节"_s, u"星期三"_s, u"第二节"_s);
        QCOMPARE(out.refusal, refusal);
        QCOMPARE(lessonRows(), before);
    }

    // A failure in the middle: the trigger refuses the flags of one moved
    // lesson after others have been rewritten.
    void aFailureInTheMiddleLeavesEveryLessonWhereItWas_data()
    {
        // The same trigger is used to break a class swap and a teacher move.
        QTest::addColumn<bool>("teacherMove");
        QTest::newRow("class swap") << false;
        QTest::newRow("teacher move") << true;
    }

    void aFailureInTheMiddleLeavesEveryLessonWhereItWas()
    {
        QFETCH(bool, teacherMove);
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一2班|星期一|第一节|语文|张三|机房|单周"_s,
            u"初一1班|星期三|第二节|数学|李四|初一1班|每周"_s,
            u"初一2班|星期三|第二节|英语|O'Brien|初一2班|每周"_s,
        });
        // Aborts any update of jd on a 英语 row; row 4 is 初一2班's 英语 in the target slot, so it is
        // among the moved lessons in both variants.
        f.exec(u"create trigger refuse before update of jd on pn when old.kn = '英语' "
               "begin select raise(abort, 'refused'); end"_s);
        const QStringList before = lessonRows();
        // An optional holds the caught error so the checks can run outside the catch block.
        std::optional<AppError> error;
        try {
            if (teacherMove)
                moveTeacherLessonChecked(u"张三"_s, u"星期一"_s, u"第一节"_s, u"星期三"_s, u"第二节"_s);
            else
                swapClassCells(u"初一2班"_s, u"星期一"_s, u"第一节"_s, u"星期三"_s, u"第二节"_s);
        } catch (const AppError& e) {
            error = e;
        }
        // The database's own error reaches the window's guard, which names
        // it by its number and kind.
        QVERIFY(error);
        QCOMPARE(error->source(), ErrorSource::Database);
        // raise(abort) in an SQLite trigger fails the statement with the constraint error code,
        // which is 19.
        QCOMPARE(error->number(), 19);
        QCOMPARE(lessonRows(), before);
        // The rollback must also have closed the transaction, or later writes on timetableDb would
        // join it.
        QVERIFY(!timetableDb.inTransaction());
        // No lesson may be left with a day name starting with * or #, the temporary marks an
        // exchange might leave behind.
        QVERIFY(f.rows(u"select an from pn where an like '*%' or an like '#%'"_s).isEmpty());
    }

    // Days really named with the marks an exchange might use are ordinary days.
    void daysNamedLikeMarksAreOrdinaryDays()
    {
        TimetableFixture f;
        writeLessonSchool();
        // Day ids 006 and 007 are renamed before any lesson is built, so rows 2 and 3 lie in days
        // whose names begin with the marks.
        f.exec(u"update an set an = '*星期一' where id = '006'"_s);
        f.exec(u"update an set an = '#星期二' where id = '007'"_s);
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s,
            u"初一1班|*星期一|第一节|数学|李四|初一1班|每周"_s,
            u"初一1班|#星期二|第一节|英语|O'Brien|初一1班|每周"_s,
            u"初一2班|星期二|第一节|英语|O'Brien|初一2班|每周"_s,
        });
        // Rows 2 and 3 keep their days and ids; row 1 reaches 星期二 with jd y because 初一2班's lesson
        // there is O'Brien's, not 张三's.
        swapClassSlots(u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第一节"_s);
        QCOMPARE(slotRows(), (QStringList{
                                 u"1|初一1班|002|星期二|001|第一节|语文|张三|y|y|"_s,
                                 u"2|初一1班|006|*星期一|001|第一节|数学|李四|y|y|"_s,
                                 u"3|初一1班|007|#星期二|001|第一节|英语|O'Brien|y|y|"_s,
                                 u"4|初一2班|002|星期二|001|第一节|英语|O'Brien|y|y|"_s,
                             }));
    }

    // Apostrophes appear in the class, subject, teacher and room names so that they travel through
    // every query the engine builds.
    void namesWithQuotesMoveLikeAnyOther()
    {
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({u"Class'A|星期一|第一节|P'E|O'Brien|O'Lab|每周"_s, u"Class'A|星期二|第一节|语文|张三|Class'A|每周"_s});
        const SwapOutcome out = moveTeacherLessonChecked(u"O'Brien"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第一节"_s);
        QCOMPARE(out.refusal, QString());
        // The teacher move is also a swap: 语文 in the target slot goes back to 星期一.
        QCOMPARE(f.rows(u"select an, kn from pn order by rowid"_s), (QStringList{u"星期二|P'E"_s, u"星期一|语文"_s}));
        // Locking the whole class makes both kinds of swap refuse; the teacher move refusal names
        // O'Brien, whose own lesson is now locked.
        setClassLock(u"Class'A"_s, true);
        QCOMPARE(swapClassCells(u"Class'A"_s, u"星期一"_s, u"第一节"_s, u"星期二"_s, u"第一节"_s).refusal, u"锁定！"_s);
        QCOMPARE(moveTeacherLessonChecked(u"O'Brien"_s, u"星期二"_s, u"第一节"_s, u"星期三"_s, u"第一节"_s).refusal,
                 u"O'Brien锁定！"_s);
    }
};

TEST_RUNNER(TestSlotSwap)
#include "tst_slotswap.moc"
