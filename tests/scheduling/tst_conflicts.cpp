/*
 * Checks teacherConflict and placeConflict, which return 0 for no clash and -1 for a clash,
 * against lessons already placed in the slot. placeAll writes those lessons through the lesson
 * builder. Each data row then tests one lesson on 星期一 第一节 and also checks that neither call writes
 * to pn. Further tests cover placeCapacity, which looks up a place's capacity by name, and the
 * case where a place without a capacity never clashes.
 */
#include "patternweeks.h"
#include "schools.h"
#include "tablerows.h"
#include "coretestmain.h"

#include "engine/conflicts.h"

using namespace Qt::StringLiterals;

// Lessons already placed, all on 星期一 第一节 unless they name another slot,
// as "class|teacher|placeKey|weeks[|day|period]".
static void placeAll(const QStringList& lessons)
{
    for (const QString& l : lessons) {
        const QStringList v = l.split(u'|');
        // Day and period default to the tested slot when the text leaves them out.
        const QString day = v.size() > 4 ? v.at(4) : u"星期一"_s;
        const QString period = v.size() > 5 ? v.at(5) : u"第一节"_s;
        // The subject is always 语文, since neither check here reads the subject.
        lessonBuilder().lessonsFromText({QStringList{v.at(0), day, period, u"语文"_s, v.at(1), v.at(2), v.at(3)}.join(u'|')});
    }
}

class TestConflicts : public QObject {
    Q_OBJECT
private slots:
    // The tested lesson: teacher, place key and weeks, on 星期一 第一节.
    void teacherAndPlaceTests_data()
    {
        QTest::addColumn<QStringList>("placed");
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("placeKey");
        QTest::addColumn<QString>("weeks");
        QTest::addColumn<int>("teacherClash");
        QTest::addColumn<int>("placeClash");

        QTest::newRow("nothing placed") << QStringList{} << u"张三"_s << u"实验室"_s << u"每周"_s << 0 << 0;
        // Odd and even weeks share no week, so the same teacher in two rooms does not clash.
        QTest::newRow("odd weeks beside even weeks, other rooms")
            << QStringList{u"初一1班|张三|初一1班|单周"_s} << u"张三"_s << u"初一2班x"_s << u"双周"_s << 0 << 0;
        // Every week overlaps odd weeks, so the teacher clashes. 机房 holds only this one lesson,
        // below its capacity of 2.
        QTest::newRow("every week beside odd weeks, other rooms")
            << QStringList{u"初一1班|张三|初一1班|单周"_s} << u"张三"_s << u"机房"_s << u"每周"_s << -1 << 0;
        // Two classes' own rooms are different rooms for the teacher, but neither is a place, so
        // only the teacher clashes.
        QTest::newRow("two own rooms of one teacher")
            << QStringList{u"初一1班|张三|初一1班|每周"_s} << u"张三"_s << u"Class'A"_s << u"每周"_s << -1 << 0;
        // The same teacher in the same place, compared ignoring case, is one combined class and
        // not a teacher clash. Lab is not in rm, so it has no capacity to exceed.
        QTest::newRow("place key compared ignoring case")
            << QStringList{u"初一1班|张三|Lab|每周"_s} << u"张三"_s << u"LAB"_s << u"每周"_s << 0 << 0;
        QTest::newRow("teacher found ignoring case")
            << QStringList{u"初一1班|O'Brien|机房|每周"_s} << u"o'brien"_s << u"实验室"_s << u"单周"_s << -1 << 0;
        QTest::newRow("another slot is no conflict")
            << QStringList{u"初一1班|张三|机房|每周|星期二|第一节"_s, u"初一1班|张三|机房|每周|星期一|第二节"_s}
            << u"张三"_s << u"实验室"_s << u"每周"_s << 0 << 0;
        // 实验室 has capacity 1 and already holds one lesson, so a second class there exceeds it.
        QTest::newRow("combined class, capacity 1")
            << QStringList{u"初一1班|张三|实验室|每周"_s} << u"张三"_s << u"实验室"_s << u"每周"_s << 0 << -1;
        QTest::newRow("combined class, capacity 2")
            << QStringList{u"初一1班|张三|机房|每周"_s} << u"张三"_s << u"机房"_s << u"每周"_s << 0 << 0;
        // Two lessons already overlap every week in 机房 (capacity 2), so a third goes over.
        QTest::newRow("third combined class, capacity 2")
            << QStringList{u"初一1班|张三|机房|每周"_s, u"Class'A|张三|机房|单周"_s} << u"张三"_s << u"机房"_s
            << u"每周"_s << 0 << -1;
        // Both placed lessons are in odd weeks, so an even-week lesson meets none of them and the
        // capacity still has room.
        QTest::newRow("capacity counts only overlapping weeks")
            << QStringList{u"初一1班|张三|机房|单周"_s, u"Class'A|张三|机房|单周"_s} << u"张三"_s << u"机房"_s
            << u"双周"_s << 0 << 0;
        // A different teacher already in the place clashes in overlapping weeks even though
        // capacity 2 is not reached.
        QTest::newRow("another teacher in the place, capacity 2")
            << QStringList{u"初一1班|李四|机房|每周"_s} << u"张三"_s << u"机房"_s << u"单周"_s << 0 << -1;
        QTest::newRow("another teacher in other weeks")
            << QStringList{u"初一1班|李四|实验室|双周"_s} << u"张三"_s << u"实验室"_s << u"单周"_s << 0 << 0;
        // 无教师 is never a teacher clash, even in another room in the same weeks.
        QTest::newRow("no teacher never clashes as a teacher")
            << QStringList{u"初一1班|无教师|初一1班|每周"_s} << u"无教师"_s << u"Class'A"_s << u"每周"_s << 0 << 0;
        // Two 无教师 lessons in one place count as one teacher's combined class, within capacity 2.
        QTest::newRow("two no-teacher lessons count as one teacher")
            << QStringList{u"初一1班|无教师|机房|每周"_s} << u"无教师"_s << u"机房"_s << u"每周"_s << 0 << 0;
        // 无教师 and a real teacher are different teachers, so sharing the place clashes.
        QTest::newRow("no teacher beside a real teacher")
            << QStringList{u"初一1班|张三|机房|每周"_s} << u"无教师"_s << u"机房"_s << u"每周"_s << 0 << -1;
        // 初一2班 is in rm with capacity 5, so a class lesson in its own room 初一2班 occupies that
        // place against another teacher.
        QTest::newRow("a place named like a class holds its own-room lessons")
            << QStringList{u"初一2班|李四|初一2班|每周"_s} << u"张三"_s << u"初一2班"_s << u"每周"_s << 0 << -1;
        // 初一1班 is not in rm, so its own-room lessons occupy no place.
        QTest::newRow("own room is no place")
            << QStringList{u"初一1班|李四|初一1班|每周"_s} << u"张三"_s << u"初一1班"_s << u"每周"_s << 0 << 0;
        // Quotes in names are matched intact: the teacher clashes across two different places, and
        // Class'A is not in rm.
        QTest::newRow("a quote in teacher and place")
            << QStringList{u"初一1班|O'Brien|O'Lab|每周"_s} << u"O'Brien"_s << u"Class'A"_s << u"每周"_s << -1 << 0;
    }

