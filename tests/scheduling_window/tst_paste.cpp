/*
 * Tests the copy-area window (Form16) and the paste action of the class timetable page (Form8)
 * against a fixture timetable database. Copying stores one 'b' row naming the source class and one
 * 'q' row per ticked day*period slot in the area table. Pasting reads that area, asks for
 * confirmation and rewrites the shown class's lessons in pn, staging the copied rows in cp. The
 * tests check that refusals come in a fixed order with one message each and leave pn and area
 * untouched, and that a confirmed paste gives the target the source's lessons with the target's
 * own teachers. They also check that a failed paste leaves the target as it was.
 */
#include "menutestsupport.h"
#include "schools.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "basicdata/basiclists.h"
#include "common/sharedstate.h"
#include "scheduling/Form16.h"
#include "scheduling/Form8.h"
#include "engine/lessons.h"
#include "scheduling/pages.h"
#include "engine/paste.h"
#include "platform/choice.h"
#include "platform/grid.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// The target's name holds an apostrophe, so any SQL that quotes it by hand must double it, as the
// setup scripts below do with '1''班'.
const QString source = u"一班"_s;
const QString target = u"1'班"_s;

// Looks a day up by name in table an; value(0) yields an empty string when no row matches, so a
// misspelt day gives an empty id rather than a failure.
QString dayId(const QString& day)
{
    return F::rows(u"select id from an where an = ?"_s, {day}).value(0);
}
QString periodId(const QString& period)
{
    return F::rows(u"select id from bn where bn = ?"_s, {period}).value(0);
}
QString teacherId(const QString& teacher)
{
    return F::rows(u"select id from tn where tn = ?"_s, {teacher}).value(0);
}

// Inserts one pn row, resolving day, period and teacher ids by name. The first letter of flags
// fills jd and the second fills jm, so the default "yy" marks a lesson free of conflicts. The
// parameters run wkn, wk, lk, but the row is built lk, wkn, wk to match the column order that
// lessonsOf reads back.
void lesson(const QString& cn, const QString& an, const QString& bn, const QString& kn, const QString& tn,
            const QString& rm, const QString& rmn, const QString& wkn, const QString& wk, const QString& lk,
            const QString& flags = u"yy"_s, const QString& zk = u""_s)
{
    insertLessonRow({cn, dayId(an), an, periodId(bn), bn, kn, tn, teacherId(tn), flags.left(1), rm, flags.mid(1), lk,
                     wkn, wk, rmn, zk});
}

