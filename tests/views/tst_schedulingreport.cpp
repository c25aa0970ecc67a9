/*
 * Qt Test cases for the scheduling report functions. They cover retesting one lesson for place and
 * teacher conflicts, the order of lessons, the conflict list, fixed lessons left unplaced, lessons
 * in periods marked as not available, and the re-check that names the first conflicting lesson.
 * Lessons are written as text rows of the form class|day|period|subject|teacher|place|weeks
 * through lessonBuilder. Several cases compare timetableFileBytes before and after, requiring that
 * a read leaves the file unchanged. One case ties the in-memory PlacedLessons check to
 * retestLesson lesson by lesson. Another drops a table and requires each report call to throw
 * AppError without changing any stored lesson.
 */
#include "patternweeks.h"
#include "schools.h"
#include "tablerows.h"
#include "coretestmain.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "engine/conflicts.h"
#include "engine/schedulingreport.h"

#include <QTest>

using namespace Qt::StringLiterals;
using F = TimetableFixture;

namespace {
// The stored lesson of a class, day and period.
ReportLesson lessonAt(const QString& cls, const QString& day, const QString& period)
{
    // A linear scan over allLessons. When no lesson matches, a default ReportLesson is returned,
    // so a mistyped slot yields an empty lesson instead of a failure.
    for (const ReportLesson& l : allLessons())
        if (l.cn == cls && l.an == day && l.bn == period)
            return l;
    return {};
}

// Reduces lessons to "class day period" texts joined by single spaces, so lists compare by slot
// alone, without subject or teacher.
QStringList slotsOf(const QList<ReportLesson>& lessons)
{
    QStringList texts;
    for (const ReportLesson& l : lessons)
        texts << l.cn + u' ' + l.an + u' ' + l.bn;
    return texts;
}
} // namespace

