/*
 * Checks the statistics engine against timetables built case by case. It covers the teacher count
 * tables by period and by day, the per-slot subject counts, and the checks for runs of three,
 * shared slots, uneven spread and repeated periods, plus ordering and slot-name lookups. Most
 * cases open their own TimetableFixture, write the template school's teachers and subjects, and
 * place lessons through SchoolBuilder with the helpers below. Some then respell names or ids with
 * F::exec before comparing the engine's rows with expected texts. Period 003 is 课间操 and has no
 * lesson column, so period 008 falls in the seventh one. Many cases pin down that names and ids
 * match ignoring letter case, and that a row shows whichever spelling the database's grouping
 * returns.
 */
#include "schools.h"
#include "coretestmain.h"
#include "timetablefixture.h"

#include "engine/statistics.h"

#include <QTest>

using namespace Qt::StringLiterals;
using F = TimetableFixture;
using Rows = QList<QStringList>;
// Lets QTest data columns and QFETCH carry lists of PlacedLesson.
Q_DECLARE_METATYPE(QList<PlacedLesson>)

namespace {
// Two teachers of the template school; the expected rows show 张三 with id 001 and 李四 with id 002.
const QString zhang = u"张三"_s;
const QString li = u"李四"_s;
// Teacher text for lessons without a teacher: such lessons get no row in the teacher tables and
// never count in threeInARow, yet unevenSpread counts them.
const QString none = u"无教师"_s;

// Places one 语文 lesson by day and period id; teacher, class and weeks default to 张三, 一班 and 每周, so
// at("001", "002") is 张三 teaching 一班 every week on 星期一 第二节.
PlacedLesson at(const QString& day, const QString& period, const QString& teacher = u"张三"_s,
          const QString& cls = u"一班"_s, const QString& weeks = u"每周"_s)
{
    return lessonAt(cls, day, period, u"语文"_s, teacher, weeks);
}

// A lesson of 一班 and the subject on a day, in a period of its own.
PlacedLesson subjectOn(const QString& subject, const QString& day, const QString& period = u"001"_s,
                 const QString& weeks = u"每周"_s)
{
    // The teacher is fixed to 张三, so only subject, day, period and weeks vary between these
    // lessons.
    return lessonAt(u"一班"_s, day, period, subject, zhang, weeks);
}
// The teachers and subjects of the template school and these lessons.
void writeLessons(const QList<PlacedLesson>& lessons)
{
    writeTeachersAndSubjects();
    SchoolBuilder().lessons(lessons);
}
// The same with Tom as teacher 005.
void writeLessonsWithTom(const QList<PlacedLesson>& lessons)
{
    writeTeachersAndSubjects();
    // Tom is added as teacher 005 before the lessons are written, so rows naming Tom, TOM or tom
    // all show id 005 in the expected rows.
    SchoolBuilder().teacher(u"005"_s, u"Tom"_s);
    SchoolBuilder().lessons(lessons);
}
} // namespace

