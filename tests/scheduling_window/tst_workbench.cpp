#include "schools.h"
#include "testmain.h"

#include "scheduling/cells.h"
#include "scheduling/pages.h"
#include "scheduling/workbench.h"
#include "platform/grid.h"
#include "platform/look.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

const QString c1 = u"一班"_s;
const QString c2 = u"1'班"_s;
const QString publicRefusal = u"公共活动处不可排课"_s;

// Two days; a morning of a lesson and a public activity, then an afternoon.
PageSkeleton smallPage()
{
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
    const QString text = u"%1,%2 %3 %4"_s.arg(slot->row).arg(slot->col).arg(slot->day, slot->period);
    return slot->separator ? text + u" S"_s : text;
}

PageLesson lesson(const QString& cn, const QString& kn, const QString& wkn = u"每周"_s, const QString& rmn = {},
                  const QString& jd = u"y"_s)
{
    PageLesson l;
    l.cn = cn;
    l.kn = kn;
    l.wkn = wkn;
    l.rmn = rmn;
    l.jd = jd;
    l.jm = u"y"_s;
    return l;
}

PageSkeleton schoolPage(const QString& kind)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    return settings ? readPageSkeleton(settings->colname, settings->rowname) : PageSkeleton{};
}

QStringList lessonsAt(const QString& cls, const QString& day, const QString& period)
{
    return F::rows(u"select kn, tn from pn where cn = ? and an = ? and bn = ? order by kn"_s, {cls, day, period});
}
} // namespace

Q_DECLARE_METATYPE(QVector<PageLesson>)

class TestWorkbench : public QObject {
    Q_OBJECT
private slots:
    void aCellTellsItsSlotFromThePageLayout_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("slot");
        QTest::newRow("first lesson, first day") << 1 << 2 << u"1,2 星期一 第一节"_s;
        QTest::newRow("public activity") << 2 << 3 << u"2,3 星期二 课间操"_s;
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

