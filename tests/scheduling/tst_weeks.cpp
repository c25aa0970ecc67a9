/*
 * Exercises week handling for a thirty-week term: weekListFromPattern turns a pattern and the text
 * of a specific-weeks box into a comma-joined list of two-digit weeks or a refusal, and stages the
 * parsed weeks in table dn. formatWeekNumber pads a week to two digits, weeksOverlap tells whether
 * two lists share a week, and weekSetOf reads a stored list into a WeekSet. The fixed lists for
 * every, odd and even week must overlap as their weeks do.
 */
#include "patternweeks.h"
#include "coretestmain.h"
#include "timetablefixture.h"

#include "engine/weeks.h"

using namespace Qt::StringLiterals;

class TestWeeks : public QObject {
    Q_OBJECT
private slots:
    void patternsBecomeWeekLists_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("weeks");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("storedPattern");
        QTest::addColumn<QStringList>("staged");

        // Expected fixed lists: all holds 01 to 30, odd and even split them by parity.
        QStringList all, odd, even;
        for (int w = 1; w <= 30; ++w) {
            (w % 2 ? odd : even) << formatWeekNumber(w);
            all << formatWeekNumber(w);
        }
        const QString range = u"周次数值在30和1之间"_s;
        const QString comma = u"特定周次的任课时间最后不要加逗号。"_s;
        const QString notNumbers = u"不全是数字"_s;
        // A fixed pattern ignores the box's text and stages nothing.
        QTest::newRow("every week") << u"每周"_s << u"1,2"_s << all.join(u',') << QString() << u"每周"_s << QStringList{u"old"_s};
        QTest::newRow("odd weeks") << u"单周"_s << QString() << odd.join(u',') << QString() << u"单周"_s << QStringList{u"old"_s};
        QTest::newRow("even weeks") << u"双周"_s << QString() << even.join(u',') << QString() << u"双周"_s << QStringList{u"old"_s};
        // Any pattern other than the three fixed ones, 特定周次 or x alike, is read from the text;
        // surrounding blanks are trimmed and the trimmed text replaces the pattern.
        QTest::newRow("blanks around, a range after a week") << u"特定周次"_s << u"  3,1-2 "_s << u"01,02,03"_s << QString()
                                                            << u"3,1-2"_s << QStringList{u"01"_s, u"02"_s, u"03"_s};
        QTest::newRow("repeats appear once") << u"x"_s << u"5,5,4-6"_s << u"04,05,06"_s << QString() << u"5,5,4-6"_s
                                             << QStringList{u"04"_s, u"05"_s, u"06"_s};
        // Items are parsed as numbers, so 05 and 5.0 are the same week as 5; the result is sorted
        // and deduplicated.
        QTest::newRow("leading zero, fraction, ascending") << u"x"_s << u"12,7,05,5.0"_s << u"05,07,12"_s << QString()
                                                          << u"12,7,05,5.0"_s << QStringList{u"05"_s, u"07"_s, u"12"_s};
        QTest::newRow("blanks inside items") << u"x"_s << u"2 , 4 - 5"_s << u"02,04,05"_s << QString() << u"2 , 4 - 5"_s
                                             << QStringList{u"02"_s, u"04"_s, u"05"_s};
        // Halves round to the even neighbour: 2.5 gives 02 and 3.5 gives 04, and 0.5 below gives 0
        // and so a range refusal.
        QTest::newRow("half goes to the even week") << u"x"_s << u"2.5,3.5"_s << u"02,04"_s << QString() << u"2.5,3.5"_s
                                                    << QStringList{u"02"_s, u"04"_s};
        QTest::newRow("one-week range") << u"x"_s << u"5-5"_s << u"05"_s << QString() << u"5-5"_s << QStringList{u"05"_s};
        QTest::newRow("whole term") << u"x"_s << u"1-30"_s << all.join(u',') << QString() << u"1-30"_s << all;
        // Empty or blank text is refused before dn is touched, so old stays staged, and the
        // pattern becomes empty.
        QTest::newRow("empty") << u"x"_s << QString() << QString() << u"没有设置特定周次的任课时间"_s << QString()
                               << QStringList{u"old"_s};
        QTest::newRow("blanks only") << u"x"_s << u"   "_s << QString() << u"没有设置特定周次的任课时间"_s << QString()
                                     << QStringList{u"old"_s};
        // The full-width comma is also refused before dn is cleared; the comma and item refusals
        // below leave dn empty.
        QTest::newRow("full-width comma") << u"x"_s << u"1，2"_s << QString() << u"请使用英文状态下的逗号"_s << u"1，2"_s
                                          << QStringList{u"old"_s};
        QTest::newRow("comma at the start") << u"x"_s << u",1"_s << QString() << comma << u",1"_s << QStringList{};
        QTest::newRow("comma at the end") << u"x"_s << u"1,"_s << QString() << comma << u"1,"_s << QStringList{};
        QTest::newRow("two commas, checked before any item") << u"x"_s << u"abc,,2"_s << QString() << comma
                                                            << u"abc,,2"_s << QStringList{};
        QTest::newRow("week 0") << u"x"_s << u"0"_s << QString() << range << u"0"_s << QStringList{};
        QTest::newRow("week 31") << u"x"_s << u"31"_s << QString() << range << u"31"_s << QStringList{};
        QTest::newRow("huge week") << u"x"_s << u"100000000000000000000"_s << QString() << range
                                   << u"100000000000000000000"_s << QStringList{};
        QTest::newRow("negative week") << u"x"_s << u"-5"_s << QString() << range << u"-5"_s << QStringList{};
        QTest::newRow("half below 1") << u"x"_s << u"0.5"_s << QString() << range << u"0.5"_s << QStringList{};
        QTest::newRow("letters without a dash") << u"x"_s << u"abc"_s << QString() << u"用英文状态下的符号(-),例：4-12,16 "_s
                                                << u"abc"_s << QStringList{};
        QTest::newRow("full-width dash") << u"x"_s << u"1－3"_s << QString() << u"用英文状态下的符号(-),例：4-12,16 "_s
                                         << u"1－3"_s << QStringList{};
        QTest::newRow("letters before the dash") << u"x"_s << u"a-3"_s << QString() << notNumbers << u"a-3"_s << QStringList{};
        QTest::newRow("nothing after the dash") << u"x"_s << u"3-"_s << QString() << notNumbers << u"3-"_s << QStringList{};
        QTest::newRow("two dashes") << u"x"_s << u"1-3-5"_s << QString() << notNumbers << u"1-3-5"_s << QStringList{};
        QTest::newRow("range from 0") << u"x"_s << u"0-3"_s << QString() << range << u"0-3"_s << QStringList{};
        QTest::newRow("range to 31") << u"x"_s << u"3-31"_s << QString() << range << u"3-31"_s << QStringList{};
        QTest::newRow("descending range") << u"x"_s << u"6-5"_s << QString() << u"周次数值应由小到大，例5-12"_s << u"6-5"_s
                                          << QStringList{};
        // Items are staged one by one until the first bad one, so 03 to 05 remain after abc is
        // refused.
        QTest::newRow("earlier weeks stay staged") << u"x"_s << u"3,4-5,abc,7"_s << QString()
                                                   << u"用英文状态下的符号(-),例：4-12,16 "_s << u"3,4-5,abc,7"_s
                                                   << QStringList{u"03"_s, u"04"_s, u"05"_s};
    }

    void patternsBecomeWeekLists()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, text);
        QFETCH(QString, weeks);
        QFETCH(QString, refusal);
        QFETCH(QString, storedPattern);
        QFETCH(QStringList, staged);
        TimetableFixture f;
        // Seeds dn with a marker row, so each case shows whether the call cleared, refilled or
        // left the staged weeks.
        f.exec(u"insert into dn (tn) values ('old')"_s);
        const WeekList list = weekListFromPattern(pattern, text);
        QCOMPARE(list.weeks, weeks);
        QCOMPARE(list.refusal, refusal);
        // The pattern is compared after the call because weekListFromPattern may rewrite it.
        QCOMPARE(pattern, storedPattern);
        QCOMPARE(f.rows(u"select tn from dn order by tn"_s), staged);
    }

    void weekNumbersHaveTwoDigits_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("text");
        // Only 1 to 99 are formatted; 0, 100 and negatives give an empty string.
        QTest::newRow("0") << 0 << QString();
        QTest::newRow("1") << 1 << u"01"_s;
        QTest::newRow("9") << 9 << u"09"_s;
        QTest::newRow("10") << 10 << u"10"_s;
        QTest::newRow("99") << 99 << u"99"_s;
        QTest::newRow("100") << 100 << QString();
        QTest::newRow("-1") << -1 << QString();
    }

    void weekNumbersHaveTwoDigits()
    {
        QFETCH(int, n);
        QFETCH(QString, text);
        QCOMPARE(formatWeekNumber(n), text);
    }

    void listsOverlapWhenTheyShareAWeek_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("overlap");
        QTest::newRow("odd against even") << u"01,03,05"_s << u"02,04"_s << 0;
        // The result is -1 for a shared week and 0 otherwise.
        QTest::newRow("one shared week") << u"02"_s << u"01,02"_s << -1;
        QTest::newRow("empty first list") << QString() << u"01,02"_s << 0;
        QTest::newRow("empty second list") << u"01"_s << QString() << 0;
        // A text search would find "1" inside "11" or "01" inside "10,11".
        QTest::newRow("digits inside other weeks") << u"01"_s << u"10,11"_s << 0;
        // Weeks are compared as numbers, so an unpadded 1 matches 01.
        QTest::newRow("unpadded week against padded") << u"1"_s << u"01,02"_s << -1;
        QTest::newRow("last week") << u"30"_s << u"29,30"_s << -1;
    }

    void listsOverlapWhenTheyShareAWeek()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, overlap);
        QCOMPARE(weeksOverlap(a, b), overlap);
        // Both argument orders are checked, so the test also requires the overlap to be symmetric.
        QCOMPARE(weeksOverlap(b, a), overlap);
    }

    void storedListsNameTheirWeeks_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QList<int>>("weeks");
        QTest::newRow("padded") << u"01,03,30"_s << QList<int>{1, 3, 30};
        QTest::newRow("unpadded") << u"2,9"_s << QList<int>{2, 9};
        QTest::newRow("blanks around items") << u" 2, 4 ,6 "_s << QList<int>{2, 4, 6};
        // Each item is judged on its own: empty or out-of-range items are skipped while the rest
        // are kept, and surrounding blanks, tabs and line breaks are trimmed.
        QTest::newRow("empty items") << u",,1,"_s << QList<int>{1};
        QTest::newRow("out of range") << u"31,0,30"_s << QList<int>{30};
        QTest::newRow("three digits") << u"007"_s << QList<int>{7};
        // A plus sign is accepted while -1 falls outside 1 to 30.
        QTest::newRow("a sign") << u"+3,-1"_s << QList<int>{3};
        QTest::newRow("a tab and a line break") << u"\t5,6\n"_s << QList<int>{5, 6};
        QTest::newRow("a range is no week") << u"1-8"_s << QList<int>{};
        QTest::newRow("a fraction is no week") << u"1.0"_s << QList<int>{};
        QTest::newRow("blank inside") << u"3 0"_s << QList<int>{};
        QTest::newRow("full-width digit and blank") << u"５,\u30003"_s << QList<int>{};
        QTest::newRow("too large") << u"99999999999"_s << QList<int>{};
        QTest::newRow("empty") << QString() << QList<int>{};
    }

    void storedListsNameTheirWeeks()
    {
        QFETCH(QString, list);
        QFETCH(QList<int>, weeks);
        WeekSet expected;
        for (int w : weeks)
            expected.set(w);
        QCOMPARE(weekSetOf(list), expected);
    }

    void fixedPatternsOverlapAsTheirWeeks()
    {
        TimetableFixture f;
        // Odd and even lists must never share a week, while the every-week list shares one with
        // each list tried.
        QCOMPARE(weeksOverlap(oddWeekList(), evenWeekList()), 0);
        for (const QString& other : {oddWeekList(), evenWeekList(), u"17"_s, u"30"_s})
            QCOMPARE(weeksOverlap(everyWeekList(), other), -1);
    }
};

TEST_RUNNER(TestWeeks)
#include "tst_weeks.moc"