class TestStatistics : public QObject {
    Q_OBJECT
private slots:
    // Keys are cell texts; the expected list holds their indexes from first to last. Numeric texts
    // compare by value, so 2, 10, 9 gives 10, 9, 2, that is indexes 1, 2, 0. Empty texts go last
    // in their own order, so "", 1, "", 3 gives 3, 1, 0, 2. Equal keys keep their order. Other
    // texts sort descending ignoring case, so b, A, C, a gives C, b, A, a.
    void descendingOrderPutsTheLargestFirstAndEmptyCellsLast_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<int>>("order");
        QTest::newRow("counts by value, not as text") << QStringList{u"2"_s, u"10"_s, u"9"_s} << QList<int>{1, 2, 0};
        QTest::newRow("empty cells last") << QStringList{u""_s, u"1"_s, u""_s, u"3"_s} << QList<int>{3, 1, 0, 2};
        QTest::newRow("equal counts keep their order") << QStringList{u"1"_s, u"2"_s, u"1"_s} << QList<int>{1, 0, 2};
        QTest::newRow("names descending, letter case ignored")
            << QStringList{u"b"_s, u"A"_s, u"C"_s, u"a"_s} << QList<int>{2, 0, 1, 3};
        QTest::newRow("numbers before other texts") << QStringList{u"甲"_s, u"5"_s, u""_s} << QList<int>{1, 0, 2};
    }
    void descendingOrderPutsTheLargestFirstAndEmptyCellsLast()
    {
        QFETCH(QStringList, keys);
        // descendingOrder returns a list of indexes, compared as a whole against the row's order.
        QTEST(descendingOrder(keys), "order");
    }

    void teacherTablesCountEveryLessonInItsNamedColumn()
    {
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        // A lesson in the public period and one in an unnamed period count in
        // no column; the teacher still has a row. Names match as the database
        // compares them. The lesson of 一班 and 二班 together counts once, and
        // so do the odd and the even weeks of one slot.
        F::exec(u"update bn set bn = 'A节' where id = '001'"_s);
        // 张三's lessons of 一班 and 二班 on 星期一 in period 001 share one slot, as do his odd and even
        // weeks on 星期二 in period 002; 李四 teaches in periods 003 and 009, which have no column.
        SchoolBuilder().lessons({at(u"001"_s, u"001"_s), at(u"001"_s, u"001"_s, zhang, u"二班"_s),
                      at(u"002"_s, u"002"_s, zhang, u"一班"_s, u"单周"_s),
                      at(u"002"_s, u"002"_s, zhang, u"一班"_s, u"双周"_s), at(u"001"_s, u"003"_s, li),
                      at(u"001"_s, u"009"_s, li), at(u"003"_s, u"004"_s, none)});
        // Runs after the lessons are written and gives their rows for period 001 the small-letter
        // spelling a节, while the heading keeps A节; the count still lands under A节.
        F::exec(u"update pn set bn = 'a节' where bd = '001'"_s);
        // School scope takes no class, so an empty QString is passed.
        const CountTable periods = TeacherCountTables().periods(QString(), CountScope::School);
        QVERIFY(periods.built);
        // Three leading columns, then one per named lesson period: 课间操 in period 003 and the
        // unnamed period 009 get none, leaving seven.
        QCOMPARE(periods.heading, (QStringList{u"科目"_s, u"编号"_s, u"老师"_s, u"A节"_s, u"第二节"_s, u"第三节"_s,
                                               u"第四节"_s, u"第五节"_s, u"第六节"_s, u"第七节"_s}));
        // 张三 gets 1 under A节 and 1 under 第二节, each slot counted once; 李四 keeps an empty row; the
        // 无教师 lesson adds no row; the 科目 column stays empty.
        QCOMPARE(periods.rows, (Rows{{u""_s, u"001"_s, zhang, u"1"_s, u"1"_s, u""_s, u""_s, u""_s, u""_s, u""_s},
                                     {u""_s, u"002"_s, li, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s}}));
        const CountTable days = TeacherCountTables().days(QString(), CountScope::School);
        // The day table counts by day only, so both of 李四's lessons count on 星期一 though neither
        // has a period column.
        QCOMPARE(days.rows, (Rows{{u""_s, u"001"_s, zhang, u"1"_s, u"1"_s, u""_s, u""_s, u""_s},
                                  {u""_s, u"002"_s, li, u"2"_s, u""_s, u""_s, u""_s, u""_s}}));
    }

    // A teacher's lesson is one slot, however many classes sit in it and
    // whatever their weeks; the subject table still counts every class, the
    // shared-slot check every week list.
    void aLessonOfSeveralClassesCountsOnceForItsTeacher_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QStringList>("zhangPeriods"); // 第一节 to 第七节
        QTest::addColumn<QStringList>("zhangDays");    // 星期一 to 星期五
        QTest::addColumn<Rows>("shared");              // sharedSlots(张三, 李四)
        QTest::addColumn<QString>("subjectCount");     // 语文 on 星期一 第一节
        const QString e;
        // Every lesson this builds sits on 星期一 in period 001.
        const auto slot = [](const QString& cls, const QString& teacher = u"张三"_s,
                             const QString& weeks = u"每周"_s) { return at(u"001"_s, u"001"_s, teacher, cls, weeks); };
        // Expected counts for a single lesson: seven period cells and five day cells, only the
        // first filled.
        const QStringList once{u"1"_s, e, e, e, e, e, e};
        const QStringList onceOnMonday{u"1"_s, e, e, e, e};
        // The row sharedSlots gives for 星期一 第一节.
        const QStringList firstPeriod{u"星期一"_s, u"第一节"_s};
        QTest::newRow("two classes together")
            << QList<PlacedLesson>{slot(u"一班"_s), slot(u"二班"_s)} << once << onceOnMonday << Rows{} << u"2"_s;
        QTest::newRow("three classes together")
            << QList<PlacedLesson>{slot(u"一班"_s), slot(u"二班"_s), slot(u"三班"_s)} << once << onceOnMonday << Rows{}
            << u"3"_s;
        // 李四's 三班 lesson shares the slot, so sharedSlots lists it once and 语文 counts three
        // classes.
        QTest::newRow("another teacher in the slot")
            << QList<PlacedLesson>{slot(u"一班"_s), slot(u"二班"_s), slot(u"三班"_s, li)} << once << onceOnMonday
            << Rows{firstPeriod} << u"3"_s;
        // 张三's odd weeks of 一班 and 二班 are one lesson and his even weeks another, so sharedSlots
        // lists the slot twice, while the teacher tables still count 1 and the subject cell counts
        // all four rows.
        QTest::newRow("odd and even weeks in one slot are one lesson")
            << QList<PlacedLesson>{slot(u"一班"_s, zhang, u"单周"_s), slot(u"二班"_s, zhang, u"单周"_s),
                                   slot(u"一班"_s, zhang, u"双周"_s), slot(u"三班"_s, li)}
            << once << onceOnMonday << Rows{firstPeriod, firstPeriod} << u"4"_s;
        // Two slots on 星期一: 张三 counts 1 in each of 第一节 and 第二节 and 2 on the day; 李四 shares only
        // 第二节; 语文 in 第一节 counts the two classes.
        QTest::newRow("lessons in two periods of one day")
            << QList<PlacedLesson>{slot(u"一班"_s), slot(u"二班"_s), at(u"001"_s, u"002"_s, zhang, u"一班"_s),
                                   at(u"001"_s, u"002"_s, zhang, u"二班"_s), at(u"001"_s, u"002"_s, li, u"三班"_s)}
            << QStringList{u"1"_s, u"1"_s, e, e, e, e, e} << QStringList{u"2"_s, e, e, e, e}
            << Rows{{u"星期一"_s, u"第二节"_s}} << u"2"_s;
    }
    void aLessonOfSeveralClassesCountsOnceForItsTeacher()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QStringList, zhangPeriods);
        QFETCH(QStringList, zhangDays);
        QFETCH(Rows, shared);
        TimetableFixture fixture;
        writeLessons(lessons);
        // 李四, when there, has one lesson on 星期一 in a slot of 张三's.
        const int teachers = shared.isEmpty() ? 1 : 2;
        // CurrentClass with 一班 must give the same rows as School, including 李四's row though he
        // teaches only 三班 here.
        for (const CountScope scope : {CountScope::School, CountScope::CurrentClass}) {
            const CountTable periods = TeacherCountTables().periods(u"一班"_s, scope);
            QCOMPARE(periods.rows.size(), teachers);
            // Row 0 is 张三, the teacher with the lower id.
            QCOMPARE(periods.rows[0][2], zhang);
            // mid(3) skips the 科目, id and name columns, leaving the counts.
            QCOMPARE(periods.rows[0].mid(3), zhangPeriods);
            const CountTable days = TeacherCountTables().days(u"一班"_s, scope);
            QCOMPARE(days.rows.size(), teachers);
            QCOMPARE(days.rows[0][2], zhang);
            QCOMPARE(days.rows[0].mid(3), zhangDays);
            // 李四's single lesson counts 1 on 星期一.
            if (teachers == 2)
                QCOMPARE(days.rows[1].mid(2, 2), (QStringList{li, u"1"_s}));
        }
        QTEST(sharedSlots(zhang, li), "shared");
        // The subject table has one row per slot with a column per subject; row 0 must be 星期一 第一节.
        const CountTable subjects = slotSubjectCounts();
        QCOMPARE(subjects.rows[0].mid(0, 2), (QStringList{u"星期一"_s, u"第一节"_s}));
        // The 语文 column is found by heading text rather than a fixed index.
        QTEST(subjects.rows[0][subjects.heading.indexOf(u"语文"_s)], "subjectCount");
    }

    // A slot in which a teacher teaches is one lesson of the teacher tables,
    // whatever classes, places and week lists its rows hold. The counts are
    // the same from the one read in memory and from the grouped query that
    // the tables take once the teacher's name is spelt in two letter cases:
    // each case is counted, then counted again with the last row's name in
    // small letters. Counts of Tom: 第一节 to 第七节, 星期一 to 星期五.
    void aSlotCountsOnceForItsTeacherOnEitherPath_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QStringList>("periods");
        QTest::addColumn<QStringList>("days");
        const QString e;
        // Every lesson this builds is 语文 taught by Tom, by default on 星期一 in period 001 every
        // week.
        const auto tom = [](const QString& cls, const QString& day = u"001"_s, const QString& period = u"001"_s,
                            const QString& pattern = u"每周"_s) {
            return lessonAt(cls, day, period, u"语文"_s, u"Tom"_s, pattern);
        };
        const auto oddWeeks = [&tom](const QString& cls) { return tom(cls, u"001"_s, u"001"_s, u"单周"_s); };
        const auto evenWeeks = [&tom](const QString& cls) { return tom(cls, u"001"_s, u"001"_s, u"双周"_s); };
        // Moves a lesson to a named place, setting the place and the text shown to the same value.
        const auto inPlace = [](PlacedLesson l, const QString& place) {
            l.place = place;
            l.shown = place;
            return l;
        };
        // Replaces the week pattern with 特定 and an explicit week list; the list with spaces around
        // 2,4,6 must still fall in the same slot.
        const auto inWeeks = [](PlacedLesson l, const QString& weeks) {
            l.pattern = u"特定"_s;
            l.weeks = weeks;
            return l;
        };
        // Respells the teacher name while keeping the rest of the lesson.
        const auto spelt = [](PlacedLesson l, const QString& name) {
            l.teacher = name;
            return l;
        };
        const QStringList once{u"1"_s, e, e, e, e, e, e};
        const QStringList onceOnMonday{u"1"_s, e, e, e, e};
        QTest::newRow("a lesson of two classes together")
            << QList<PlacedLesson>{tom(u"一班"_s), tom(u"二班"_s)} << once << onceOnMonday;
        QTest::newRow("two places at once")
            << QList<PlacedLesson>{inPlace(tom(u"一班"_s), u"机房"_s), inPlace(tom(u"二班"_s), u"实验室"_s)} << once
            << onceOnMonday;
        QTest::newRow("one class in odd weeks, another in even weeks")
            << QList<PlacedLesson>{oddWeeks(u"一班"_s), evenWeeks(u"二班"_s)}
            << once << onceOnMonday;
        // One class in one slot, split by place and by weeks, still counts as one lesson.
        QTest::newRow("odd weeks in a place, even weeks in the own room")
            << QList<PlacedLesson>{inPlace(oddWeeks(u"一班"_s), u"机房"_s), evenWeeks(u"一班"_s)}
            << once << onceOnMonday;
        QTest::newRow("specific weeks")
            << QList<PlacedLesson>{inWeeks(tom(u"一班"_s), u"1-8"_s), inWeeks(tom(u"一班"_s), u"9-16"_s),
                                   inWeeks(tom(u"二班"_s), u" 2,4,6 "_s)}
            << once << onceOnMonday;
        // Tom and TOM on 星期一 period 001 are one lesson; TOM in period 002 is another, so 第一节 and
        // 第二节 get 1 each and 星期一 gets 2.
        QTest::newRow("a name in two letter cases")
            << QList<PlacedLesson>{tom(u"一班"_s), spelt(tom(u"二班"_s), u"TOM"_s),
                                   spelt(tom(u"一班"_s, u"001"_s, u"002"_s), u"TOM"_s)}
            << QStringList{u"1"_s, u"1"_s, e, e, e, e, e} << QStringList{u"2"_s, e, e, e, e};
        // Four distinct slots, with 二班 sharing Tom's 星期二 period 001 slot: 第一节 counts 2 from two
        // days, 第二节 1, and period 008 lands in the last column 第七节, since 003 has none; 星期一 and
        // 星期二 count 2 each.
        QTest::newRow("slots of their own count one each")
            << QList<PlacedLesson>{tom(u"一班"_s), tom(u"一班"_s, u"001"_s, u"002"_s), tom(u"一班"_s, u"002"_s),
                                   tom(u"二班"_s, u"002"_s), tom(u"一班"_s, u"002"_s, u"008"_s)}
            << QStringList{u"2"_s, u"1"_s, e, e, e, e, u"1"_s} << QStringList{u"2"_s, u"2"_s, e, e, e};
    }
    void aSlotCountsOnceForItsTeacherOnEitherPath()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QStringList, periods);
        QFETCH(QStringList, days);
        TimetableFixture fixture;
        writeLessonsWithTom(lessons);
        // Each row: id, name in small letters and counts joined by "|".
        const auto shown = [](const CountTable& table) {
            QStringList rows;
            for (const QStringList& row : table.rows)
                rows << (QStringList{row[1], row[2].toLower()} + row.mid(3)).join(u'|');
            return rows;
        };
        // Exactly one row is expected: Tom as teacher 005 with the case's counts.
        const QStringList periodRow{(QStringList{u"005"_s, u"tom"_s} + periods).join(u'|')};
        const QStringList dayRow{(QStringList{u"005"_s, u"tom"_s} + days).join(u'|')};
        for (const bool recased : {false, true}) {
            // The second pass lowers the teacher name of the pn row with the largest rowid, the
            // last lesson written, and the counts must not change.
            if (recased)
                F::exec(u"update pn set tn = lower(tn) where rowid = (select max(rowid) from pn)"_s);
            // A fresh TeacherCountTables per call builds each table alone.
            QCOMPARE(shown(TeacherCountTables().periods(QString(), CountScope::School)), periodRow);
            QCOMPARE(shown(TeacherCountTables().days(QString(), CountScope::School)), dayRow);
            // One object asked for both tables must give the same rows as the separate objects.
            TeacherCountTables both;
            QCOMPARE(shown(both.periods(QString(), CountScope::School)), periodRow);
            QCOMPARE(shown(both.days(QString(), CountScope::School)), dayRow);
        }
    }

    // The teacher tables are counted from one read of pn in memory unless
    // letter case leaves the texts shown to the database's grouping; either
    // way the rows are the same, alone or both from one read. Each row: id,
    // name and counts joined by "|".
    void teacherTablesShowTheDatabasesGrouping_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QStringList>("periods");
        // 张三 gets id b and the others id A; since ids compare ignoring case, A comes before b, and
        // 李四 and 王五, sharing A, follow in name order.
        QTest::newRow("teachers by id, then name, letter case ignored")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s, li), at(u"002"_s, u"001"_s, u"王五"_s)}
            << QStringList{u"update pn set id = 'b' where tn = '张三'"_s, u"update pn set id = 'A' where tn <> '张三'"_s}
            << QStringList{u"A|李四|1||||"_s, u"A|王五||1|||"_s, u"b|张三|1||||"_s}
            << QStringList{u"A|李四||1|||||"_s, u"A|王五|1||||||"_s, u"b|张三|1||||||"_s};
        // Both rows get id 009; Tom and TOM are one teacher with 1 on each of 星期一 and 星期二, but the
        // days table shows Tom and the periods table TOM, each as its own grouping returns.
        QTest::newRow("a teacher's name in two letter cases")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s, u"Tom"_s), at(u"002"_s, u"001"_s, u"TOM"_s, u"二班"_s)}
            << QStringList{u"update pn set id = '009'"_s} << QStringList{u"009|Tom|1|1|||"_s}
            << QStringList{u"009|TOM|2||||||"_s};
        // x1 and X1 are one teacher; each table shows the id its grouping returns, with 2 in 第一节.
        QTest::newRow("a teacher's id in two letter cases")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"002"_s, u"001"_s, zhang, u"二班"_s)}
            << QStringList{u"update pn set id = 'x1' where cn = '一班'"_s, u"update pn set id = 'X1' where cn = '二班'"_s}
            << QStringList{u"x1|张三|1|1|||"_s} << QStringList{u"X1|张三|2||||||"_s};
        // The 二班 row of one shared lesson is moved to 星期二; the lesson still counts once, under 星期二
        // in the days table and 第一节 in the periods table.
        QTest::newRow("one lesson's rows naming two days")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"001"_s, zhang, u"二班"_s)}
            << QStringList{u"update pn set an = '星期二' where cn = '二班'"_s} << QStringList{u"001|张三||1|||"_s}
            << QStringList{u"001|张三|1||||||"_s};
    }
    void teacherTablesShowTheDatabasesGrouping()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QStringList, setUp);
        TimetableFixture fixture;
        writeLessons(lessons);
        // These edits run after the lessons are written, so they change the written rows.
        for (const QString& sql : setUp)
            F::exec(sql);
        // Drops the 科目 column and keeps the spelling each row shows.
        const auto shown = [](const CountTable& table) {
            QStringList rows;
            for (const QStringList& row : table.rows)
                rows << row.mid(1).join(u'|');
            return rows;
        };
        QTEST(shown(TeacherCountTables().days(QString(), CountScope::School)), "days");
        QTEST(shown(TeacherCountTables().periods(QString(), CountScope::School)), "periods");
        // Both from one read, as the window's refresh takes them.
        TeacherCountTables both;
        QTEST(shown(both.periods(QString(), CountScope::School)), "periods");
        QTEST(shown(both.days(QString(), CountScope::School)), "days");
    }

    void countTablesWithoutColumnsAreNotBuilt_data()
    {
        // SQL that leaves one table without any column, and the table to build: 0 for periods, 1
        // for days, 2 for the slot subject counts.
        QTest::addColumn<QString>("emptied");
        QTest::addColumn<int>("table");
        QTest::newRow("no named lesson period") << u"update bn set bn = '' where g = '否'"_s << 0;
        QTest::newRow("no named day") << u"update an set an = ''"_s << 1;
        QTest::newRow("no subject row") << u"delete from kn"_s << 2;
    }
    void countTablesWithoutColumnsAreNotBuilt()
    {
        QFETCH(QString, emptied);
        QFETCH(int, table);
        TimetableFixture fixture;
        writeStatsSchool();
        F::exec(emptied);
        // Any index other than 0 or 1 builds the slot subject counts.
        const CountTable built = table == 0   ? TeacherCountTables().periods(QString(), CountScope::School)
                                 : table == 1 ? TeacherCountTables().days(QString(), CountScope::School)
                                              : slotSubjectCounts();
        // built must be false for each of the three emptied tables.
        QVERIFY(!built.built);
    }

    void aClassWithoutAssignmentsHidesEveryTeacher()
    {
        TimetableFixture fixture;
        writeStatsSchool();
        // 别的班 has no assignments, so the CurrentClass table keeps all four teachers of the stats
        // school as rows and flags each one hidden.
        const CountTable table = TeacherCountTables().periods(u"别的班"_s, CountScope::CurrentClass);
        QCOMPARE(table.rows.size(), 4);
        QCOMPARE(table.hidden, QList<bool>(4, true));
    }

    // lastDay bounds the days examined; withPublic decides whether the break period 003 counts as
    // a step of a run. Each listed row is an id and a name, once per run of three taught periods.
    void threeInARowCountsPeriodsTaught_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<bool>("withPublic");
        QTest::addColumn<Rows>("listed");
        const Rows once{{u"001"_s, zhang}};
        // Periods 001, 002 and 004 are consecutive when the break is left out.
        QTest::newRow("the break between does not break the run")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s)} << u"001"_s
            << false << once;
        QTest::newRow("the break included breaks it")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s)} << u"001"_s
            << true << Rows{};
        // Periods 001, 002, 004 and 005 hold two overlapping runs, 001 to 004 and 002 to 005, so
        // 张三 is listed twice.
        QTest::newRow("four in a row are two runs")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s),
                             at(u"001"_s, u"005"_s)}
            << u"001"_s << false << Rows{{u"001"_s, zhang}, {u"001"_s, zhang}};
        // Three classes in one period are a single taught period, not three.
        QTest::newRow("a lesson of three classes together is one period")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"001"_s, zhang, u"二班"_s),
                             at(u"001"_s, u"001"_s, zhang, u"三班"_s)}
            << u"001"_s << false << Rows{};
        // Odd and even weeks in period 006 make one period, and 007 beside it gives only two.
        QTest::newRow("odd and even weeks in one period beside one neighbour")
            << QList<PlacedLesson>{at(u"001"_s, u"006"_s, zhang, u"一班"_s, u"单周"_s),
                             at(u"001"_s, u"006"_s, zhang, u"一班"_s, u"双周"_s), at(u"001"_s, u"007"_s)}
            << u"001"_s << false << Rows{};
        QTest::newRow("the afternoon") << QList<PlacedLesson>{at(u"002"_s, u"006"_s), at(u"002"_s, u"007"_s),
                                                        at(u"002"_s, u"008"_s)}
                                       << u"002"_s << false << once;
        // Period 006 belongs to the afternoon, so 004, 005, 006 cross the two halves.
        QTest::newRow("morning into afternoon is no run")
            << QList<PlacedLesson>{at(u"001"_s, u"004"_s), at(u"001"_s, u"005"_s), at(u"001"_s, u"006"_s)} << u"001"_s
            << false << Rows{};
        QTest::newRow("days after the chosen one are not examined")
            << QList<PlacedLesson>{at(u"002"_s, u"001"_s), at(u"002"_s, u"002"_s), at(u"002"_s, u"004"_s)} << u"001"_s
            << false << Rows{};
        // Lessons on 星期一 and 星期三 with lastDay 005: the morning run of day 001 and the afternoon
        // run of day 003 each list 张三 once.
        QTest::newRow("once for each day")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s),
                             at(u"003"_s, u"006"_s), at(u"003"_s, u"007"_s), at(u"003"_s, u"008"_s)}
            << u"005"_s << false << Rows{{u"001"_s, zhang}, {u"001"_s, zhang}};
        QTest::newRow("lessons without a teacher never count")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s, none), at(u"001"_s, u"002"_s, none), at(u"001"_s, u"004"_s, none)}
            << u"001"_s << false << Rows{};
        // 李四's lessons are written first, yet 张三 with id 001 is listed before 李四 with id 002.
        QTest::newRow("teachers in id order")
            << QList<PlacedLesson>{at(u"001"_s, u"001"_s, li), at(u"001"_s, u"002"_s, li), at(u"001"_s, u"004"_s, li),
                             at(u"001"_s, u"001"_s, zhang, u"二班"_s), at(u"001"_s, u"002"_s, zhang, u"二班"_s),
                             at(u"001"_s, u"004"_s, zhang, u"二班"_s)}
            << u"001"_s << false << Rows{{u"001"_s, zhang}, {u"002"_s, li}};
    }
    void threeInARowCountsPeriodsTaught()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QString, lastDay);
        QFETCH(bool, withPublic);
        TimetableFixture fixture;
        writeLessons(lessons);
        QTEST(threeInARow(lastDay, withPublic), "listed");
    }

    // The morning and the later periods are two runs each examined on its own.
    void threeInARowExaminesEachHalfOfTheDay_data()
    {
        QTest::addColumn<QString>("periods");
        QTest::addColumn<Rows>("listed");
        const Rows once{{u"001"_s, zhang}};
        // Periods 004 and 005 move to 下午, leaving the morning 001, 002 with no run; in the
        // afternoon only 006, 007, 008 are taught in a row, so one row.
        QTest::newRow("a short morning leaves the afternoon examined")
            << u"update bn set ap = '下午' where id in ('004', '005')"_s << once;
        // With no 下午 the later periods 006 to 008 still form one run, as does the morning, giving
        // two rows.
        QTest::newRow("without an afternoon the later periods are one run, the morning examined once")
            << u"update bn set ap = '晚上' where ap = '下午'"_s << Rows{{u"001"_s, zhang}, {u"001"_s, zhang}};
        // With every period in 下午 the whole day is one run; 004 to 006 is broken by the empty 005,
        // so only the two triples count.
        QTest::newRow("without a morning") << u"update bn set ap = '下午'"_s << Rows{{u"001"_s, zhang}, {u"001"_s, zhang}};
    }
    void threeInARowExaminesEachHalfOfTheDay()
    {
        QFETCH(QString, periods);
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        F::exec(periods);
        // One run in the morning (over the break), one in the afternoon.
        SchoolBuilder().lessons({at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s), at(u"001"_s, u"006"_s),
                      at(u"001"_s, u"007"_s), at(u"001"_s, u"008"_s)});
        QTEST(threeInARow(u"001"_s, false), "listed");
    }

    // Teachers match as the database compares names, letter case ignored,
    // and are listed in id order, then name order, letter case ignored; where
    // a teacher's rows spell the id or the name two ways, the row shows the
    // spelling the database's grouping gives. Tom is teacher 005.
    void threeInARowMatchesTeachersIgnoringLetterCase_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QStringList>("setUp");
        QTest::addColumn<bool>("withPublic");
        QTest::addColumn<Rows>("listed");
        // Builds a 语文 lesson on 星期一 in the given period, taught by Tom unless another spelling or
        // name is passed.
        const auto tom = [](const QString& period, const QString& name = u"Tom"_s,
                            const QString& cls = u"一班"_s) {
            return lessonAt(cls, u"001"_s, period, u"语文"_s, name, u"每周"_s);
        };
        // 张三's three lessons of 一班 in periods 001, 002 and 004: one run.
        const QList<PlacedLesson> run{at(u"001"_s, u"001"_s), at(u"001"_s, u"002"_s), at(u"001"_s, u"004"_s)};
        // TOM, Tom and tom are one teacher; the row shows TOM, the spelling the grouping gives.
        QTest::newRow("a name in two letter cases")
            << QList<PlacedLesson>{tom(u"001"_s, u"TOM"_s), tom(u"002"_s), tom(u"004"_s, u"tom"_s)} << QStringList{}
            << false << Rows{{u"005"_s, u"TOM"_s}};
        // Tom and TOM in one period of two classes count as one taught period.
        QTest::newRow("a name in two letter cases within one period")
            << QList<PlacedLesson>{tom(u"001"_s), tom(u"001"_s, u"TOM"_s, u"二班"_s), tom(u"002"_s), tom(u"004"_s)}
            << QStringList{} << false << Rows{{u"005"_s, u"TOM"_s}};
        // All three rows get id X1, then the period-002 row gets x1; one row is listed, showing
        // X1.
        QTest::newRow("an id in two letter cases")
            << run << QStringList{u"update pn set id = 'X1'"_s, u"update pn set id = 'x1' where bd = '002'"_s}
            << false << Rows{{u"X1"_s, zhang}};
        // Ids a and A tie ignoring case, so Amy and 李四 are ordered by name; b sorts after both.
        QTest::newRow("ids, then names, letter case ignored")
            << (QList<PlacedLesson>{} << run << at(u"001"_s, u"001"_s, li, u"二班"_s) << at(u"001"_s, u"002"_s, li, u"二班"_s)
                                      << at(u"001"_s, u"004"_s, li, u"二班"_s) << tom(u"001"_s, u"Amy"_s, u"三班"_s)
                                      << tom(u"002"_s, u"Amy"_s, u"三班"_s) << tom(u"004"_s, u"Amy"_s, u"三班"_s))
            << QStringList{u"update pn set id = 'b' where tn = '张三'"_s, u"update pn set id = 'A' where tn = '李四'"_s,
                           u"update pn set id = 'a' where tn = 'Amy'"_s}
            << false << Rows{{u"a"_s, u"Amy"_s}, {u"A"_s, li}, {u"b"_s, zhang}};
        // With the break included, periods 002, 003 and 004 are three in a row.
        QTest::newRow("a lesson in the break counts with it included")
            << QList<PlacedLesson>{at(u"001"_s, u"002"_s), at(u"001"_s, u"003"_s), at(u"001"_s, u"004"_s)}
            << QStringList{} << true << Rows{{u"001"_s, zhang}};
        // Without the break, the lesson in 003 is skipped and 002, 004 make only two.
        QTest::newRow("a lesson in the break is skipped without it")
            << QList<PlacedLesson>{at(u"001"_s, u"002"_s), at(u"001"_s, u"003"_s), at(u"001"_s, u"004"_s)}
            << QStringList{} << false << Rows{};
    }
    void threeInARowMatchesTeachersIgnoringLetterCase()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QStringList, setUp);
        QFETCH(bool, withPublic);
        TimetableFixture fixture;
        writeLessonsWithTom(lessons);
        for (const QString& sql : setUp)
            F::exec(sql);
        QTEST(threeInARow(u"001"_s, withPublic), "listed");
    }

    void sharedSlotsListEachLessonOfTheFirstTeacher()
    {
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        // 张三's odd weeks and 李四's even weeks share 星期二 period 006, shown as 第五节 since 003 has no
        // lesson column; on 星期一 the two meet only in period 001.
        SchoolBuilder().lessons({at(u"002"_s, u"006"_s, zhang, u"一班"_s, u"单周"_s), at(u"002"_s, u"006"_s, li, u"二班"_s, u"双周"_s),
                      at(u"001"_s, u"001"_s), at(u"001"_s, u"001"_s, zhang, u"二班"_s), at(u"001"_s, u"001"_s, li),
                      at(u"001"_s, u"002"_s), at(u"003"_s, u"002"_s, li)});
        // 张三's lesson of 一班 and 二班 together is listed once.
        QCOMPARE(sharedSlots(zhang, li), (Rows{{u"星期一"_s, u"第一节"_s}, {u"星期二"_s, u"第五节"_s}}));
        // A teacher with no lessons shares no slot.
        QCOMPARE(sharedSlots(zhang, u"王五"_s), Rows{});
    }

    void teachersInBothPeriodsNeedThemOnOneDay()
    {
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        // 王五 has both periods in a day slot past the seventh, which is not examined.
        SchoolBuilder().lessons({at(u"001"_s, u"005"_s, li), at(u"002"_s, u"006"_s, li), at(u"003"_s, u"005"_s),
                      at(u"003"_s, u"006"_s, zhang, u"二班"_s), at(u"004"_s, u"005"_s, none),
                      at(u"004"_s, u"006"_s, none), at(u"008"_s, u"005"_s, u"王五"_s),
                      at(u"008"_s, u"006"_s, u"王五"_s)});
        // Only 张三 has both periods on one day, 星期三, across two classes; 李四 has them on different
        // days, the 无教师 lessons never count, and 王五's day 008 is past those examined.
        QCOMPARE(teachersInBothPeriods(u"005"_s, u"006"_s), (Rows{{u"001"_s, zhang}}));
        // Nobody teaches both period 001 and period 006 on one day.
        QCOMPARE(teachersInBothPeriods(u"001"_s, u"006"_s), Rows{});
    }

    void unevenSpreadComparesTheBusiestAndTheEmptiestDay_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<QString>("lastDay");
        QTest::addColumn<Rows>("listed");
        const QString y = u"语文"_s;
        // Builds perDay[d] 语文 lessons of 一班 on day d + 1, in periods from 001 on; the ids are
        // formed by prefixing 00, so each count stays below 10.
        const auto counts = [&](const QList<int>& perDay) {
            QList<PlacedLesson> lessons;
            for (int d = 0; d < perDay.size(); ++d)
                for (int k = 0; k < perDay[d]; ++k)
                    lessons << subjectOn(y, u"00"_s + QString::number(d + 1), u"00"_s + QString::number(k + 1));
            return lessons;
        };
        const Rows mondayListed{{u"一班"_s, y, u"星期一"_s}};
        // A pair is listed when its busiest day up to lastDay has at least two more lessons than
        // its emptiest: 2, 1, 0 gives 2 − 0 = 2, listed; 2, 1, 1 gives 1, not; 3, 1, 1 gives 2,
        // listed.
        QTest::newRow("2, 1, 0") << counts({2, 1, 0}) << u"003"_s << mondayListed;
        QTest::newRow("2, 1, 1") << counts({2, 1, 1}) << u"003"_s << Rows{};
        QTest::newRow("3, 1, 1") << counts({3, 1, 1}) << u"003"_s << mondayListed;
        // Ties name the first busiest day.
        QTest::newRow("2, 2, 0 names the first busiest day") << counts({2, 2, 0}) << u"003"_s << mondayListed;
        QTest::newRow("1, 0, 0: once a week") << counts({1, 0, 0}) << u"003"_s << Rows{};
        // Day 3 is past lastDay 002, so only 1, 1 are compared.
        QTest::newRow("1, 1, 3: later days ignored") << counts({1, 1, 3}) << u"002"_s << Rows{};
        QTest::newRow("0, 0, 2: every lesson after the chosen day") << counts({0, 0, 2}) << u"002"_s << Rows{};
        QTest::newRow("0, 2, 1: the chosen day included")
            << counts({0, 2, 1}) << u"003"_s << Rows{{u"一班"_s, y, u"星期二"_s}};
        // Odd and even weeks in one cell give 星期一 two lessons against 星期二's none.
        QTest::newRow("odd and even weeks in one cell count two")
            << QList<PlacedLesson>{subjectOn(y, u"001"_s, u"001"_s, u"单周"_s), subjectOn(y, u"001"_s, u"001"_s, u"双周"_s)}
            << u"002"_s << mondayListed;
        QTest::newRow("lessons without a teacher count")
            << QList<PlacedLesson>{lessonAt(u"二班"_s, u"002"_s, u"001"_s, u"自习"_s, none),
                                  lessonAt(u"二班"_s, u"002"_s, u"002"_s, u"自习"_s, none)}
            << u"002"_s << Rows{{u"二班"_s, u"自习"_s, u"星期二"_s}};
        // 数学 has 2 on 星期一 and 0 on 星期二, 语文 0 and 2; within 一班 the 数学 row comes first.
        QTest::newRow("pairs by class, then subject")
            << (counts({0, 2}) << subjectOn(u"数学"_s, u"001"_s, u"005"_s) << subjectOn(u"数学"_s, u"001"_s, u"006"_s))
            << u"002"_s << Rows{{u"一班"_s, u"数学"_s, u"星期一"_s}, {u"一班"_s, y, u"星期二"_s}};
    }
    void unevenSpreadComparesTheBusiestAndTheEmptiestDay()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        QFETCH(QString, lastDay);
        TimetableFixture fixture;
        writeLessons(lessons);
        QTEST(unevenSpread(lastDay), "listed");
    }

    // Classes and subjects match as the database compares names, letter case
    // ignored, and are listed in that order; where a pair's rows spell the
    // class or the subject two ways, the row shows the spelling the
    // database's grouping gives.
    void unevenSpreadMatchesNamesIgnoringLetterCase_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<Rows>("listed");
        const auto on = [](const QString& cls, const QString& subject, const QString& day, const QString& period) {
            return lessonAt(cls, day, period, subject, zhang);
        };
        // C1 and c1 are one class with 2 lessons on 星期一 and none on 星期二; the row shows c1.
        QTest::newRow("a class in two letter cases")
            << QList<PlacedLesson>{on(u"C1"_s, u"语文"_s, u"001"_s, u"001"_s), on(u"c1"_s, u"语文"_s, u"001"_s, u"002"_s)}
            << Rows{{u"c1"_s, u"语文"_s, u"星期一"_s}};
        // The C1 lesson on 星期三 is past the chosen day 002, and the row still shows c1.
        QTest::newRow("a class spelt otherwise after the chosen day")
            << QList<PlacedLesson>{on(u"c1"_s, u"语文"_s, u"001"_s, u"001"_s), on(u"c1"_s, u"语文"_s, u"001"_s, u"002"_s),
                                   on(u"C1"_s, u"语文"_s, u"003"_s, u"001"_s)}
            << Rows{{u"c1"_s, u"语文"_s, u"星期一"_s}};
        // Art, ART and art make three lessons on 星期二; the row shows art.
        QTest::newRow("a subject in two letter cases")
            << QList<PlacedLesson>{on(u"一班"_s, u"Art"_s, u"002"_s, u"001"_s), on(u"一班"_s, u"ART"_s, u"002"_s, u"002"_s),
                                   on(u"一班"_s, u"art"_s, u"002"_s, u"004"_s)}
            << Rows{{u"一班"_s, u"art"_s, u"星期二"_s}};
        // Classes a and A tie ignoring case, so subject X sorts before y; b comes last.
        QTest::newRow("classes, then subjects, letter case ignored")
            << QList<PlacedLesson>{on(u"b"_s, u"y"_s, u"001"_s, u"001"_s), on(u"b"_s, u"y"_s, u"001"_s, u"002"_s),
                                   on(u"A"_s, u"y"_s, u"002"_s, u"001"_s), on(u"A"_s, u"y"_s, u"002"_s, u"002"_s),
                                   on(u"a"_s, u"X"_s, u"001"_s, u"004"_s), on(u"a"_s, u"X"_s, u"001"_s, u"005"_s)}
            << Rows{{u"a"_s, u"X"_s, u"星期一"_s}, {u"A"_s, u"y"_s, u"星期二"_s}, {u"b"_s, u"y"_s, u"星期一"_s}};
    }
    void unevenSpreadMatchesNamesIgnoringLetterCase()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        TimetableFixture fixture;
        writeLessons(lessons);
        QTEST(unevenSpread(u"002"_s), "listed");
    }

    void anUnnamedDayIsNoDayWithoutLessons()
    {
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        // Day 003 loses its name before any lesson is written.
        F::exec(u"update an set an = '' where id = '003'"_s);
        QList<PlacedLesson> lessons;
        for (const QString& day : {u"001"_s, u"002"_s, u"004"_s})
            lessons << subjectOn(u"语文"_s, day, u"001"_s) << subjectOn(u"语文"_s, day, u"002"_s);
        SchoolBuilder().lessons(lessons);
        // With days 001, 002 and 004 at two lessons each and the unnamed day 003 left out, no gap
        // remains.
        QCOMPARE(unevenSpread(u"004"_s), Rows{});
        // A named day without the subject still counts as none.
        F::exec(u"delete from pn where ad = '002'"_s);
        // Removing 星期二's lessons leaves it a named day with 0 against 星期一's 2.
        QCOMPARE(unevenSpread(u"004"_s), (Rows{{u"一班"_s, u"语文"_s, u"星期一"_s}}));
    }

    void sameSubjectInPeriodCountsOverTheWeek_data()
    {
        QTest::addColumn<QList<PlacedLesson>>("lessons");
        QTest::addColumn<Rows>("listed");
        const Rows listed{{u"一班"_s, u"语文"_s}};
        // 语文 in period 005 on two days of the week is listed for 一班.
        QTest::newRow("two days") << QList<PlacedLesson>{subjectOn(u"语文"_s, u"001"_s, u"005"_s),
                                                   subjectOn(u"语文"_s, u"003"_s, u"005"_s)}
                                  << listed;
        // Odd and even weeks in one cell count as two.
        QTest::newRow("odd and even weeks in one cell")
            << QList<PlacedLesson>{subjectOn(u"语文"_s, u"001"_s, u"005"_s, u"单周"_s),
                             subjectOn(u"语文"_s, u"001"_s, u"005"_s, u"双周"_s)}
            << listed;
        // Different periods leave 语文 only once in 005.
        QTest::newRow("another period") << QList<PlacedLesson>{subjectOn(u"语文"_s, u"001"_s, u"005"_s),
                                                         subjectOn(u"语文"_s, u"003"_s, u"004"_s)}
                                        << Rows{};
        QTest::newRow("two subjects once each") << QList<PlacedLesson>{subjectOn(u"语文"_s, u"001"_s, u"005"_s),
                                                                 subjectOn(u"数学"_s, u"003"_s, u"005"_s)}
                                                << Rows{};
    }
    void sameSubjectInPeriodCountsOverTheWeek()
    {
        QFETCH(QList<PlacedLesson>, lessons);
        TimetableFixture fixture;
        writeLessons(lessons);
        QTEST(sameSubjectInPeriod(u"005"_s), "listed");
    }

    void lessonsOfMatchWholeNamesInClassOrder()
    {
        TimetableFixture fixture;
        writeTeachersAndSubjects();
        SchoolBuilder().lessons({lessonAt(u"初一 2班"_s, u"002"_s, u"001"_s, u"体育"_s, zhang),
                                 lessonAt(u"初一 1班"_s, u"002"_s, u"002"_s, u"体育"_s, zhang),
                                 lessonAt(u"初一 1班"_s, u"001"_s, u"002"_s, u"体育"_s, zhang, u"单周"_s),
                                 lessonAt(u"初一 1班"_s, u"001"_s, u"002"_s, u"体育"_s, li, u"双周"_s),
                                 lessonAt(u"初一 1班"_s, u"001"_s, u"001"_s, u"语文"_s, zhang),
                                 lessonAt(u"初一"_s, u"001"_s, u"001"_s, u"体育"_s, zhang)});
        // Only whole class names match, so the class 初一 is left out, as is the 语文 lesson. 初一 1班
        // comes first though 初一 2班 was written first, and its odd- and even-week lessons on 星期一
        // 第二节 give two rows.
        QCOMPARE(lessonsOf({u"初一 1班"_s, u"初一 2班"_s}, {u"001"_s, u"002"_s}, {u"体育"_s}),
                 (Rows{{u"初一 1班"_s, u"星期一"_s, u"第二节"_s, u"体育"_s},
                       {u"初一 1班"_s, u"星期一"_s, u"第二节"_s, u"体育"_s},
                       {u"初一 1班"_s, u"星期二"_s, u"第二节"_s, u"体育"_s},
                       {u"初一 2班"_s, u"星期二"_s, u"第一节"_s, u"体育"_s}}));
        // No lesson falls on day 004.
        QCOMPARE(lessonsOf({u"初一 1班"_s}, {u"004"_s}, {u"体育"_s}), Rows{});
    }

    void slotNamesComeFromTheSlotRows()
    {
        TimetableFixture fixture;
        QCOMPARE(dayNameOf(u"002"_s), u"星期二"_s);
        // Ids 006 and 099 both give an empty text for the day name.
        QCOMPARE(dayNameOf(u"006"_s), u""_s);
        QCOMPARE(dayNameOf(u"099"_s), u""_s);
        // Period 003 has the name 课间操, though the teacher tables give it no lesson column.
        QCOMPARE(periodNameOf(u"003"_s), u"课间操"_s);
        // Period 013 gives an empty text.
        QCOMPARE(periodNameOf(u"013"_s), u""_s);
    }
};

TEST_RUNNER(TestStatistics)
#include "tst_statistics.moc"