// The school with no lessons but these: the source class 一班 with lessons
// in its own room, in places and in a place that bears its name; the target
// 1'班 with lessons in and out of the area; a third class whose teacher the
// target's pasted lesson meets.
struct PasteSchool : SchoolFixture {
    // Removes every stored lesson first, so pn holds exactly the rows below.
    PasteSchool()
    {
        exec(u"delete from pn"_s);
        exec(u"insert into cn (id, cn) values ('003', '三班')"_s);
        // A place that shares the source class's name, so the 数学 lesson at 星期三 第一节 is in a real
        // place and not in the class's own room.
        exec(u"insert into rm (id, rm, bs) values ('003', '一班', '5')"_s);
        // The target's assignments give 语文 to 王五 and 美术 to 张三, the other way round from the
        // source's. The expected paste result shows that these assignments, not the source's
        // teachers, are used.
        exec(u"insert into fn (cn, kn, tn, id) values"
             " ('一班', '语文', '张三', '001'), ('一班', '音乐', '李四', '002'), ('一班', '美术', '王五', '003'),"
             " ('一班', '数学', '李四', '002'),"
             " (?, '语文', '王五', '003'), (?, '音乐', '李四', '002'), (?, '美术', '张三', '001'),"
             " (?, '数学', '李四', '002')"_s,
             {target, target, target, target});
        // Every week; the 单周 lesson uses the odd weeks 01,03 only.
        const QString all = u"01,02,03,04"_s;
        // In its own room: rm is the class name and rmn is empty. zk "z1" is expected to come
        // through unchanged in the pasted row.
        lesson(source, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, source, u""_s, u"每周"_s, all, u"n"_s,
               u"yy"_s, u"z1"_s);
        // lk 'y' is expected to carry over to the target's pasted 音乐 lesson.
        lesson(source, u"星期二"_s, u"第二节"_s, u"音乐"_s, u"李四"_s, u"操场"_s, u"操场"_s, u"每周"_s, all, u"y"_s);
        lesson(source, u"星期三"_s, u"第五节"_s, u"美术"_s, u"王五"_s, u"琴房"_s, u"琴房"_s, u"单周"_s, u"01,03"_s,
               u"n"_s);
        lesson(source, u"星期三"_s, u"第一节"_s, u"数学"_s, u"李四"_s, u"一班"_s, u"一班"_s, u"每周"_s, all, u"n"_s);
        // Outside the area: never copied.
        lesson(source, u"星期四"_s, u"第一节"_s, u"语文"_s, u"张三"_s, source, u""_s, u"每周"_s, all, u"n"_s);
        // The target: a locked lesson in an area slot the source fills, one
        // in an area slot the source leaves empty, one outside the area.
        lesson(target, u"星期一"_s, u"第一节"_s, u"数学"_s, u"李四"_s, target, u""_s, u"每周"_s, all, u"y"_s);
        // After the paste this lesson is gone, although the source has nothing at 星期一 第二节.
        lesson(target, u"星期一"_s, u"第二节"_s, u"语文"_s, u"王五"_s, target, u""_s, u"每周"_s, all, u"n"_s);
        // Outside the area, so it survives the paste unchanged.
        lesson(target, u"星期四"_s, u"第二节"_s, u"语文"_s, u"王五"_s, target, u""_s, u"每周"_s, all, u"n"_s);
        // 王五 teaches 三班 when the pasted 语文 of the target would be his.
        lesson(u"三班"_s, u"星期一"_s, u"第一节"_s, u"历史"_s, u"王五"_s, u"三班"_s, u""_s, u"双周"_s, u"02,04"_s,
               u"n"_s);
        // Slot rows in this order: 星期一 第一节, 星期一 第二节, 星期二 第二节, 星期三 第五节, 星期三 第一节. The staged cp rows
        // follow this order, not the order of day and period.
        exec(u"insert into area values ('b', '一班'), ('q', '星期一*第一节'), ('q', '星期一*第二节'),"
             " ('q', '星期二*第二节'), ('q', '星期三*第五节'), ('q', '星期三*第一节')"_s);
    }
};

// Returns one row per lesson as its columns joined by "|", ordered by day id, period id and
// subject, so comparisons do not depend on insertion order.
QStringList lessonsOf(const QString& className)
{
    return F::rows(u"select cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk from pn"
                   " where cn = ? order by ad, bd, kn"_s,
                   {className});
}

Form16* showForm16()
{
    return showForm<Form16>(formNames::Form16);
}

// Sets the global currentClass before building the page, so the page and its paste button act on
// that class; an empty name models no class shown.
Form8* showForm8On(const QString& className)
{
    auto* form = showForm<Form8>(formNames::Form8);
    if (form) {
        form->resize(800, 600);
        currentClass = className;
        form->buildClassTimetablePage();
    }
    return form;
}

// Returns the texts of the selected items, in list order.
QStringList tickedItems(const ListBox* list)
{
    QStringList ticked;
    for (int i = 0; i < list->listCount(); ++i)
        if (list->selected(i))
            ticked << list->list(i);
    return ticked;
}

// Returns -1 when no item has the text; callers that index with it check first.
int itemIndex(const ListBox* list, const QString& text)
{
    for (int i = 0; i < list->listCount(); ++i)
        if (list->list(i) == text)
            return i;
    return -1;
}
} // namespace

class TestPaste : public QObject {
    Q_OBJECT
private slots:
    // Registers the forms once for the whole run.
    void initTestCase() { registerAllForms(); }
    // Destroys every form after each test, so the next test's showForm builds fresh forms over its
    // own fixture.
    void cleanup() { forms().destroyAll(); }