class TestSchedulingReport : public QObject {
    Q_OBJECT
private slots:
    // The first row is the lesson re-tested, the others the lessons around it.
    void retestAnswersAgainstEveryOtherLesson_data()
    {
        QTest::addColumn<QStringList>("lessons");
        QTest::addColumn<bool>("place");
        QTest::addColumn<bool>("teacher");
        QTest::newRow("alone in its slot") << QStringList{u"初一1班|星期一|第一节|语文|张三|实验室|每周"_s} << false
                                           << false;
        // 每周 and 单周 share the odd weeks, so the teacher being in two places in one slot is a
        // teacher conflict.
        QTest::newRow("teacher in another place, weeks overlapping")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s,
                           u"初一2班|星期一|第一节|语文|张三|机房|单周"_s}
            << false << true;
        // 单周 and 双周 never share a week, so no conflict is expected.
        QTest::newRow("teacher in another place, odd and even weeks")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,
                           u"初一2班|星期一|第一节|语文|张三|机房|双周"_s}
            << false << false;
        QTest::newRow("teacher's lesson on another day")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s,
                           u"初一2班|星期二|第一节|语文|张三|机房|每周"_s}
            << false << false;
        // The same teacher and subject in 机房 for two classes is a combined lesson that fits the
        // place.
        QTest::newRow("combined classes within the capacity")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|机房|每周"_s,
                           u"初一2班|星期一|第一节|语文|张三|机房|每周"_s}
            << false << false;
        // The same combined pair in 实验室 is expected to be a place conflict.
        QTest::newRow("combined classes beyond the capacity")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|实验室|每周"_s,
                           u"初一2班|星期一|第一节|语文|张三|实验室|每周"_s}
            << true << false;
        // Two teachers in one place give a place conflict, even though 机房 holds two classes.
        QTest::newRow("another teacher in the place")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|机房|每周"_s,
                           u"初一2班|星期一|第一节|数学|李四|机房|每周"_s}
            << true << false;
        // A teacher named 无教师 in two places is not a teacher conflict.
        QTest::newRow("无教师 in two places")
            << QStringList{u"初一1班|星期一|第一节|语文|无教师|初一1班|每周"_s,
                           u"初一2班|星期一|第一节|语文|无教师|机房|每周"_s}
            << false << false;
        // One class with two lessons in odd and even weeks meets no conflict.
        QTest::newRow("one class, odd and even weeks")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,
                           u"初一1班|星期一|第一节|数学|李四|初一1班|双周"_s}
            << false << false;
        // Apostrophes in class, subject and teacher names must still match, and the teacher
        // conflict must be found.
        QTest::newRow("names with apostrophes")
            << QStringList{u"Class'A|星期一|第一节|P'E|O'Brien|机房|每周"_s,
                           u"初一2班|星期一|第一节|P'E|O'Brien|实验室|每周"_s}
            << false << true;
        QTest::newRow("both at once")
            << QStringList{u"初一1班|星期一|第一节|语文|张三|实验室|每周"_s,
                           u"初一2班|星期一|第一节|数学|李四|实验室|每周"_s,
                           u"Class'A|星期一|第一节|英语|张三|机房|单周"_s}
            << true << true;
    }
    void retestAnswersAgainstEveryOtherLesson()
    {
        QFETCH(QStringList, lessons);
        QFETCH(bool, place);
        QFETCH(bool, teacher);
        TimetableFixture fixture;
        writeLessonSchool();
        lessonBuilder().lessonsFromText(lessons);
        // The file bytes are taken after writing, so the comparison below covers only the retest.
        const QByteArray before = timetableFileBytes();
        const QList<ReportLesson> stored = allLessons();
        // The first lesson written is expected to carry rowid 1. It is the lesson re-tested.
        auto tested = std::find_if(stored.begin(), stored.end(), [](const ReportLesson& l) { return l.rowid == 1; });
        QVERIFY(tested != stored.end());
        // Retest compares as a pair: place conflict first, then teacher conflict.
        QCOMPARE(retestLesson(*tested), (Retest{place, teacher}));
        // Retesting must not write to the database file.
        QCOMPARE(timetableFileBytes(), before);
    }

    // Left out of the slot, a lesson alone there meets no lesson at all,
    // whatever its place's capacity says; with a second lesson of the same
    // teacher the capacity counts again.
    void aLessonAloneInItsPlaceIsNoPlaceConflict_data()
    {
        QTest::addColumn<QString>("capacity");
        QTest::addColumn<bool>("withSecondLesson");
        QTest::addColumn<bool>("place");
        QTest::newRow("capacity no number, alone") << u"多"_s << false << false;
        QTest::newRow("capacity 0, alone") << u"0"_s << false << false;
        QTest::newRow("capacity 1, alone") << u"1"_s << false << false;
        QTest::newRow("capacity no number, with another lesson") << u"多"_s << true << true;
        QTest::newRow("capacity 1, with another lesson") << u"1"_s << true << true;
    }
    void aLessonAloneInItsPlaceIsNoPlaceConflict()
    {
        QFETCH(QString, capacity);
        QFETCH(bool, withSecondLesson);
        QFETCH(bool, place);
        TimetableFixture fixture;
        writeLessonSchool();
        // The capacity is stored as text, so the rows can try a non-number such as 多, as well as 0
        // and 1.
        F::exec(u"update rm set bs = ? where rm = '实验室'"_s, {capacity});
        QStringList lessons{u"初一1班|星期一|第一节|语文|张三|实验室|每周"_s};
        if (withSecondLesson)
            lessons << u"初一2班|星期一|第一节|语文|张三|实验室|每周"_s;
        lessonBuilder().lessonsFromText(lessons);
        // The teacher flag is always expected false here, because both lessons share the teacher,
        // the place and the weeks.
        QCOMPARE(retestLesson(lessonAt(u"初一1班"_s, u"星期一"_s, u"第一节"_s)), (Retest{place, false}));
    }

    void lessonsComeInTheOrderOfClassDayAndPeriodIds()
    {
        TimetableFixture fixture;
        writeLessonSchool();
        // Text order would give Class'A first and Wednesday before Tuesday.
        lessonBuilder().lessonsFromText({u"Class'A|星期一|第一节|英语|李四|Class'A|每周"_s, u"初一2班|星期三|第一节|语文|张三|初一2班|每周"_s,
                    u"初一2班|星期二|第二节|语文|张三|初一2班|每周"_s, u"初一2班|星期二|第一节|语文|张三|初一2班|单周"_s,
                    u"初一2班|星期二|第一节|数学|李四|初一2班|双周"_s, u"初一1班|星期五|第一节|语文|张三|初一1班|每周"_s,
                    u"三班|星期四|第一节|语文|李四|三班|每周"_s});
        // Classes come in id order (三班, 初一1班, 初一2班, Class'A). Within 初一2班, 星期二 comes before 星期三
        // and 第一节 before 第二节.
        QCOMPARE(slotsOf(allLessons()),
                 (QStringList{u"三班 星期四 第一节"_s, u"初一1班 星期五 第一节"_s, u"初一2班 星期二 第一节"_s,
                              u"初一2班 星期二 第一节"_s, u"初一2班 星期二 第二节"_s, u"初一2班 星期三 第一节"_s,
                              u"Class'A 星期一 第一节"_s}));
        const QList<ReportLesson> lessons = allLessons();
        // The two lessons of 初一2班 星期二 第一节 keep their storage order: 语文 was written before 数学.
        QCOMPARE(lessons[2].kn, u"语文"_s);
        QCOMPARE(lessons[3].kn, u"数学"_s);
    }

    void conflictListShowsStaleFlagsFirstThenEveryFlaggedLesson()
    {
        TimetableFixture fixture;
        writeReportSchool(patternWeekList);
        const QByteArray before = timetableFileBytes();
        // Both lists are read from a report school built on patternWeekList and compared with its
        // stored expectations.
        QCOMPARE(conflictListRows(), reportSchoolConflictList());
        // The flagged lessons are compared by slot only, in report order.
        QCOMPARE(slotsOf(flaggedLessons()),
                 (QStringList{u"初一1班 星期二 第一节"_s, u"初一2班 星期一 第二节"_s, u"初一2班 星期三 第一节"_s,
                              u"Class'A 星期二 第一节"_s}));
        // Neither listing may write to the database file.
        QCOMPARE(timetableFileBytes(), before);
    }

    void withoutFlagsTheConflictListIsEmpty()
    {
        TimetableFixture fixture;
        writeReportSchool(patternWeekList);
        clearAllFlags();
        QVERIFY(conflictListRows().isEmpty());
        QVERIFY(!flaggedLessonsExist());
        // Marking one row's jm as 'n' directly is enough for flaggedLessonsExist to report true
        // again after every flag was cleared.
        F::exec(u"update pn set jm = 'n' where rowid = 4"_s);
        QVERIFY(flaggedLessonsExist());
    }

    void fixedLessonCountsAsPlacedByClassDayPeriodAndSubject_data()
    {
        QTest::addColumn<QString>("lesson");
        QTest::addColumn<bool>("listed");
        QTest::newRow("placed") << u"初一1班|星期二|第一节|语文|张三|初一1班|每周"_s << false;
        // A different teacher, place or set of weeks still counts as placed. Only class, day,
        // period and subject are matched.
        QTest::newRow("placed with another teacher") << u"初一1班|星期二|第一节|语文|李四|初一1班|每周"_s << false;
        QTest::newRow("placed in some weeks only") << u"初一1班|星期二|第一节|语文|张三|机房|双周"_s << false;
        QTest::newRow("another subject in the cell") << u"初一1班|星期二|第一节|数学|张三|初一1班|每周"_s << true;
        QTest::newRow("another class in the slot") << u"初一2班|星期二|第一节|语文|张三|初一2班|每周"_s << true;
        QTest::newRow("another period") << u"初一1班|星期二|第二节|语文|张三|初一1班|每周"_s << true;
        // A null text writes no lesson, so the fixed lesson has nothing to match.
        QTest::newRow("no lesson at all") << QString() << true;
    }
    void fixedLessonCountsAsPlacedByClassDayPeriodAndSubject()
    {
        QFETCH(QString, lesson);
        QFETCH(bool, listed);
        TimetableFixture fixture;
        writeLessonSchool();
        if (!lesson.isEmpty())
            lessonBuilder().lessonsFromText({lesson});
        // The fixed lesson is always 初一1班 星期二 第一节 语文. It is listed only when no placed lesson
        // matches those four fields.
        F::exec(u"insert into gkn (id, cn, an, bn, kn, tn) values ('001', '初一1班', '星期二', '第一节', '语文', '张三')"_s);
        const QList<QStringList> expected{{u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"语文"_s}};
        QCOMPARE(unplacedFixedLessonRows(), listed ? expected : QList<QStringList>{});
    }

    void unplacedFixedLessonsComeInIdOrder()
    {
        TimetableFixture fixture;
        writeReportSchool(patternWeekList);
        // Both rows share id '001' and are inserted Wednesday first. They are expected at the
        // front of the report school's list, Tuesday before Wednesday.
        F::exec(u"insert into gkn (id, cn, an, bn, kn, tn) values ('001', '初一1班', '星期三', '第二节', '英语', ''), "
                "('001', '初一1班', '星期二', '第二节', '英语', '')"_s);
        QList<QStringList> expected = reportSchoolUnplacedFixedLessons();
        expected.insert(0, {u"初一1班"_s, u"星期二"_s, u"第二节"_s, u"英语"_s});
        expected.insert(1, {u"初一1班"_s, u"星期三"_s, u"第二节"_s, u"英语"_s});
        QCOMPARE(unplacedFixedLessonRows(), expected);
    }

    void everyLessonInANotAvailablePeriodIsListedWhateverItsWeeks()
    {
        TimetableFixture fixture;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({u"初一2班|星期一|第一节|数学|张三|初一2班|双周"_s, u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,
                    u"初一1班|星期一|第一节|英语|李四|初一1班|每周"_s, u"初一1班|星期一|第二节|语文|张三|初一1班|每周"_s,
                    u"Class'A|星期三|第一节|P'E|O'Brien|Class'A|每周"_s});
        // Listed in the table's own order, not by teacher or day.
        F::exec(u"insert into tn1 (id, tn, an, bn, jt) values ('003', 'O''Brien', '星期三', '第一节', '外出'), "
                "('001', '张三', '星期一', '第一节', '开会'), ('001', '张三', '星期五', '第一节', '学习')"_s);
        // The teacher's two lessons at 星期一 第一节 are both listed, one in 单周 and one in 双周. The other
        // teacher's lesson there and the 第二节 lesson are not listed, and the 星期五 row matches no
        // lesson.
        QCOMPARE(unavailablePeriodLessonRows(),
                 (QList<QStringList>{{u"Class'A"_s, u"星期三"_s, u"第一节"_s, u"P'E"_s, u"O'Brien"_s, u"外出"_s},
                                     {u"初一1班"_s, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, u"开会"_s},
                                     {u"初一2班"_s, u"星期一"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"开会"_s}}));
    }

    void emptyTablesGiveEmptyLists()
    {
        TimetableFixture fixture;
        writeLessonSchool();
        // With no lessons, flags, fixed lessons or unavailable periods stored, each list is empty
        // and no conflict is found.
        QVERIFY(conflictListRows().isEmpty());
        QVERIFY(unplacedFixedLessonRows().isEmpty());
        QVERIFY(unavailablePeriodLessonRows().isEmpty());
        QVERIFY(!firstConflictingLesson());
    }

    void recheckFindsTheFirstConflictInTheReportsOrder()
    {
        TimetableFixture fixture;
        writeReportSchool(patternWeekList);
        clearAllFlags();
        // 初一1班's lessons come first: its Tuesday lesson is the first with a
        // conflict (Class'A, whose lesson shares it, comes last).
        const std::optional<ReportLesson> first = firstConflictingLesson();
        QVERIFY(first);
        // The message separates class, day and period with two spaces each.
        QCOMPARE(conflictingLessonMessage(*first), u"初一1班  星期二  第一节  冲突,调动一下。"_s);

        // With 初一1班's Tuesday lessons gone, its Wednesday lesson becomes the first conflict.
        F::exec(u"delete from pn where cn = '初一1班' and an = '星期二'"_s);
        const std::optional<ReportLesson> next = firstConflictingLesson();
        QVERIFY(next);
        QCOMPARE(conflictingLessonMessage(*next), u"初一1班  星期三  第一节  冲突,调动一下。"_s);

        // Removing every Wednesday lesson leaves no conflict, so firstConflictingLesson returns
        // nothing.
        F::exec(u"delete from pn where an = '星期三'"_s);
        QVERIFY(!firstConflictingLesson());
        // Both messages are fixed texts that do not depend on the lessons.
        QCOMPARE(recheckSucceededMessage(), u"排课成功。"_s);
        QCOMPARE(flaggedLessonsLeftMessage(), u"先将冲突课调为不冲突后再用排课复查检查。"_s);
    }

    // The re-check tests every lesson against one read of pn in memory; each
    // answer must be the look-up's (retestLesson) and the lesson it names the
    // first the look-ups find in the report's order. "first" is that lesson's
    // slot, empty when every lesson is clear.
    void recheckInMemoryAgreesWithTheLookUps_data()
    {
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<QStringList>("lessons");
        QTest::addColumn<QString>("first");
        // A null string stands for a row that needs no setup statement, or for a row where every
        // lesson is clear.
        const QString none;
        // One lesson of three classes together in 机房 (capacity 2 unless set).
        const QStringList threeClassesInTheLab{u"初一1班|星期一|第一节|语文|张三|机房|每周"_s,
                                               u"初一2班|星期一|第一节|语文|张三|机房|每周"_s,
                                               u"Class'A|星期一|第一节|语文|张三|机房|每周"_s};
        QTest::newRow("weeks overlapping, teacher in two places")
            << none
            << QStringList{u"初一2班|星期一|第一节|语文|张三|初一2班|单周"_s, u"初一1班|星期一|第一节|语文|张三|机房|每周"_s}
            << u"初一1班 星期一 第一节"_s;
        QTest::newRow("odd and even weeks, teacher in two places")
            << none
            << QStringList{u"初一2班|星期一|第一节|语文|张三|初一2班|单周"_s, u"初一1班|星期一|第一节|语文|张三|机房|双周"_s}
            << none;
        // Both week lists contain 03, so the teacher's two places clash.
        QTest::newRow("specific weeks sharing one week")
            << none
            << QStringList{u"初一1班|星期二|第一节|语文|张三|初一1班|01,02,03"_s, u"初一2班|星期二|第一节|语文|张三|初一2班|03,04"_s}
            << u"初一1班 星期二 第一节"_s;
        // Blanks around the numbers are ignored, so 01, 02 and 03, 04 share no week.
        QTest::newRow("specific weeks apart, one list with blanks")
            << none
            << QStringList{u"初一1班|星期二|第一节|语文|张三|初一1班|01, 02"_s, u"初一2班|星期二|第一节|语文|张三|初一2班| 03,04"_s}
            << none;
        // A capacity of 3 holds the three combined classes exactly.
        QTest::newRow("capacity exactly full")
            << u"update rm set bs = '3' where rm = '机房'"_s
            << threeClassesInTheLab
            << none;
        QTest::newRow("capacity one over")
            << none
            << threeClassesInTheLab
            << u"初一1班 星期一 第一节"_s;
        // A capacity of 2.5 holds only two whole classes, so three classes are one too many.
        QTest::newRow("capacity 2.5 holds two")
            << u"update rm set bs = '2.5' where rm = '机房'"_s
            << threeClassesInTheLab
            << u"初一1班 星期一 第一节"_s;
        // With a capacity that is not a number, even two combined classes are a place conflict.
        QTest::newRow("capacity no number")
            << u"update rm set bs = '多' where rm = '机房'"_s
            << QStringList{u"初一1班|星期一|第一节|语文|张三|机房|每周"_s, u"初一2班|星期一|第一节|语文|张三|机房|每周"_s}
            << u"初一1班 星期一 第一节"_s;
        // Only the first 机房 row (capacity 2) and the first 实验室 row count, so the Tuesday pair in
        // 实验室 is the first conflict. The later 机房 row with capacity 1 has no effect.
        QTest::newRow("a later place row of the same name does not count")
            << u"insert into rm (id, rm, bs) values ('004', '机房', '1'), ('005', '实验室', '2')"_s
            << QStringList{u"初一1班|星期一|第一节|语文|张三|机房|每周"_s, u"初一2班|星期一|第一节|语文|张三|机房|每周"_s,
                           u"初一1班|星期二|第一节|语文|李四|实验室|每周"_s, u"初一2班|星期二|第一节|语文|李四|实验室|每周"_s}
            << u"初一1班 星期二 第一节"_s;
        QTest::newRow("a place shared by classes, another teacher in other weeks")
            << none
            << QStringList{u"初一1班|星期一|第一节|语文|张三|机房|单周"_s, u"初一2班|星期一|第一节|语文|张三|机房|单周"_s,
                           u"Class'A|星期一|第一节|数学|李四|机房|双周"_s}
            << none;
        // 单周 lies within 每周, so two teachers meet in 机房. 初一2班 is named because its class id comes
        // before Class'A's.
        QTest::newRow("a place shared by classes, another teacher in the same weeks")
            << none
            << QStringList{u"Class'A|星期一|第一节|数学|李四|机房|单周"_s, u"初一2班|星期一|第一节|语文|张三|机房|每周"_s}
            << u"初一2班 星期一 第一节"_s;
        // The combined lesson alone would fit 机房, but the same teacher also teaches elsewhere in
        // the odd weeks.
        QTest::newRow("a teacher's combined lesson and one elsewhere")
            << none
            << QStringList{u"初一1班|星期三|第一节|语文|张三|机房|每周"_s, u"初一2班|星期三|第一节|语文|张三|机房|每周"_s,
                           u"Class'A|星期三|第一节|语文|张三|初一2班|单周"_s}
            << u"初一1班 星期三 第一节"_s;
        QTest::newRow("a teacher's combined lesson alone")
            << none
            << QStringList{u"初一1班|星期三|第一节|语文|张三|机房|每周"_s, u"初一2班|星期三|第一节|语文|张三|机房|每周"_s}
            << none;
        // Unlike 无教师, a teacher name of one blank still counts as a teacher in two places.
        QTest::newRow("a teacher of blanks in two places")
            << none
            << QStringList{u"初一1班|星期一|第一节|语文| |初一1班|每周"_s, u"初一2班|星期一|第一节|语文| |机房|每周"_s}
            << u"初一1班 星期一 第一节"_s;
        QTest::newRow("an empty place key is never tested")
            << none
            << QStringList{u"初一1班|星期一|第一节|语文|张三||每周"_s, u"初一2班|星期一|第一节|数学|李四||每周"_s}
            << none;
        // The slot text is two blanks, a space, two blanks and a space, so six spaces come before
        // 第一节.
        QTest::newRow("blank day and class names")
            << none
            << QStringList{u"  |  |第一节|语文|张三|实验室|每周"_s, u"初一2班|  |第一节|数学|李四|实验室|每周"_s}
            << u"      第一节"_s;
        // LAB and lab both match the place row Lab, whose capacity is 1. Tom and tom are one
        // teacher.
        QTest::newRow("names matched ignoring letter case")
            << u"insert into rm (id, rm, bs) values ('004', 'Lab', '1')"_s
            << QStringList{u"初一1班|Mon|P1|语文|Tom|LAB|每周"_s, u"初一2班|MON|p1|数学|tom|初一2班|每周"_s,
                           u"Class'A|mon|P1|英语|O'Brien|lab|单周"_s}
            << u"初一1班 Mon P1"_s;
        QTest::newRow("无教师 in two places")
            << none
            << QStringList{u"初一1班|星期一|第一节|语文|无教师|初一1班|每周"_s, u"初一2班|星期一|第一节|语文|无教师|机房|每周"_s}
            << none;
        // Class'A is stored first, but 初一2班 comes first in class-id order, and its 星期一 lesson
        // meets Class'A's teacher in another place.
        QTest::newRow("the first by class id, not by storage")
            << none
            << QStringList{u"Class'A|星期一|第一节|语文|张三|机房|每周"_s, u"初一2班|星期二|第一节|数学|李四|机房|每周"_s,
                           u"初一2班|星期一|第一节|英语|张三|实验室|每周"_s, u"初一2班|星期二|第一节|数学|O'Brien|机房|单周"_s}
            << u"初一2班 星期一 第一节"_s;
    }
    void recheckInMemoryAgreesWithTheLookUps()
    {
        QFETCH(QString, setUp);
        QFETCH(QStringList, lessons);
        QFETCH(QString, first);
        TimetableFixture fixture;
        writeLessonSchool();
        if (!setUp.isEmpty())
            F::exec(setUp);
        lessonBuilder().lessonsFromText(lessons);

        // The in-memory answers are keyed by rowid, so they can be matched to allLessons whatever
        // order PlacedLessons uses.
        QHash<qint64, Retest> inMemory;
        {
            // The block limits the Transaction to the single read of the placed lessons.
            Transaction snapshot(timetableDb);
            const PlacedLessons placed = PlacedLessons::read();
            for (qsizetype i = 0; i < placed.size(); ++i)
                inMemory.insert(placed.rowid(i), Retest{placed.placeConflict(i), placed.teacherConflict(i)});
        }
        const QList<ReportLesson> stored = allLessons();
        // Equal sizes mean every stored lesson got exactly one in-memory answer.
        QCOMPARE(inMemory.size(), stored.size());
        std::optional<ReportLesson> firstLookedUp;
        for (const ReportLesson& l : stored) {
            const Retest lookedUp = retestLesson(l);
            QCOMPARE(inMemory.value(l.rowid), lookedUp);
            // The first lesson, in allLessons order, that has either conflict is the one the
            // re-check must name.
            if (!firstLookedUp && lookedUp.any())
                firstLookedUp = l;
        }
        QCOMPARE(firstLookedUp ? slotsOf({*firstLookedUp}).first() : QString(), first);
        const std::optional<ReportLesson> found = firstConflictingLesson();
        // Both must agree that a conflict exists. When it does, they must name the same rowid and
        // give the same message.
        QCOMPARE(found.has_value(), firstLookedUp.has_value());
        if (found) {
            QCOMPARE(found->rowid, firstLookedUp->rowid);
            QCOMPARE(conflictingLessonMessage(*found), conflictingLessonMessage(*firstLookedUp));
        }
    }

    // Among many lessons in conflict (more than one statement's bound values)
    // the first in the report's order is named.
    void recheckNamesTheFirstOfManyConflicts()
    {
        TimetableFixture fixture;
        writeLessonSchool();
        QStringList lessons;
        // 1200 lessons in one 机房 slot, alternating two teachers and classes, so each of them is a
        // place conflict.
        for (int k = 0; k < 1200; ++k)
            lessons << (k % 2 ? u"Class'A|星期一|第一节|语文|张三|机房|每周"_s : u"初一2班|星期一|第一节|数学|李四|机房|每周"_s);
        // Two 单周 lessons of one teacher in two places. They are stored last, but 初一1班 sorts first
        // by class id.
        lessons << u"初一1班|星期二|第一节|英语|O'Brien|实验室|单周"_s << u"初一1班|星期二|第一节|英语|O'Brien|机房|单周"_s;
        lessonBuilder().lessonsFromText(lessons);
        const std::optional<ReportLesson> found = firstConflictingLesson();
        QVERIFY(found);
        // With 1200 rows written before them, the first of the two appended lessons is row 1201.
        QCOMPARE(found->rowid, 1201);
        QCOMPARE(conflictingLessonMessage(*found), u"初一1班  星期二  第一节  冲突,调动一下。"_s);
    }

    void aDatabaseErrorInTheRetestLeavesEveryLessonAsItWas()
    {
        TimetableFixture fixture;
        writeReportSchool(patternWeekList);
        const QStringList before = storedLessons();
        const ReportLesson lesson = lessonAt(u"初一2班"_s, u"星期三"_s, u"第一节"_s);
        // With the rm table gone, each report call below is expected to throw AppError.
        F::exec(u"drop table rm"_s);
        QVERIFY_THROWS_EXCEPTION(AppError, retestLesson(lesson));
        QVERIFY_THROWS_EXCEPTION(AppError, conflictListRows());
        QVERIFY_THROWS_EXCEPTION(AppError, firstConflictingLesson());
        QCOMPARE(storedLessons(), before);
        // No stored day name may begin with a literal '%'. The backslash escape makes the pattern
        // match that character itself rather than any text.
        QVERIFY(F::rows(u"select an from pn where an like '\\%%' escape '\\'"_s).isEmpty());
    }
};

TEST_RUNNER(TestSchedulingReport)
#include "tst_schedulingreport.moc"
