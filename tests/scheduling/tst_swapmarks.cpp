/*
 * Exercises the page marks that show where a chosen cell could be exchanged: classSwapMarks takes
 * a class, day and period, and teacherSwapMarks takes a teacher and a page row and column. Both
 * return CellMark entries, Blue for cells whose text equals the source and Green for permitted
 * exchanges, and the green argument turns the Green ones on or off. Coordinates follow the
 * skeleton built by smallPage: rows 1 to 5 in its order, columns 2 and 3 for 星期一 and 星期二, as the
 * expected marks show. Each test also checks that the marks' reads leave no database lock behind.
 */
#include "patternweeks.h"
#include "schools.h"
#include "coretestmain.h"

#include "common/sharedstate.h"
#include "engine/swapmarks.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {

// A page of rows 第一节, 第二节, a separator, the public 课间操 and 第三节,
// and of columns 星期一 and 星期二.
PageSkeleton smallPage()
{
    // The separator and the public activity stay in the skeleton so their rows take page numbers 3
    // and 4 without ever receiving a mark.
    return {{u"星期一"_s, u"星期二"_s},
            {{PageRow::Lesson, u"上午"_s, u"第一节"_s},
             {PageRow::Lesson, u"上午"_s, u"第二节"_s},
             {PageRow::Separator, QString(), QString()},
             {PageRow::PublicActivity, u"下午"_s, u"课间操"_s},
             {PageRow::Lesson, u"下午"_s, u"第三节"_s}}};
}

// Sorting makes the comparison independent of the order the marks come back in; any mark other
// than Blue prints as G.
QStringList shown(QVector<CellMark> marks)
{
    QStringList out;
    for (const CellMark& m : marks)
        out << u"%1,%2:%3"_s.arg(m.row).arg(m.col).arg(m.mark == SwapMark::Blue ? u"B"_s : u"G"_s);
    out.sort();
    return out;
}

const QString c1 = u"初一1班"_s;

} // namespace

class TestSwapMarks : public QObject {
    Q_OBJECT
private slots:
    void classMarksAreSameTextsAndConflictFreeExchanges_data()
    {
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QStringList>("marks");
        // 第二节 of Monday would bring 张三 to 初一2班's room; Tuesday's
        // 英语 would meet 李四's lesson in 实验室, which holds one class.
        QTest::newRow("with green") << u"星期一"_s << u"第一节"_s << true
                                    << QStringList{u"1,2:B"_s, u"1,3:B"_s, u"5,2:G"_s};
        QTest::newRow("blue only") << u"星期一"_s << u"第一节"_s << false << QStringList{u"1,2:B"_s, u"1,3:B"_s};
        // 星期三 is no column of the page, so a source there gives no marks at all.
        QTest::newRow("a source the page does not show") << u"星期三"_s << u"第一节"_s << true << QStringList();
        // With nothing in the source every occupied cell of 初一1班 turns green, including 星期二 第二节's
        // 英语 in 实验室.
        QTest::newRow("an empty source: occupied cells only")
            << u"星期二"_s << u"第三节"_s << true << QStringList{u"1,2:G"_s, u"1,3:G"_s, u"2,2:G"_s, u"2,3:G"_s,
                                                                   u"5,2:G"_s};
    }
    void classMarksAreSameTextsAndConflictFreeExchanges()
    {
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(bool, green);
        QFETCH(QStringList, marks);
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s,
            u"初一1班|星期二|第一节|语文|张三|初一1班|每周"_s,
            u"初一1班|星期一|第二节|数学|李四|初一1班|每周"_s,
            u"初一1班|星期二|第二节|英语|O'Brien|实验室|每周"_s,
            u"初一1班|星期一|第三节|数学|O'Brien|初一1班|每周"_s,
            u"初一1班|星期三|第一节|英语|O'Brien|初一1班|每周"_s,
            u"初一2班|星期一|第二节|语文|张三|初一2班|每周"_s,
            u"初一2班|星期一|第一节|数学|李四|实验室|每周"_s,
        });
        QCOMPARE(shown(classSwapMarks(smallPage(), c1, day, period, green)), marks);
        // Its reads share one transaction, ended with the call.
        QVERIFY(!Database::isLockedElsewhere(timetableDb.path()));
    }

    void teacherMarksAreSameTextsAndFreeUnlockedCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QStringList>("marks");
        // 初一1班 has a locked lesson on Monday's 第三节; the separator and the
        // public activity take no drop and so no mark.
        QTest::newRow("a lesson") << 1 << 2 << true << QStringList{u"1,2:B"_s, u"1,3:B"_s, u"2,3:G"_s, u"5,3:G"_s};
        QTest::newRow("blue only") << 1 << 2 << false << QStringList{u"1,2:B"_s, u"1,3:B"_s};
        // With no class involved the 初一1班 lock at 5,2 does not block 张三, so that cell turns green
        // here.
        QTest::newRow("an empty cell: every free cell") << 2 << 3 << true
                                                        << QStringList{u"2,3:G"_s, u"5,2:G"_s, u"5,3:G"_s};
        // Moving 初一2班's lesson, 5,2 is free too, since the lock belongs to 初一1班.
        QTest::newRow("another class's lesson") << 2 << 2 << true
                                                << QStringList{u"2,2:B"_s, u"2,3:G"_s, u"5,2:G"_s, u"5,3:G"_s};
    }
    void teacherMarksAreSameTextsAndFreeUnlockedCells()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, green);
        QFETCH(QStringList, marks);
        TimetableFixture f;
        writeLessonSchool();
        lessonBuilder().lessonsFromText({
            u"初一1班|星期一|第一节|语文|张三|初一1班|每周"_s,
            u"初一1班|星期二|第一节|语文|张三|初一1班|每周"_s,
            u"初一2班|星期一|第二节|语文|张三|初一2班|每周"_s,
            u"初一1班|星期一|第三节|数学|李四|初一1班|每周|y"_s,
        });
        QCOMPARE(shown(teacherSwapMarks(smallPage(), u"张三"_s, row, col, green)), marks);
        QVERIFY(!Database::isLockedElsewhere(timetableDb.path()));
    }
};

TEST_RUNNER(TestSwapMarks)
#include "tst_swapmarks.moc"