    // The list offers every day crossed with every lesson period, and it ticks only the stored
    // slots it contains.
    void loadListsEveryLessonSlotAndShowsTheStoredArea()
    {
        SchoolFixture school;
        // 星期八 is not a listed day, so its row must tick nothing and raise no message.
        F::exec(u"insert into area values ('q', '星期二*第五节'), ('q', '星期八*第一节'), ('b', ?),"
                " ('q', '星期一*第一节')"_s,
                {target});
        ScriptedDialogs dialogs;
        Form16* form = showForm16();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), u"复制区域"_s);
        QCOMPARE(form->Combo1->listCount(), 2);
        QCOMPARE(form->Combo1->list(0), source);
        QCOMPARE(form->Combo1->list(1), target);
        QCOMPARE(form->Combo1->text(), target);

        // The expected list is built from the same tables: days with a name, in id order, crossed
        // with periods marked g = '否'.
        const QStringList days = F::rows(u"select an from an where an <> '' order by id"_s);
        const QStringList periods = F::rows(u"select bn from bn where g = '否' and bn <> '' order by id"_s);
        QVERIFY(!periods.contains(u"课间操"_s));
        QVERIFY(periods.contains(u"第7'节"_s) && periods.contains(u"晚自习"_s));
        QStringList expected;
        for (const QString& day : days)
            for (const QString& period : periods)
                expected << day + u"*"_s + period;
        QStringList shown;
        for (int i = 0; i < form->List1->listCount(); ++i)
            shown << form->List1->list(i);
        QCOMPARE(shown, expected);
        // Ticks come out in list order, so 星期一 comes before 星期二 although it was stored last.
        QCOMPARE(tickedItems(form->List1), (QStringList{u"星期一*第一节"_s, u"星期二*第五节"_s}));
        QCOMPARE(dialogs.texts(), QStringList{});
    }

    // A second click on Command22 finds the already loaded window and leaves its contents as they
    // were. Unloading Form8 also unloads Form16.
    void copyAreaButtonShowsTheWindowWithoutReloadingIt()
    {
        SchoolFixture school;
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(u""_s);
        QVERIFY(form);
        QTest::mouseClick(form->Command22, Qt::LeftButton);
        auto* area = qobject_cast<Form16*>(forms().find(formNames::Form16));
        QVERIFY(area && area->isVisible());
        QCOMPARE(tickedItems(area->List1), QStringList{});
        // Had the second click reloaded the window, this row would tick 星期一*第一节 and show 一班.
        F::exec(u"insert into area values ('b', '一班'), ('q', '星期一*第一节')"_s);
        QTest::mouseClick(form->Command22, Qt::LeftButton);
        QCOMPARE(forms().find(formNames::Form16), area);
        QCOMPARE(tickedItems(area->List1), QStringList{});
        QCOMPARE(area->Combo1->text(), u""_s);
        QVERIFY(forms().unload(formNames::Form8));
        QVERIFY(!forms().isLoaded(formNames::Form16));
        QCOMPARE(dialogs.texts(), QStringList{});
    }

    // Each row breaks one check, and the first failing check decides the message. A missing class
    // is reported even with slots ticked, and the flagged-lesson check runs before the no-slot
    // check. The slots are given out of order, yet they are stored in list order; a typed name
    // that no class has is stored as typed.
    void copyRefusesInOrderAndStoresTheArea_data()
    {
        QTest::addColumn<QString>("sourceClass");
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("area");
        const QStringList before{u"b|1'班"_s, u"q|星期五*第一节"_s};
        const QStringList two{u"星期一*第二节"_s, u"星期一*第一节"_s};
        QTest::newRow("no class") << u""_s << two << u"选择复制班级 "_s << before;
        QTest::newRow("a flagged lesson before no slot")
            << target << QStringList{} << u"有课冲突 该班不能作为复制班级！ "_s << before;
        QTest::newRow("no slot") << source << QStringList{} << u"选择节次."_s << before;
        QTest::newRow("stored in list order")
            << source << two << u"复制成功,您可以到相同类型的班级粘贴"_s
            << QStringList{u"b|一班"_s, u"q|星期一*第一节"_s, u"q|星期一*第二节"_s};
        QTest::newRow("a typed name that is no class")
            << u"九班"_s << two << u"复制成功,您可以到相同类型的班级粘贴"_s
            << QStringList{u"b|九班"_s, u"q|星期一*第一节"_s, u"q|星期一*第二节"_s};
    }
    // On a refusal the area keeps its earlier 'b' and 'q' rows; on success it is replaced by the
    // new class and slots.
    void copyRefusesInOrderAndStoresTheArea()
    {
        QFETCH(QString, sourceClass);
        QFETCH(QStringList, ticks);
        QFETCH(QString, message);
        QFETCH(QStringList, area);
        SchoolFixture school;
        // 1'班 keeps its flagged lessons; 一班 has none.
        F::exec(u"update pn set jd = 'y', jm = 'y' where cn = '一班'"_s);
        F::exec(u"insert into area values ('b', ?), ('q', '星期五*第一节')"_s, {target});
        ScriptedDialogs dialogs;
        Form16* form = showForm16();
        QVERIFY(form);
        QCOMPARE(tickedItems(form->List1), QStringList{u"星期五*第一节"_s});
        // Unticks the stored slot so that only the row's ticks remain.
        form->List1->setSelected(itemIndex(form->List1, u"星期五*第一节"_s), false);
        for (const QString& tick : ticks) {
            QVERIFY(itemIndex(form->List1, tick) >= 0);
            form->List1->setSelected(itemIndex(form->List1, tick), true);
        }
        // setText accepts a name that is not in the list, which the last data row depends on.
        form->Combo1->setText(sourceClass);
        QTest::mouseClick(form->Command8, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Inform});
        // Ordering by bq puts the 'b' row first, and rowid keeps the 'q' rows in their stored
        // order.
        QCOMPARE(F::rows(u"select bq, anbn from area order by bq, rowid"_s), area);
    }

    // With every period marked g = '是', no slot can be listed, so a copy can only end in the
    // no-slot message.
    void withoutLessonPeriodsTheListIsEmpty()
    {
        SchoolFixture school;
        F::exec(u"update bn set g = '是'"_s);
        F::exec(u"update pn set jd = 'y', jm = 'y'"_s);
        F::exec(u"insert into area values ('b', ?), ('q', '星期一*第一节')"_s, {target});
        ScriptedDialogs dialogs;
        Form16* form = showForm16();
        QVERIFY(form);
        QCOMPARE(form->List1->listCount(), 0);
        // The box stays empty although the area names the target.
        QCOMPARE(form->Combo1->text(), u""_s);
        form->Combo1->setText(source);
        form->Command8_Click();
        QCOMPARE(dialogs.texts(), QStringList{u"选择节次."_s});
    }

    // Rows follow the order of the checks: source row, shown class, teachers for subjects, flagged
    // source lessons, and an area with lessons in it.
    void pasteRefusesInOrder_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("shownClass");
        QTest::addColumn<QString>("message");
        QTest::newRow("no source row") << u"delete from area where bq = 'b'"_s << target
                                       << u"设置复制区域中的复制班级"_s;
        QTest::newRow("no class shown") << u""_s << u""_s << u"选择要粘贴排课的班级"_s;
        // The target lacks 美术 though the area holds no 美术 lesson.
        QTest::newRow("a subject without teacher")
            << u"delete from fn where cn = '1''班' and kn = '美术'; delete from area where anbn = '星期三*第五节'"_s
            << target << u"1'班美术没有教师任教。"_s;
        // The changed lesson is on 星期四, outside the area, yet it still refuses the paste, so this
        // check covers every lesson of the source class.
        QTest::newRow("a flagged source lesson")
            << u"update pn set jm = 'n' where cn = '一班' and an = '星期四'"_s << target
            << u"一班 有课冲突 该班不能作为复制班级！ "_s;
        // The only slot left is one where the source has no lesson.
        QTest::newRow("nothing in the area")
            << u"delete from area where bq = 'q'; insert into area values ('q', '星期五*第一节')"_s << target
            << u"复制区域内没有排课内容,重新设置复制区域"_s;
    }
    // Every refusal shows exactly one message and changes neither pn nor area; both snapshots are
    // taken after the setup.
    void pasteRefusesInOrder()
    {
        QFETCH(QString, setup);
        QFETCH(QString, shownClass);
        QFETCH(QString, message);
        PasteSchool school;
        // executeScript lets one setup hold several statements separated by ";".
        if (!setup.isEmpty())
            timetableDb.executeScript(setup);
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        const QStringList area = F::rows(u"select * from area order by rowid"_s);
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(shownClass);
        QVERIFY(form);
        // Drops any message raised while showing the page, so only the paste's messages are
        // compared.
        dialogs.clear();
        QTest::mouseClick(form->Command23, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
        QCOMPARE(F::rows(u"select * from area order by rowid"_s), area);
    }

    // After a No, pn is unchanged, but cp still holds the four source lessons inside the area, in
    // the area's slot order: 星期一 第一节, 星期二 第二节, 星期三 第五节, 星期三 第一节.
    void answeringNoLeavesTheTargetAndKeepsTheCopiedRows()
    {
        PasteSchool school;
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(target);
        QVERIFY(form);
        dialogs.clear();
        dialogs.answer(false);
        form->Command23_Click();
        QCOMPARE(dialogs.texts(), QStringList{u"排课内容来自一班的复制区域,您确认此次粘贴排课吗？"_s});
        QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain});
        QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
        QCOMPARE(F::rows(u"select kn from cp order by rowid"_s),
                 (QStringList{u"语文"_s, u"音乐"_s, u"美术"_s, u"数学"_s}));
    }

    // Area slots of the target are replaced by the source's lessons, including the 星期一 第二节 slot
    // the source leaves empty. Slots outside the area stay, and the source and 三班 are untouched.
    void pasteGivesTheTargetTheSourceLessonsWithItsOwnTeachersRoomAndFlags()
    {
        PasteSchool school;
        const QStringList sourceBefore = lessonsOf(source);
        const QStringList thirdBefore = lessonsOf(u"三班"_s);
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(target);
        QVERIFY(form);
        dialogs.clear();
        dialogs.answer(true);
        form->Command23_Click();
        QCOMPARE(dialogs.texts(), QStringList{u"排课内容来自一班的复制区域,您确认此次粘贴排课吗？"_s});

        const QString t = target;
        const QString d1 = dayId(u"星期一"_s), d2 = dayId(u"星期二"_s), d3 = dayId(u"星期三"_s),
                      d4 = dayId(u"星期四"_s);
        const QString p1 = periodId(u"第一节"_s), p2 = periodId(u"第二节"_s), p5 = periodId(u"第五节"_s);
        // A jd of n marks a teacher conflict and a jm of n a place conflict. The source's own room
        // becomes the target's own room, as the 1'班 in the 语文 row shows.
        const QStringList expected{
            // 王五 meets his 三班 lesson in another room: teacher conflict.
            t + u"|"_s + d1 + u"|星期一|"_s + p1 + u"|第一节|语文|王五|003|n|1'班|y|n|每周|01,02,03,04||z1"_s,
            // Together with the source's 李四 in 操场 (capacity 2): one combined lesson.
            t + u"|"_s + d2 + u"|星期二|"_s + p2 + u"|第二节|音乐|李四|002|y|操场|y|y|每周|01,02,03,04|操场|"_s,
            // A place that bears the source's name stays that place; 李四 is there already.
            t + u"|"_s + d3 + u"|星期三|"_s + p1 + u"|第一节|数学|李四|002|y|一班|y|n|每周|01,02,03,04|一班|"_s,
            // 张三 in 琴房 beside the source's 王五: place conflict.
            t + u"|"_s + d3 + u"|星期三|"_s + p5 + u"|第五节|美术|张三|001|y|琴房|n|n|单周|01,03|琴房|"_s,
            t + u"|"_s + d4 + u"|星期四|"_s + periodId(u"第二节"_s)
                + u"|第二节|语文|王五|003|y|1'班|y|n|每周|01,02,03,04||"_s,
        };
        QCOMPARE(lessonsOf(target), expected);
        QCOMPARE(lessonsOf(source), sourceBefore);
        QCOMPARE(lessonsOf(u"三班"_s), thirdBefore);
        // cp is emptied after a successful paste, while all six area rows stay for later pastes.
        QCOMPARE(F::rows(u"select count(*) from cp"_s), QStringList{u"0"_s});
        QCOMPARE(F::rows(u"select count(*) from area"_s), QStringList{u"6"_s});
        // The page shows the pasted lessons.
        QVERIFY(form->MSFlexGrid1->isVisible());
        // The grid shows at least one cell starting with 美术, a subject the target had no lesson of
        // before the paste.
        bool shown = false;
        for (int r = 0; r < form->MSFlexGrid1->rows(); ++r)
            for (int c = 0; c < form->MSFlexGrid1->cols(); ++c)
                shown = shown || form->MSFlexGrid1->text(r, c).startsWith(u"美术"_s);
        QVERIFY(shown);

        // One area serves another paste: the same lessons again.
        dialogs.answer(true);
        // Pasting again gives exactly the same rows, so the second run neither duplicates nor
        // drops lessons.
        form->Command23_Click();
        QCOMPARE(lessonsOf(target), expected);
    }

    // The teacher check also runs after the confirmation, on the lessons actually staged. It
    // refuses and leaves pn unchanged, while cp keeps the staged rows.
    void aPastedSubjectWithoutTeacherLeavesEverythingAsItWas()
    {
        PasteSchool school;
        // A stale lesson of a subject the source has no assignment for.
        lesson(source, u"星期一"_s, u"第二节"_s, u"历史"_s, u"张三"_s, source, u""_s, u"每周"_s, u"01"_s, u"n"_s);
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(target);
        QVERIFY(form);
        dialogs.clear();
        dialogs.answer(true);
        form->Command23_Click();
        QCOMPARE(dialogs.texts(), (QStringList{u"排课内容来自一班的复制区域,您确认此次粘贴排课吗？"_s,
                                               u"1'班历史没有教师任教。"_s}));
        QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
        // 历史 sits second because cp follows the area's slot order (星期一 第一节, then 星期一 第二节, and so
        // on). The own-room rm stays the source's name in cp.
        QCOMPARE(F::rows(u"select cn, kn, rm from cp order by rowid"_s),
                 (QStringList{u"一班|语文|一班"_s, u"一班|历史|一班"_s, u"一班|音乐|操场"_s, u"一班|美术|琴房"_s,
                              u"一班|数学|一班"_s}));
    }

    void aDatabaseErrorLeavesTheTargetAsItWas()
    {
        PasteSchool school;
        // Aborts every insert into pn, so the paste fails after its confirmation.
        F::exec(u"create trigger refuse_pn before insert on pn begin select raise(abort, 'disk'); end"_s);
        const QStringList before = F::rows(u"select * from pn order by rowid"_s);
        ScriptedDialogs dialogs;
        Form8* form = showForm8On(target);
        QVERIFY(form);
        dialogs.clear();
        dialogs.answer(true);
        QTest::mouseClick(form->Command23, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), (QStringList{u"排课内容来自一班的复制区域,您确认此次粘贴排课吗？"_s,
                                               u"操作失败（出错号码：19）：数据不符合约束"_s}));
        // pn equals its snapshot, so whatever the paste removed before the failing insert is
        // undone as well. The last check shows that no transaction is left open.
        QCOMPARE(F::rows(u"select * from pn order by rowid"_s), before);
        QCOMPARE(F::rows(u"select cn, tn from cp order by rowid"_s),
                 (QStringList{u"一班|张三"_s, u"一班|李四"_s, u"一班|王五"_s, u"一班|李四"_s}));
        QVERIFY(!timetableDb.inTransaction());
    }

    // Checks and pastes directly, without the page; an empty string means no refusal. Every lesson
    // comes back with jd and jm set to y, so no pasted lesson is counted as conflicting with the
    // row it replaced.
    void pastingIntoTheSourceRetestsItsOwnLessons()
    {
        PasteSchool school;
        ScriptedDialogs dialogs;
        QCOMPARE(preparePaste(source).refusal, u""_s);
        QCOMPARE(pasteIntoClass(source, source), u""_s);
        QCOMPARE(F::rows(u"select an, bn, kn, tn, rm, jd, jm from pn where cn = '一班' order by ad, bd"_s),
                 (QStringList{u"星期一|第一节|语文|张三|一班|y|y"_s, u"星期二|第二节|音乐|李四|操场|y|y"_s,
                              u"星期三|第一节|数学|李四|一班|y|y"_s, u"星期三|第五节|美术|王五|琴房|y|y"_s,
                              u"星期四|第一节|语文|张三|一班|y|y"_s}));
    }

    void renamingOrDeletingAClassEmptiesTheArea_data()
    {
        QTest::addColumn<bool>("rename");
        QTest::newRow("rename") << true;
        QTest::newRow("delete") << false;
    }
    // 003 is 三班, which the area does not name, yet either change still empties the whole area.
    void renamingOrDeletingAClassEmptiesTheArea()
    {
        QFETCH(bool, rename);
        PasteSchool school;
        if (rename)
            QCOMPARE(saveListCell(BasicList::Classes, ListField::Name, u"003"_s, u"四班"_s).kind,
                     SaveResult::Saved);
        else
            QVERIFY(deleteListEntry(BasicList::Classes, u"003"_s));
        QCOMPARE(F::rows(u"select count(*) from area"_s), QStringList{u"0"_s});
    }
};

TEST_RUNNER(TestPaste)
#include "tst_paste.moc"