    void teacherAndPlaceTests()
    {
        QFETCH(QStringList, placed);
        QFETCH(QString, teacher);
        QFETCH(QString, placeKey);
        QFETCH(QString, weeks);
        QFETCH(int, teacherClash);
        QFETCH(int, placeClash);
        TimetableFixture f;
        writeLessonSchool();
        placeAll(placed);
        // Fixed patterns are turned into their week lists; any other text is passed on as the list
        // itself.
        const QString list = weeks == u"每周"_s   ? everyWeekList()
                             : weeks == u"单周"_s ? oddWeekList()
                             : weeks == u"双周"_s ? evenWeekList()
                                                  : weeks;
        // Taken before both checks so the last comparison proves the checks write nothing.
        const QStringList before = lessonRows();
        QCOMPARE(teacherConflict(teacher, u"星期一"_s, u"第一节"_s, list, placeKey), teacherClash);
        QCOMPARE(placeConflict(teacher, placeKey, u"星期一"_s, u"第一节"_s, list), placeClash);
        QCOMPARE(lessonRows(), before);
    }

    // No school is written, so rm is empty and another teacher's lesson in 机房 still gives no place
    // conflict.
    void noPlacesMeansNoPlaceConflict()
    {
        TimetableFixture f;
        placeAll({u"初一1班|李四|机房|每周"_s});
        QCOMPARE(placeConflict(u"张三"_s, u"机房"_s, u"星期一"_s, u"第一节"_s, everyWeekList()), 0);
        QCOMPARE(placeCapacity(u"机房"_s), QString());
    }

    // The name 机房 has two rows, and the first one inserted wins even though its id is larger. The
    // lookup ignores case, so lab'1 finds Lab'1. An unknown or empty name gives an empty capacity.
    void capacityIsTheFirstPlaceOfThatName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("capacity");
        QTest::newRow("first of two rows") << u"机房"_s << u"2"_s;
        QTest::newRow("other case") << u"lab'1"_s << u"3"_s;
        QTest::newRow("no such place") << u"操场"_s << QString();
        QTest::newRow("empty name") << QString() << QString();
    }

    void capacityIsTheFirstPlaceOfThatName()
    {
        QFETCH(QString, name);
        QFETCH(QString, capacity);
        TimetableFixture f;
        f.exec(u"insert into rm (id, rm, bs) values ('009', '机房', '2'), ('001', '机房', '7'), ('002', 'Lab''1', '3')"_s);
        QCOMPARE(placeCapacity(name), capacity);
    }

    void anEmptyCapacityMakesNoPlace()
    {
        TimetableFixture f;
        // An empty capacity is treated like an unknown place: another teacher's lesson there is no
        // conflict.
        f.exec(u"insert into rm (id, rm, bs) values ('001', '机房', '')"_s);
        placeAll({u"初一1班|李四|机房|每周"_s});
        QCOMPARE(placeConflict(u"张三"_s, u"机房"_s, u"星期一"_s, u"第一节"_s, everyWeekList()), 0);
    }
};

TEST_RUNNER(TestConflicts)
#include "tst_conflicts.moc"