    // Every cell of a laid-out page: a slot exactly where the body is, its
    // day and period those the headers show (a separator shows a blank).
    void theSlotOfEveryCellIsWhatItsHeadersShow_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("class page") << u"b"_s;
        QTest::newRow("teacher page") << u"j"_s;
    }
    void theSlotOfEveryCellIsWhatItsHeadersShow()
    {
        QFETCH(QString, kind);
        SchoolFixture school;
        const std::optional<PageSettings> settings = readPageSettings(kind);
        QVERIFY(settings);
        const PageSkeleton page = readPageSkeleton(settings->colname, settings->rowname);
        FlexGrid grid;
        layOutPageGrid(&grid, page, *settings);
        QCOMPARE(grid.rows(), 9);
        QCOMPARE(grid.cols(), 5);
        for (int r = -1; r <= grid.rows(); ++r)
            for (int c = -1; c <= grid.cols(); ++c) {
                const std::optional<PageSlot> slot = pageSlotAt(page, r, c);
                const bool body = r >= 1 && c >= 2 && r < grid.rows() && c < grid.cols();
                QCOMPARE(bool(slot), body);
                if (!body)
                    continue;
                QCOMPARE(slot->row, r);
                QCOMPARE(slot->col, c);
                QCOMPARE(slot->day, grid.text(0, c));
                QCOMPARE(slot->separator, page.rows[r - 1].kind == PageRow::Separator);
                if (slot->separator) {
                    QCOMPARE(grid.text(r, 1), u" "_s);
                    QCOMPARE(slot->period, QString());
                } else {
                    QCOMPARE(slot->period, grid.text(r, 1));
                }
                QCOMPARE(slotRefusal(*slot), publicPeriodRefusal(grid.text(r, 1)));
            }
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
        QTest::newRow("no period") << u"星期一"_s << QString() << false;
    }
    void aPageShowsASlotWhenItHasItsDayAndPeriod()
    {
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(bool, shown);
        QCOMPARE(pageShowsSlot(smallPage(), day, period), shown);
    }

    void aSlotTakesLessonsUnlessItIsPublic_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("a lesson period") << 1 << QString();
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

    void aTeacherCellReadsItsLessons_data()
    {
        QTest::addColumn<QVector<PageLesson>>("lessons");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("none") << QVector<PageLesson>{} << QString() << false;
        QTest::newRow("every week") << QVector<PageLesson>{lesson(c1, u"语文"_s)} << u"一班 语文 "_s << false;
        QTest::newRow("odd weeks in a place")
            << QVector<PageLesson>{lesson(c1, u"美术"_s, u"单周"_s, u"操场"_s)} << u"一班 美术 单周 操场"_s << false;
        QTest::newRow("two, one conflicting")
            << QVector<PageLesson>{lesson(c2, u"数学"_s, u"每周"_s, {}, u"n"_s), lesson(c1, u"语文"_s)}
            << u"1'班 数学 |一班 语文 "_s << true;
    }
    void aTeacherCellReadsItsLessons()
    {
        QFETCH(QVector<PageLesson>, lessons);
        QFETCH(QString, text);
        QFETCH(bool, red);
        QCOMPARE(teacherCellView(lessons), (CellView{text, red}));
    }

    // Every cell of a teacher page reads as teacherCellView of its slot's lessons.
    void aTeacherCellViewIsWhatTheTeacherPageShows()
    {
        SchoolFixture school;
        const std::optional<PageSettings> settings = readPageSettings(u"j"_s);
        QVERIFY(settings);
        const PageSkeleton page = readPageSkeleton(settings->colname, settings->rowname);
        for (const QString& teacher : {u"张三"_s, u"李四"_s, u"王五"_s}) {
            FlexGrid grid;
            layOutPageGrid(&grid, page, *settings);
            fillTeacherCells(&grid, teacherPageLessons(teacher));
            int filled = 0;
            for (int r = 1; r < grid.rows(); ++r)
                for (int c = 2; c < grid.cols(); ++c) {
                    const PageSlot slot = *pageSlotAt(page, r, c);
                    if (page.rows[r - 1].kind != PageRow::Lesson)
                        continue;
                    const CellView view = teacherCellView(teacherCellLessons(teacher, slot.day, slot.period));
                    QCOMPARE(view.text, grid.text(r, c));
                    QCOMPARE(view.red, grid.cellBackColor(r, c) == colours::red);
                    filled += view.text.isEmpty() ? 0 : 1;
                }
            QVERIFY2(filled > 0, qPrintable(teacher));
        }
    }

    void aTeacherDropIsDecidedByTheLessonsOfBothSlots_data()
    {
        QTest::addColumn<QVector<PageLesson>>("source");
        QTest::addColumn<QVector<PageLesson>>("target");
        QTest::addColumn<bool>("moves");
        QTest::addColumn<QString>("refusal");
        const QVector<PageLesson> none;
        const QVector<PageLesson> one{lesson(c1, u"语文"_s)};
        const QVector<PageLesson> other{lesson(c2, u"数学"_s)};
        const QVector<PageLesson> two{lesson(c1, u"语文"_s, u"单周"_s), lesson(c1, u"数学"_s, u"双周"_s)};
        QTest::newRow("empty onto empty") << none << none << false << QString();
        QTest::newRow("onto a cell reading alike") << one << one << false << QString();
        QTest::newRow("empty onto a lesson") << none << one << false << u"选择教师后向空白处调"_s;
        QTest::newRow("onto another lesson") << one << other << false << u"只能向空白处调"_s;
        QTest::newRow("two onto one") << two << one << false << u"只能向空白处调"_s;
        QTest::newRow("onto an empty cell") << one << none << true << QString();
        QTest::newRow("two onto an empty cell") << two << none << true << QString();
    }
    void aTeacherDropIsDecidedByTheLessonsOfBothSlots()
    {
        QFETCH(QVector<PageLesson>, source);
        QFETCH(QVector<PageLesson>, target);
        QFETCH(bool, moves);
        QFETCH(QString, refusal);
        const TeacherDropCheck check = checkTeacherDrop(source, target);
        QCOMPARE(check.moves, moves);
        QCOMPARE(check.refusal, refusal);
    }

    void aTeacherDropMovesOrSaysWhyNot_data()
    {
        QTest::addColumn<QString>("toDay");
        QTest::addColumn<QString>("toPeriod");
        QTest::addColumn<bool>("lockTeacher");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("onto itself") << u"星期一"_s << u"第一节"_s << false << false << QString();
        QTest::newRow("onto a lesson") << u"星期二"_s << u"第五节"_s << false << false << u"只能向空白处调"_s;
        QTest::newRow("locked") << u"星期三"_s << u"第一节"_s << true << false << u"张三锁定！"_s;
        QTest::newRow("onto an empty slot") << u"星期三"_s << u"第一节"_s << false << true << QString();
    }
    void aTeacherDropMovesOrSaysWhyNot()
    {
        QFETCH(QString, toDay);
        QFETCH(QString, toPeriod);
        QFETCH(bool, lockTeacher);
        QFETCH(bool, moved);
        QFETCH(QString, refusal);
        SchoolFixture school;
        if (lockTeacher)
            F::exec(u"update pn set lk = 'y' where tn = '张三' and an = '星期一'"_s);
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        const QString mon = u"星期一"_s, first = u"第一节"_s;
        const CellDrop d = dropTeacherCell(u"张三"_s, mon, first, toDay, toPeriod);
        QCOMPARE(d.moved, moved);
        QCOMPARE(d.refusal, refusal);
        if (!moved) {
            QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
            QCOMPARE(d.source, CellView{});
            QCOMPARE(d.target, CellView{});
            return;
        }
        // Both classes 张三 teaches there come along.
        QCOMPARE(lessonsAt(c1, toDay, toPeriod), QStringList{u"语文|张三"_s});
        QCOMPARE(lessonsAt(c2, toDay, toPeriod), QStringList{u"数学|张三"_s});
        QCOMPARE(lessonsAt(c1, mon, first), QStringList());
        QCOMPARE(d.source, CellView{});
        QCOMPARE(d.target, teacherCellView(teacherCellLessons(u"张三"_s, toDay, toPeriod)));
        QVERIFY(d.target.text.contains(u"一班 语文 "_s));
        QVERIFY(d.target.text.contains(u"1'班 数学 "_s));
    }

    void aClassDropExchangesUnlessBothCellsReadAlike_data()
    {
        QTest::addColumn<QString>("fromDay");
        QTest::addColumn<QString>("fromPeriod");
        QTest::addColumn<QString>("toDay");
        QTest::addColumn<QString>("toPeriod");
        QTest::addColumn<bool>("lockTarget");
        QTest::addColumn<bool>("moved");
        QTest::addColumn<QString>("refusal");
        const QString mon = u"星期一"_s, tue = u"星期二"_s, wed = u"星期三"_s;
        const QString first = u"第一节"_s, second = u"第二节"_s, fifth = u"第五节"_s;
        QTest::newRow("onto itself") << mon << first << mon << first << false << false << QString();
        QTest::newRow("empty onto empty") << tue << first << mon << second << false << false << QString();
        QTest::newRow("a locked target") << mon << first << wed << fifth << true << false << u"锁定！"_s;
        QTest::newRow("an exchange") << mon << first << wed << fifth << false << true << QString();
    }
    void aClassDropExchangesUnlessBothCellsReadAlike()
    {
        QFETCH(QString, fromDay);
        QFETCH(QString, fromPeriod);
        QFETCH(QString, toDay);
        QFETCH(QString, toPeriod);
        QFETCH(bool, lockTarget);
        QFETCH(bool, moved);
        QFETCH(QString, refusal);
        SchoolFixture school;
        if (lockTarget)
            F::exec(u"update pn set lk = 'y' where cn = ? and kn = '美术'"_s, {c1});
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        const CellDrop d = dropClassCell(c1, fromDay, fromPeriod, toDay, toPeriod);
        QCOMPARE(d.moved, moved);
        QCOMPARE(d.refusal, refusal);
        if (!moved) {
            QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
            return;
        }
        QCOMPARE(lessonsAt(c1, toDay, toPeriod), QStringList{u"语文|张三"_s});
        QCOMPARE(lessonsAt(c1, fromDay, fromPeriod), (QStringList{u"体育|王五"_s, u"美术|王五"_s}));
        QCOMPARE(d.target, classCellView(c1, toDay, toPeriod));
        QCOMPARE(d.source, classCellView(c1, fromDay, fromPeriod));
        QCOMPARE(d.target.text, u"语文"_s);
    }

    void theTreeListsClassesTeachersAndPlacesInTableOrder_data()
    {
        QTest::addColumn<QString>("emptied"); // the table emptied first, or ""
        QTest::addColumn<QStringList>("classes");
        QTest::addColumn<QStringList>("teachers");
        QTest::addColumn<QStringList>("places");
        // The ids, not the stored order, put 1'班 first and 王五 first.
        const QStringList classes{c2, c1};
        const QStringList teachers{u"000王五"_s, u"001张三"_s, u"002李四"_s};
        const QStringList places{u"琴房"_s, u"操场"_s};
        QTest::newRow("all") << QString() << classes << teachers << places;
        QTest::newRow("no places") << u"rm"_s << classes << teachers << QStringList();
        QTest::newRow("no teachers: no places either") << u"tn"_s << classes << QStringList() << QStringList();
        QTest::newRow("no classes: nothing else") << u"cn"_s << QStringList() << QStringList() << QStringList();
    }
    void theTreeListsClassesTeachersAndPlacesInTableOrder()
    {
        QFETCH(QString, emptied);
        QFETCH(QStringList, classes);
        QFETCH(QStringList, teachers);
        QFETCH(QStringList, places);
        SchoolFixture school;
        F::exec(u"update cn set id = '009' where cn = ?"_s, {c1});
        F::exec(u"update tn set id = '000' where tn = '王五'"_s);
        if (!emptied.isEmpty())
            F::exec(u"delete from "_s + emptied);
        const TreeEntries entries = readTreeEntries();
        QCOMPARE(entries.classes, classes);
        QStringList shownTeachers;
        for (const auto& [id, name] : entries.teachers)
            shownTeachers << id + name;
        QCOMPARE(shownTeachers, teachers);
        QCOMPARE(entries.places, places);
    }

    void thePlaceBoxOffersNamedPlacesWithTheirSeats()
    {
        SchoolFixture school;
        F::exec(u"insert into rm (id, rm, bs) values ('000', '', '9'), ('003', '琴房', '7')"_s);
        QCOMPARE(namedPlaces(), (QStringList{u"琴房"_s, u"操场"_s, u"琴房"_s}));
        QCOMPARE(placeSeats(u"琴房"_s), u"1"_s);
        QCOMPARE(placeSeats(u"操场"_s), u"2"_s);
        QCOMPARE(placeSeats(u"礼堂"_s), QString());
    }

    void aDoubleClickedClassCellLeadsToItsTeacher_data()
    {
        QTest::addColumn<QString>("cls");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("teacher"); // "id name", or "" for none
        QTest::newRow("a lesson") << c1 << u"星期二"_s << u"第二节"_s << u"002 李四"_s;
        QTest::newRow("the conflicting lesson first") << c1 << u"星期三"_s << u"第五节"_s << u"001 张三"_s;
        QTest::newRow("an empty slot") << c1 << u"星期一"_s << u"第二节"_s << QString();
        QTest::newRow("no teacher") << c2 << u"星期三"_s << u"晚自习"_s << QString();
    }
    void aDoubleClickedClassCellLeadsToItsTeacher()
    {
        QFETCH(QString, cls);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, teacher);
        SchoolFixture school;
        SchoolBuilder().lesson(
            pageLesson(c1, u"星期三"_s, u"第五节"_s, u"语文"_s, u"张三"_s, u"n"_s, c1, u"y"_s, u"双周"_s, u""_s));
        const std::optional<TeacherRef> found = teacherToOpen(cls, day, period);
        QCOMPARE(found ? found->id + u' ' + found->name : QString(), teacher);
    }

    void aDoubleClickedTeacherCellLeadsToItsClass_data()
    {
        QTest::addColumn<QString>("teacher");
        QTest::addColumn<QString>("day");
        QTest::addColumn<QString>("period");
        QTest::addColumn<QString>("cls"); // "-" for none
        QTest::newRow("the conflicting lesson first") << u"张三"_s << u"星期一"_s << u"第一节"_s << c2;
        QTest::newRow("the first stored") << u"李四"_s << u"星期二"_s << u"第二节"_s << c1;
        QTest::newRow("an empty slot") << u"张三"_s << u"星期三"_s << u"第一节"_s << u"-"_s;
    }
    void aDoubleClickedTeacherCellLeadsToItsClass()
    {
        QFETCH(QString, teacher);
        QFETCH(QString, day);
        QFETCH(QString, period);
        QFETCH(QString, cls);
        SchoolFixture school;
        QCOMPARE(classToOpen(teacher, day, period).value_or(u"-"_s), cls);
    }
};

TEST_RUNNER(TestWorkbench)

#include "tst_workbench.moc"
