/*
 * Checks how lessons become the text of page cells. teacherCellView turns one cell's lessons into
 * a text and a red flag. classPageCells, teacherPageCells and placePageCells place a list of
 * lessons on the cells of a PageSkeleton, and the results are compared as "row,col text" strings
 * built by described. pageCellTexts then fills every body cell of the small page.
 */
#include "coretestmain.h"
#include "pagelessons.h"

#include "engine/pagecells.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
const QString c1 = u"一班"_s;
// A class name holding a quote, which the expected texts show unchanged.
const QString c2 = u"1'班"_s;
const QString mon = u"星期一"_s, tue = u"星期二"_s;

// Two days; a morning of a lesson and a public activity, then an afternoon.
PageSkeleton smallPage()
{
    // The expected cells count from this layout: rows 1 to 4 in this order, with mon in column 2
    // and tue in column 3, so tue 第五节 is cell 4,3.
    return {{mon, tue},
            {{PageRow::Lesson, u"上午"_s, u"第一节"_s},
             {PageRow::PublicActivity, u"上午"_s, u"课间操"_s},
             {PageRow::Separator, QString(), QString()},
             {PageRow::Lesson, u"下午"_s, u"第五节"_s}}};
}

// Returns a copy of the lesson with day stored in an and period in bn, which is the slot the page
// functions place it by.
PageLesson at(PageLesson l, const QString& day, const QString& period)
{
    l.an = day;
    l.bn = period;
    return l;
}

// The cells as "row,col text", " red" after a red one, in their order.
QStringList described(const QVector<PageCellView>& cells)
{
    QStringList out;
    for (const PageCellView& c : cells)
        out << u"%1,%2 %3"_s.arg(c.cell.row).arg(c.cell.col).arg(c.view.text) + (c.view.red ? u" red"_s : u""_s);
    return out;
}
} // namespace

Q_DECLARE_METATYPE(QVector<PageLesson>)

class TestPageCells : public QObject {
    Q_OBJECT
private slots:
    void aTeacherCellReadsItsLessons_data()
    {
        QTest::addColumn<QVector<PageLesson>>("lessons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("none") << QVector<PageLesson>{} << QString() << false;
        QTest::newRow("every week") << QVector<PageLesson>{pageCellLesson(c1, u"语文"_s)} << u"一班 语文 "_s << false;
        QTest::newRow("odd weeks in a place")
            << QVector<PageLesson>{pageCellLesson(c1, u"美术"_s, u"单周"_s, u"操场"_s)} << u"一班 美术 单周 操场"_s << false;
        // The lessons are joined with |. One lesson built with n as its fifth argument is enough
        // to make the whole cell red.
        QTest::newRow("two, one conflicting")
            << QVector<PageLesson>{pageCellLesson(c2, u"数学"_s, u"每周"_s, {}, u"n"_s), pageCellLesson(c1, u"语文"_s)}
            << u"1'班 数学 |一班 语文 "_s << true;
    }
    void aTeacherCellReadsItsLessons()
    {
        QFETCH(QVector<PageLesson>, lessons);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QCOMPARE(teacherCellView(lessons), (CellView{text, red}));
    }

    // Each cell once, in the order of its first lesson, lessons outside the
    // page left out; a public activity's cell goes on from its name on the
    // teacher and place pages and is written whole on the class page.
    void aPageShowsItsLessonsInTheirCells_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVector<PageLesson>>("lessons");
        QTest::addColumn<QStringList>("cells");
        // A lesson on tue 第一节 whose jm is set to n directly, so every page shows its cell, 1,3, in
        // red.
        PageLesson placeClash = at(pageCellLesson(c2, u"音乐"_s, u"每周"_s, u"琴房"_s), tue, u"第一节"_s);
        placeClash.jm = u"n"_s;
        // Two of these seven are dropped because smallPage has no 星期三 day and no 第二节 row. Both mon
        // 第一节 lessons share cell 1,2. Cells keep the order in which they first appear: 4,3, then
        // 1,2, 2,3 and 1,3.
        const QVector<PageLesson> lessons{
            at(pageCellLesson(c1, u"语文"_s), tue, u"第五节"_s),
            at(pageCellLesson(c1, u"美术"_s, u"单周"_s, u"操场"_s), mon, u"第一节"_s),
            at(pageCellLesson(c2, u"体育"_s, u"双周"_s), mon, u"第一节"_s),
            at(pageCellLesson(c1, u"数学"_s), u"星期三"_s, u"第一节"_s),
            at(pageCellLesson(c1, u"数学"_s), mon, u"第二节"_s),
            at(pageCellLesson(c1, u"自习"_s, u"每周"_s, {}, u"n"_s), tue, u"课间操"_s),
            placeClash,
        };
        // The class page leaves the class name out, and its 2,3 cell shows only the lesson, with
        // no 课间操 in front.
        QTest::newRow("class page") << u"b"_s << lessons
                                    << QStringList{u"4,3 语文"_s, u"1,2 美术 单周 操场|体育 双周 "_s,
                                                   u"2,3 自习 red"_s, u"1,3 音乐 琴房 red"_s};
        QTest::newRow("teacher page") << u"j"_s << lessons
                                      << QStringList{u"4,3 一班 语文 "_s,
                                                     u"1,2 一班 美术 单周 操场|1'班 体育 双周 "_s,
                                                     u"2,3 课间操|一班 自习  red"_s, u"1,3 1'班 音乐 琴房 red"_s};
        // The place page leaves out the place, so 操场 and 琴房 are gone and no cell text ends in a
        // space.
        QTest::newRow("place page") << u"d"_s << lessons
                                    << QStringList{u"4,3 一班 语文"_s, u"1,2 一班 美术 单周|1'班 体育 双周"_s,
                                                   u"2,3 课间操|一班 自习 red"_s, u"1,3 1'班 音乐 red"_s};
        QTest::newRow("no lessons") << u"j"_s << QVector<PageLesson>{} << QStringList();
    }
    void aPageShowsItsLessonsInTheirCells()
    {
        QFETCH(QString, kind);
        QFETCH(QVector<PageLesson>, lessons);
        QFETCH(QStringList, cells);
        const PageSkeleton page = smallPage();
        // b picks the class page, j the teacher page, and anything else the place page.
        const QVector<PageCellView> shown = kind == u"b"_s   ? classPageCells(page, lessons)
                                            : kind == u"j"_s ? teacherPageCells(page, lessons)
                                                             : placePageCells(page, lessons);
        QCOMPARE(described(shown), cells);
    }

    // Every body cell reads: its lessons' text, else what the layout wrote.
    void everyCellReadsItsLessonsOrItsLayout()
    {
        const PageSkeleton page = smallPage();
        const QVector<PageCellView> cells =
            teacherPageCells(page, {at(pageCellLesson(c1, u"语文"_s), tue, u"第五节"_s)});
        // There is one list per skeleton row and one text per day: empty for a lesson cell without
        // lessons, the period name in a public activity row, and a single space in the separator
        // row.
        QCOMPARE(pageCellTexts(page, cells), (QList<QStringList>{{u""_s, u""_s},
                                                                 {u"课间操"_s, u"课间操"_s},
                                                                 {u" "_s, u" "_s},
                                                                 {u""_s, u"一班 语文 "_s}}));
        QCOMPARE(pageCellTexts(PageSkeleton{}, {}), QList<QStringList>());
    }
};

TEST_RUNNER(TestPageCells)
#include "tst_pagecells.moc"
