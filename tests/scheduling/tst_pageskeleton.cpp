/*
 * Checks PageSkeleton, the layout of a timetable page. readPageSkeleton builds it from quoted
 * lists of day and period names, turning days into columns and periods into rows. pageSlotAt goes
 * from a row and column to a slot, while pageCellOf and pageShowsSlot go from a day and period
 * back to the page. slotRefusal says whether a slot takes lessons. Tests that need stored days and
 * periods set up SchoolFixture first, and the rest use a small hand-made layout.
 */
#include "schools.h"
#include "coretestmain.h"

#include "common/pagesettings.h"
#include "engine/lessons.h"
#include "engine/pageskeleton.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const QString publicRefusal = u"公共活动处不可排课"_s;

// Writes the rows as one comma-joined string: - for a separator, * plus the period for a public
// activity, and the period alone for a lesson row.
QString rowKinds(const PageSkeleton& page)
{
    QStringList kinds;
    for (const PageRow& row : page.rows)
        kinds << (row.kind == PageRow::Separator        ? u"-"_s
                  : row.kind == PageRow::PublicActivity ? u"*"_s + row.period
                                                        : row.period);
    return kinds.join(u',');
}

// Two days; a morning of a lesson and a public activity, then an afternoon.
PageSkeleton smallPage()
{
    // Row 0 holds the day names, and columns 0 and 1 hold the half days and period names. The body
    // starts at 1,2, with tue in column 3 and the separator in row 3.
    return {{u"星期一"_s, u"星期二"_s},
            {{PageRow::Lesson, u"上午"_s, u"第一节"_s},
             {PageRow::PublicActivity, u"上午"_s, u"课间操"_s},
             {PageRow::Separator, QString(), QString()},
             {PageRow::Lesson, u"下午"_s, u"第五节"_s}}};
}

// A slot as "row,col day period", "S" after a separator's; "-" for none.
QString describe(const std::optional<PageSlot>& slot)
{
    if (!slot)
        return u"-"_s;
    // A separator's slot has an empty period, so its text shows two spaces before S.
    const QString text = u"%1,%2 %3 %4"_s.arg(slot->row).arg(slot->col).arg(slot->day, slot->period);
    return slot->separator ? text + u" S"_s : text;
}

QString describe(const std::optional<PageCell>& cell)
{
    return cell ? u"%1,%2"_s.arg(cell->row).arg(cell->col) : u"-"_s;
}

PageSkeleton schoolPage(const QString& kind)
{
    // A kind with no stored page settings gives an empty skeleton.
    const std::optional<PageSettings> settings = readPageSettings(kind);
    return settings ? readPageSkeleton(settings->colname, settings->rowname) : PageSkeleton{};
}
} // namespace

class TestPageSkeleton : public QObject {
    Q_OBJECT
private slots:
    void shownDaysAndPeriodsComeFromTheStoredLists_data()
    {
        QTest::addColumn<QString>("colname");
        QTest::addColumn<QString>("rowname");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("rows");
        // Days come out in 星期一, 星期二, 星期三 order even though the list names 星期三 first. The doubled
        // quote in '第7''节' reads as one quote, separators fall between half days, and 课间操 is
        // marked as a public activity.
        QTest::newRow("the school") << u"'星期三','星期一','星期二'"_s
                                    << u"'第一节','第二节','课间操','第五节','第7''节','晚自习'"_s
                                    << QStringList{u"星期一"_s, u"星期二"_s, u"星期三"_s}
                                    << u"第一节,第二节,*课间操,-,第五节,第7'节,-,晚自习"_s;
        // A separator precedes the afternoon even when no morning row is shown. Skipping the
        // afternoon between morning and evening still leaves a single separator.
        QTest::newRow("only the afternoon: separator first") << u"'星期一'"_s << u"'第五节'"_s
                                                             << QStringList{u"星期一"_s} << u"-,第五节"_s;
        QTest::newRow("morning and evening: one separator")
            << u"'星期一'"_s << u"'第一节','晚自习'"_s << QStringList{u"星期一"_s} << u"第一节,-,晚自习"_s;
        // An empty name, an empty list, or a list matching no stored name adds neither days nor
        // rows.
        QTest::newRow("no choice shows no unused slot") << u"''"_s << u"''"_s << QStringList{} << u""_s;
        QTest::newRow("empty text") << u""_s << u""_s << QStringList{} << u""_s;
        QTest::newRow("an empty name in the list") << u"'星期一',''"_s << u"'','第一节'"_s
                                                    << QStringList{u"星期一"_s} << u"第一节"_s;
        // Quotes that would close the string early make these lists match no name, so nothing is
        // shown.
        QTest::newRow("a list that tries to break out of the statement")
            << u"'x'') or 1=1 --'"_s << u"'a'') or ''1''=''1'"_s << QStringList{} << u""_s;
        QTest::newRow("a renamed day is not shown") << u"'星期八','星期二'"_s << u"'第二节'"_s
                                                    << QStringList{u"星期二"_s} << u"第二节"_s;
    }
    void shownDaysAndPeriodsComeFromTheStoredLists()
    {
        SchoolFixture school;
        QFETCH(QString, colname);
        QFETCH(QString, rowname);
        const PageSkeleton page = readPageSkeleton(colname, rowname);
        QTEST(page.days, "days");
        QTEST(rowKinds(page), "rows");
    }

    void periodWithoutLessonMarkIsAPublicActivity()
    {
        SchoolFixture school;
        // Clearing g for 第二节 turns that row into a public activity.
        F::exec(u"update bn set g = '' where bn = '第二节'"_s);
        QCOMPARE(rowKinds(readPageSkeleton(u"'星期一'"_s, u"'第一节','第二节'"_s)), u"第一节,*第二节"_s);
    }

    void aCellTellsItsSlotFromThePageLayout_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("slot");
        QTest::newRow("first lesson, first day") << 1 << 2 << u"1,2 星期一 第一节"_s;
        QTest::newRow("public activity") << 2 << 3 << u"2,3 星期二 课间操"_s;
        // A separator row still gives a slot, flagged and with an empty period. The header row,
        // the two name columns and anything outside the grid give none.
        QTest::newRow("separator") << 3 << 2 << u"3,2 星期一  S"_s;
        QTest::newRow("last row, last day") << 4 << 3 << u"4,3 星期二 第五节"_s;
        QTest::newRow("the day names") << 0 << 2 << u"-"_s;
        QTest::newRow("the period names") << 1 << 1 << u"-"_s;
        QTest::newRow("the half days") << 1 << 0 << u"-"_s;
        QTest::newRow("below the last row") << 5 << 2 << u"-"_s;
        QTest::newRow("right of the last day") << 1 << 4 << u"-"_s;
        QTest::newRow("no cell") << -1 << -1 << u"-"_s;
    }
    void aCellTellsItsSlotFromThePageLayout()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, slot);
        QCOMPARE(describe(pageSlotAt(smallPage(), row, col)), slot);
        QCOMPARE(describe(pageSlotAt(PageSkeleton{}, row, col)), u"-"_s);
    }

    void aPageShowsASlotWhenItHasItsDayAndPeriod_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("shown");
        QTest::newRow("a lesson period") << u"星期二"_s << u"第五节"_s << true;
        QTest::newRow("a public activity") << u"星期一"_s << u"课间操"_s << true;
        QTest::newRow("a day not shown") << u"星期三"_s << u"第一节"_s << false;
        QTest::newRow("a period not shown") << u"星期一"_s << u"第二节"_s << false;
        // The page must show both the day and the period. A public activity row counts, but an
        // empty period does not.
        QTest::newRow("no period") << u"星期一"_s << QString() << false;
    }
    void aPageShowsASlotWhenItHasItsDayAndPeriod()
    {
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(bool, shown);
        QCOMPARE(pageShowsSlot(smallPage(), day, period), shown);
    }

    // The way back from a slot to its cell, on the school's page.
    void aSlotFindsItsCell_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("cell");
        // The expected cells fit rows 1 to 8 as 第一节, 第二节, 课间操, separator, 第五节, 第7'节, separator and
        // 晚自习, with days in columns 2 to 4.
        QTest::newRow("the last day, the evening") << u"星期三"_s << u"晚自习"_s << u"8,4"_s;
        QTest::newRow("the first day") << u"星期一"_s << u"第一节"_s << u"1,2"_s;
        QTest::newRow("a name with a quote") << u"星期二"_s << u"第7'节"_s << u"6,3"_s;
        QTest::newRow("a public activity") << u"星期一"_s << u"课间操"_s << u"3,2"_s;
        QTest::newRow("a day not shown") << u"星期四"_s << u"第一节"_s << u"-"_s;
        QTest::newRow("a period not shown") << u"星期一"_s << u"第三节"_s << u"-"_s;
        // A blank or empty period matches no row, not even a separator, whose period is empty.
        QTest::newRow("the period column's blank") << u"星期一"_s << u" "_s << u"-"_s;
        QTest::newRow("a separator's empty period") << u"星期一"_s << QString() << u"-"_s;
    }
    void aSlotFindsItsCell()
    {
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, cell);
        SchoolFixture school;
        const PageSkeleton page = schoolPage(u"b"_s);
        QCOMPARE(describe(pageCellOf(page, day, period)), cell);
    }

    // Every body cell of a period row is the cell its slot leads back to;
    // a period shown twice leads back to its first row.
    void cellAndSlotLeadToEachOther()
    {
        PageSkeleton page = smallPage();
        // Adds a fifth row that repeats 第一节, so its slots lead back to row 1, the first row with
        // that period.
        page.rows << PageRow{PageRow::Lesson, u"晚上"_s, u"第一节"_s};
        for (int r = 1; r <= page.rows.size(); ++r)
            for (int c = 2; c < page.days.size() + 2; ++c) {
                const std::optional<PageSlot> slot = pageSlotAt(page, r, c);
                QVERIFY(slot);
                const std::optional<PageCell> back = pageCellOf(page, slot->day, slot->period);
                if (slot->separator) {
                    QVERIFY(!back);
                    continue;
                }
                QVERIFY(back);
                QCOMPARE(*back, (PageCell{r == 5 ? 1 : r, c}));
            }
    }

    void aSlotTakesLessonsUnlessItIsPublic_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a lesson period") << 1 << QString();
        // The public activity row and the separator row refuse lessons with the same text. Lesson
        // rows, the evening one included, give an empty refusal.
        QTest::newRow("the public activity") << 3 << publicRefusal;
        QTest::newRow("a separator") << 4 << publicRefusal;
        QTest::newRow("the evening period") << 8 << QString();
    }
    void aSlotTakesLessonsUnlessItIsPublic()
    {
        QFETCH(int, row);
        QFETCH(QString, refusal);
        SchoolFixture school;
        const std::optional<PageSlot> slot = pageSlotAt(schoolPage(u"b"_s), row, 2);
        QVERIFY(slot);
        QCOMPARE(slotRefusal(*slot), refusal);
    }
};

TEST_RUNNER(TestPageSkeleton)
#include "tst_pageskeleton.moc"
