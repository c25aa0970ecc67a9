/*
 * Drives Form6 through its widgets and checks both the grids it shows and the database rows behind
 * them. Each test builds a TimetableFixture in its Listed state and may seed lessons into pn. It
 * installs ScriptedDialogs to record and answer message boxes, shows the window, switches SSTab1
 * to a tab, and then clicks grid cells, buttons or combo items. The cases cover moving a day or
 * period entry into a free neighbouring row, refused and failing moves, the public-activity and
 * half-day choices, clipboard import into each list, and clipboard export. cleanup destroys every
 * form, so each test and each data row starts with a fresh window.
 */
#include "menutestsupport.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "basicdata/Form6.h"
#include "basicdata/editorstate.h"
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/grid.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Tab indices of SSTab1 whose grids list days and periods. MSFlexGrid1 is indexed by the same
// number, so form->MSFlexGrid1[tab] is the grid on the page just shown.
constexpr int daysTab = 6;
constexpr int periodsTab = 7;

// Sends the click to the child widget under the centre of the cell, with the point mapped into
// that child's coordinates, because the widget at that spot is what receives real mouse input.
// QVERIFY in a void helper only returns from it, so a missing target fails the test without
// clicking anything.
void clickCell(FlexGrid* grid, int row, int col)
{
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(grid, point));
}

// Returns whichever Form6 is registered now. Tests compare it with an earlier pointer to learn
// whether the window was closed and opened anew.
Form6* loadedForm6()
{
    return forms().find<Form6>(formNames::Form6);
}

// Lessons of 第七节 (period 008) on 星期五 (day 005) and one of 第一节 on 星期一.
void placeLessons()
{
    // Two lessons share day 005 and period 008, which sit on row 5 of the days grid and row 8 of
    // the periods grid. A move of either entry must rewrite both lessons while the day 001 /
    // period 001 lesson stays put.
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn, tn) values"
            " ('一班', '005', '星期五', '008', '第七节', '语文', '张三'),"
            " ('二班', '005', '星期五', '008', '第七节', '数学', '李四'),"
            " ('一班', '001', '星期一', '001', '第一节', '英语', '王五')"_s);
}

// Joins each row's cells with '|', so a grid row compares as one string such as "007|第六节|否|下午".
QStringList gridRows(FlexGrid* grid, int first, int last)
{
    QStringList rows;
    for (const QStringList& cells : gridCells(grid, first, last))
        rows << cells.join(u'|');
    return rows;
}

// A clipboard in memory for the length of a test.
struct TestClipboard {
    // The constructor installs this memory clipboard for the application and the destructor
    // removes it, so the object must outlive every click that reads or writes the clipboard. A
    // null text leaves the memory empty, which the "empty clipboard" import row relies on. An
    // empty but non-null text would be stored instead.
    MemoryClipboard memory;
    explicit TestClipboard(const QString& text = QString())
    {
        if (!text.isNull())
            memory.setText(text);
        setClipboard(&memory);
    }
    // Clears the installed clipboard before the memory it points to is destroyed, so later code
    // cannot reach it.
    ~TestClipboard() { setClipboard(nullptr); }
};

// Expected dialog texts: the question asked before every import, the success message, and the
// refusal shown when the new ids would run past 999.
const QString importQuestion = u"您确认导入吗?"_s;
const QString imported = u"导入成功."_s;
const QString idLimit = u"现有的编号已到最大值，改小后再导入。"_s;
} // namespace

// QTest runs these private slots. initTestCase registers all form types once, and cleanup runs
// after every test function and every data row.
class TestForm6Slots : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerAllForms(); }
    void cleanup() { forms().destroyAll(); }

    // In "period down", period 008 on row 8 moves with Command9 into the free 009. The grid then
    // shows 008 blank and 009 holding the name, nature and half-day, and both 005/008 lessons get
    // bd 009. "day down" moves day 005 into 006 and rewrites the lessons' ad.
    void aMoveTakesTheEntryAndItsLessonsIntoTheFreeNeighbour_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("rowsAfter"); // grid rows row-1 .. row+1
        QTest::addColumn<QStringList>("lessonIds");  // kn|ad|bd of every lesson
        QTest::newRow("period down")
            << periodsTab << 8 << u"Command9"_s
            << QStringList{u"007|第六节|否|下午"_s, u"008|||"_s, u"009|第七节|否|下午"_s}
            << QStringList{u"数学|005|009"_s, u"英语|001|001"_s, u"语文|005|009"_s};
        QTest::newRow("day down") << daysTab << 5 << u"Command20"_s
                                  << QStringList{u"004|星期四"_s, u"005|"_s, u"006|星期五"_s}
                                  << QStringList{u"数学|006|008"_s, u"英语|001|001"_s, u"语文|006|008"_s};
    }

    void aMoveTakesTheEntryAndItsLessonsIntoTheFreeNeighbour()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QStringList, rowsAfter);
        QFETCH(QStringList, lessonIds);
        F fixture(F::Listed);
        placeLessons();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(tab);
        FlexGrid* grid = form->MSFlexGrid1[tab];
        // Names are snapshotted so the test can show a move rewrites only the ids ad and bd, never
        // the stored an and bn names.
        const QStringList lessonNames = F::rows(u"select kn, an, bn from pn order by kn"_s);

        // Clicking column 1 selects the row and opens the Text1 editor on it. After the move that
        // editor and both combo boxes must be hidden.
        clickCell(grid, row, 1);
        QVERIFY(form->Text1->isVisible());
        click(form->findChild<QPushButton*>(button));
        // No dialog means the move was accepted rather than refused.
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(gridRows(grid, row - 1, row + 1), rowsAfter);
        QCOMPARE(F::rows(u"select kn, ad, bd from pn order by kn"_s), lessonIds);
        QCOMPARE(F::rows(u"select kn, an, bn from pn order by kn"_s), lessonNames);
        QVERIFY(form->Text1->isHidden());
        QVERIFY(form->Combo1->isHidden() && form->Combo2->isHidden());

        // The selection is gone: the same button asks for a row again.
        click(form->findChild<QPushButton*>(button));
        // The move clears the selection, so pressing the same button again only asks for a row to
        // be chosen.
        QCOMPARE(dialogs.texts(), QStringList{tab == daysTab ? u"选中下移的星期"_s : u"选中下移的节次"_s});

        // Up again, from the entry's new row.
        dialogs.clear();
        // Selecting the entry on its new row and moving it up (Command21 for days, Command12 for
        // periods) restores the original lesson ids and grid text. A move can therefore be undone
        // by the opposite move.
        clickCell(grid, row + 1, 1);
        click(tab == daysTab ? form->Command21 : form->Command12);
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(F::rows(u"select kn, ad, bd from pn order by kn"_s),
                 (QStringList{u"数学|005|008"_s, u"英语|001|001"_s, u"语文|005|008"_s}));
        QCOMPARE(grid->text(row, 1), tab == daysTab ? u"星期五"_s : u"第七节"_s);
        QCOMPARE(grid->text(row + 1, 1), QString());
    }

    // Row 0 means no cell is clicked, so nothing is selected. Row 1 cannot move up, and the last
    // rows (day 7, period 12) cannot move down. Day 2 cannot move down and period 4 cannot move up
    // because the neighbour there still has a name.
    void blockedMovesAreRefusedAndKeepTheSelection_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("row"); // 0: no row clicked
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("message");
        QTest::newRow("no day chosen, up") << daysTab << 0 << u"Command21"_s << u"选中上移的星期"_s;
        QTest::newRow("no period chosen, down") << periodsTab << 0 << u"Command9"_s << u"选中下移的节次"_s;
        QTest::newRow("no period chosen, up") << periodsTab << 0 << u"Command12"_s << u"选中上移的节次"_s;
        QTest::newRow("first day up") << daysTab << 1 << u"Command21"_s << u"该行的上一行为空才能上移"_s;
        QTest::newRow("named day below") << daysTab << 2 << u"Command20"_s << u"该行的下一行为空才能下移"_s;
        QTest::newRow("last day down") << daysTab << 7 << u"Command20"_s << u"该行的下一行为空才能下移"_s;
        QTest::newRow("first period up") << periodsTab << 1 << u"Command12"_s << u"该行的上一行为空才能上移"_s;
        QTest::newRow("named period above") << periodsTab << 4 << u"Command12"_s << u"该行的上一行为空才能上移"_s;
        QTest::newRow("last period down") << periodsTab << 12 << u"Command9"_s << u"该行的下一行为空才能下移"_s;
    }

    void blockedMovesAreRefusedAndKeepTheSelection()
    {
        QFETCH(int, tab);
        QFETCH(int, row);
        QFETCH(QString, button);
        QFETCH(QString, message);
        F fixture(F::Listed);
        placeLessons();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(tab);
        FlexGrid* grid = form->MSFlexGrid1[tab];
        if (row > 0) {
            // Scrolls so the target row, up to period row 12, lies in view before its cell is
            // clicked. The max keeps the top row at the first data row or below.
            grid->setTopRow(std::max(1, row - 3));
            clickCell(grid, row, 1);
        }
        const QString before = grid->allText();
        // an and bn are read together as id/name pairs, so one comparison covers both slot tables.
        const QStringList slotsBefore = F::rows(u"select * from an union all select id, bn from bn"_s);
        const QStringList lessonsBefore = F::rows(u"select * from pn"_s);
        click(form->findChild<QPushButton*>(button));
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(grid->allText(), before);
        QCOMPARE(F::rows(u"select * from an union all select id, bn from bn"_s), slotsBefore);
        QCOMPARE(F::rows(u"select * from pn"_s), lessonsBefore);
        // A refused move keeps the selection. The selected id still equals the id column of the
        // clicked row, or stays empty when no row was clicked.
        QCOMPARE(tab == daysTab ? form->selectedDayId() : form->selectedPeriodId(),
                 row > 0 ? grid->text(row, 0) : QString());
    }

    // The trigger aborts every update of pn, so the move fails when it rewrites the lessons' ids.
    // raise(abort) yields SQLite result code 19, which the dialog reports. The period rows, lesson
    // ids, grid text and selection must all read as before, so the slot rename does not survive
    // the failed lesson update.
    void aMoveThatFailsTellsTheUserAndChangesNothing()
    {
        F fixture(F::Listed);
        placeLessons();
        F::exec(u"create trigger refuse before update on pn begin select raise(abort, 'read-only'); end"_s);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(periodsTab);
        FlexGrid* grid = form->MSFlexGrid1[periodsTab];
        const QStringList before = F::rows(u"select * from bn order by rowid"_s);
        clickCell(grid, 8, 1);
        click(form->Command9);
        QCOMPARE(dialogs.texts(), QStringList{u"操作失败（出错号码：19）：数据不符合约束"_s});
        QCOMPARE(F::rows(u"select * from bn order by rowid"_s), before);
        QCOMPARE(F::rows(u"select distinct bd from pn order by bd"_s), (QStringList{u"001"_s, u"008"_s}));
        QCOMPARE(grid->text(8, 1), u"第七节"_s);
        QCOMPARE(form->selectedPeriodId(), u"008"_s);
    }

    // item 0 chooses 是 (a public activity) and item 1 chooses 否. asked says whether the critical
    // question appears, and yes is the queued answer. Only 是 on a period that holds lessons asks.
    // Answering no leaves 否 and all three lessons. Answering yes deletes both lessons of 008 and
    // leaves the one on 001.
    void aPublicActivityAsksBeforeItDeletesThePeriodsLessons_data()
    {
        QTest::addColumn<bool>("lessons");
        QTest::addColumn<int>("item"); // 0 是, 1 否
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("nature");
        QTest::addColumn<QStringList>("lessonsLeft");
        QTest::newRow("no lesson: no question") << false << 0 << false << false << u"是"_s << QStringList{};
        QTest::newRow("lessons, answered no") << true << 0 << true << false << u"否"_s
                                              << QStringList{u"数学"_s, u"英语"_s, u"语文"_s};
        QTest::newRow("lessons, answered yes") << true << 0 << true << true << u"是"_s << QStringList{u"英语"_s};
        QTest::newRow("否 never asks") << true << 1 << false << false << u"否"_s
                                      << QStringList{u"数学"_s, u"英语"_s, u"语文"_s};
    }

    void aPublicActivityAsksBeforeItDeletesThePeriodsLessons()
    {
        QFETCH(bool, lessons);
        QFETCH(int, item);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(QString, nature);
        QFETCH(QStringList, lessonsLeft);
        F fixture(F::Listed);
        if (lessons)
            placeLessons();
        // The area rows are unrelated to the chosen period except for one. The count check below
        // shows the whole table is cleared when lessons are deleted.
        F::exec(u"insert into area (bq, anbn) values ('b', '一班'), ('q', '星期五*第七节')"_s);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(periodsTab);
        FlexGrid* grid = form->MSFlexGrid1[periodsTab];
        // Column 2 of period row 8 opens Combo1, the nature chooser.
        clickCell(grid, 8, 2);
        QVERIFY(form->Combo1->isVisible());
        // The answer is queued before the choice because the question comes up while the choice is
        // being handled.
        if (asked)
            dialogs.answer(yes);
        form->Combo1->setListIndex(item);
        QCOMPARE(dialogs.texts(), asked ? QStringList{u"变为公共活动课，将删除原来此节排课内容"_s} : QStringList{});
        if (asked)
            QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Critical});
        QCOMPARE(F::rows(u"select g from bn where id = '008'"_s), QStringList{nature});
        QCOMPARE(grid->text(8, 2), nature);
        QCOMPARE(F::rows(u"select kn from pn order by kn"_s), lessonsLeft);
        // area is emptied only when 是 actually deleted lessons. Choosing 是 on a period without
        // lessons keeps both area rows.
        const bool emptied = nature == u"是" && lessons;
        QCOMPARE(F::rows(u"select count(*) from area"_s), QStringList{emptied ? u"0"_s : u"2"_s});
        QVERIFY(form->Combo1->isVisible());
    }

    // The item index sets both stored columns. For example, item 1 writes ap 下午 and n1 1.
    void theHalfDayChoiceWritesTheHalfDayAndItsNumber_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("stored");
        QTest::newRow("上午") << 0 << u"上午|0"_s;
        QTest::newRow("下午") << 1 << u"下午|1"_s;
        QTest::newRow("晚上") << 2 << u"晚上|2"_s;
    }

    void theHalfDayChoiceWritesTheHalfDayAndItsNumber()
    {
        QFETCH(int, item);
        QFETCH(QString, stored);
        F fixture(F::Listed);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(periodsTab);
        FlexGrid* grid = form->MSFlexGrid1[periodsTab];
        // Column 3 of period row 7 opens Combo2, the half-day chooser.
        clickCell(grid, 7, 3);
        QVERIFY(form->Combo2->isVisible());
        form->Combo2->setListIndex(item);
        QCOMPARE(F::rows(u"select ap, n1 from bn where id = '007'"_s), QStringList{stored});
        // The grid shows only the half-day name, not its number.
        QCOMPARE(grid->text(7, 3), stored.section(u'|', 0, 0));
        // Period 006 keeps its 下午|1, so only the chosen row is written.
        QCOMPARE(F::rows(u"select ap, n1 from bn where id = '006'"_s), QStringList{u"下午|1"_s});
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Row 9 is a period without a name. Choosing in either combo there asks for the name first,
    // and writes neither bn nor the lessons.
    void choicesOnAnUnnamedPeriodAskForItsName()
    {
        F fixture(F::Listed);
        placeLessons();
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(periodsTab);
        FlexGrid* grid = form->MSFlexGrid1[periodsTab];
        const QStringList before = F::rows(u"select * from bn order by rowid"_s);
        clickCell(grid, 9, 2);
        form->Combo1->setListIndex(0);
        clickCell(grid, 9, 3);
        form->Combo2->setListIndex(2);
        QCOMPARE(dialogs.texts(), (QStringList{u"先设置节次名称"_s, u"先设置节次名称"_s}));
        QCOMPARE(F::rows(u"select * from bn order by rowid"_s), before);
        QCOMPARE(F::rows(u"select count(*) from pn"_s), QStringList{u"3"_s});
        // Without an item there is no choice to write.
        dialogs.clear();
        // An index of -1 models a box showing an empty cell. Calling the click slots directly then
        // makes each ask for a choice instead of writing.
        form->Combo1->setCurrentIndex(-1); // as the box shows an empty cell
        form->Combo1_Click();
        form->Combo2->setCurrentIndex(-1);
        form->Combo2_Click();
        QCOMPARE(dialogs.texts(), (QStringList{u"选择 是否是公共课"_s, u"用 上午 下午 晚上 表示"_s}));
    }

    // preset seeds the teacher list, block is the clipboard text, messages follow the import
    // question, and teachers is the expected id|name list. With 001 already taken, three new names
    // get 002 to 004 in block order. In the several-columns row only the first column counts: a
    // cell starting with a tab is blank, blank and known names are skipped, and 王五 is trimmed.
    // With 998 taken, 张三, 李四 and 王五 would need ids past 999 and are refused. One new name gets
    // 999.
    void theClipboardImportAppendsTheNewNames_data()
    {
        QTest::addColumn<QString>("preset");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("messages"); // after the question
        QTest::addColumn<QStringList>("teachers");
        const QString existing = u"insert into tn (id, tn, jn, gn) values ('001', '赵六', '', '')"_s;
        const QStringList four{u"001|赵六"_s, u"002|张三"_s, u"003|李四"_s, u"004|王五"_s};
        QTest::newRow("CR LF") << existing << u"张三\r\n李四\r\n王五\r\n"_s << QStringList{imported} << four;
        QTest::newRow("LF") << existing << u"张三\n李四\n王五\n"_s << QStringList{imported} << four;
        QTest::newRow("CR") << existing << u"张三\r李四\r王五\r"_s << QStringList{imported} << four;
        QTest::newRow("several columns, blank rows, known names")
            << existing << u"张三\t男\r\n\r\n赵六\t女\r\n\t李四\r\n李四\r\n  王五  \r\n"_s << QStringList{imported} << four;
        QTest::newRow("only known names") << existing << u"赵六\r\n"_s << QStringList{imported}
                                          << QStringList{u"001|赵六"_s};
        QTest::newRow("empty clipboard") << existing << QString() << QStringList{imported}
                                         << QStringList{u"001|赵六"_s};
        QTest::newRow("a name twice") << existing << u"张三\r\n李四\r\n张三\r\n"_s
                                      << QStringList{u"张三名称有相同的!"_s} << QStringList{u"001|赵六"_s};
        QTest::newRow("21 characters") << existing << u"张三\r\n一二三四五六七八九十一二三四五六七八九十一\r\n"_s
                                       << QStringList{u"字符数大于20,导入失败!"_s} << QStringList{u"001|赵六"_s};
        QTest::newRow("20 characters") << existing << u"一二三四五六七八九十一二三四五六七八九十\r\n"_s
                                       << QStringList{imported}
                                       << QStringList{u"001|赵六"_s, u"002|一二三四五六七八九十一二三四五六七八九十"_s};
        QTest::newRow("largest id 999") << u"insert into tn (id, tn, jn, gn) values ('999', '赵六', '', '')"_s
                                        << u"张三\r\n"_s << QStringList{idLimit} << QStringList{u"999|赵六"_s};
        QTest::newRow("998 and three new") << u"insert into tn (id, tn, jn, gn) values ('998', '赵六', '', '')"_s
                                           << u"张三\r\n赵六\r\n李四\r\n王五\r\n"_s << QStringList{idLimit}
                                           << QStringList{u"998|赵六"_s};
        QTest::newRow("998 and one new") << u"insert into tn (id, tn, jn, gn) values ('998', '赵六', '', '')"_s
                                         << u"张三\r\n赵六\r\n"_s << QStringList{imported}
                                         << QStringList{u"998|赵六"_s, u"999|张三"_s};
        QTest::newRow("无教师") << existing << u"张三\r\n无教师\r\n"_s
                               << QStringList{u"“无教师”表示没有任课教师，不能作为教师姓名"_s} << QStringList{u"001|赵六"_s};
    }

    void theClipboardImportAppendsTheNewNames()
    {
        QFETCH(QString, preset);
        QFETCH(QString, block);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, teachers);
        F fixture(F::Listed);
        F::exec(preset);
        TestClipboard clip(block);
        ScriptedDialogs dialogs;
        QPointer<Form6> form = showForm<Form6>(formNames::Form6);
        // Answers yes to the import question so the import itself runs.
        dialogs.answer(true);
        click(form->Command5[0]);
        QCOMPARE(dialogs.texts(), QStringList{importQuestion} + messages);
        // The import question is a plain dialog; only the first dialog's kind is checked.
        QCOMPARE(dialogs.kinds().first(), ScriptedDialogs::Plain);
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), teachers);
        // Imported teachers get empty jn and gn, never a value.
        QCOMPARE(F::rows(u"select count(*) from tn where jn <> '' or gn <> ''"_s), QStringList{u"0"_s});
        Form6* shown = loadedForm6();
        QVERIFY(shown);
        // A success opens the window anew, so its grids show the new names.
        QCOMPARE(shown != form, messages == QStringList{imported});
        // The teachers grid after its header shows id and name separated by a tab.
        // replaceInStrings changes teachers in place to match that form.
        QCOMPARE(gridLines(shown->MSFlexGrid1[0]).mid(1), teachers.replaceInStrings(u"|"_s, u"\t"_s));
    }

    // button indexes Command5 and equals the tab except for activities, whose button 6 sits on tab
    // 8.
    void everyImportButtonFillsItsOwnList_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("button");
        QTest::addColumn<QString>("query");
        QTest::newRow("subjects") << 1 << 1 << u"select * from kn"_s;
        QTest::newRow("classes") << 2 << 2 << u"select * from cn"_s;
        QTest::newRow("grades") << 3 << 3 << u"select * from gn"_s;
        QTest::newRow("groups") << 4 << 4 << u"select * from jn"_s;
        QTest::newRow("places") << 5 << 5 << u"select id, rm, bs from rm"_s;
        QTest::newRow("activities") << 8 << 6 << u"select * from jt"_s;
    }

    void everyImportButtonFillsItsOwnList()
    {
        QFETCH(int, tab);
        QFETCH(int, button);
        QFETCH(QString, query);
        F fixture(F::Listed);
        TestClipboard clip(u"甲\n"_s);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(tab);
        QVERIFY(form->SSTab1->page(tab)->isAncestorOf(form->Command5[button]));
        dialogs.answer(true);
        click(form->Command5[button]);
        QCOMPARE(dialogs.texts(), (QStringList{importQuestion, imported}));
        // Only the start of the first row is checked, since the lists have different column
        // counts.
        const QString row = F::rows(query).value(0);
        QVERIFY2(row.startsWith(u"001|甲"_s), qPrintable(row));
        QCOMPARE(F::rows(u"select * from tn"_s), QStringList{});
        // The grid is read from loadedForm6 because a successful import replaces the window.
        QCOMPARE(loadedForm6()->MSFlexGrid1[tab]->text(1, 1), u"甲"_s);
    }

    void answeringNoToTheImportLeavesTheWindowAndListsAlone()
    {
        F fixture(F::Listed);
        TestClipboard clip(u"张三\r\n"_s);
        ScriptedDialogs dialogs;
        QPointer<Form6> form = showForm<Form6>(formNames::Form6);
        click(form->Command29); // 新增: an unnamed row the window's close would remove
        dialogs.answer(false);
        click(form->Command5[0]);
        QCOMPARE(dialogs.texts(), QStringList{importQuestion});
        // Answering no keeps the same window open and leaves the unnamed row 001 in tn.
        QCOMPARE(loadedForm6(), form.data());
        QCOMPARE(F::rows(u"select id, tn from tn"_s), QStringList{u"001|"_s});
    }

    // The unnamed row holds 001 when ids are assigned, so the new name gets 002. The successful
    // import then removes the unnamed row.
    void aSuccessfulImportDropsTheUnnamedRows()
    {
        F fixture(F::Listed);
        TestClipboard clip(u"张三\r\n"_s);
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        click(form->Command29);
        dialogs.answer(true);
        click(form->Command5[0]);
        // The new name took the id after the unnamed row, which then went.
        QCOMPARE(F::rows(u"select id, tn from tn"_s), QStringList{u"002|张三"_s});
        QCOMPARE(dialogs.texts(), (QStringList{importQuestion, imported}));
    }

    // The expected text uses tabs between cells and a bare CR between rows, with no trailing line
    // end. It starts with the grid's header row. Teachers export only id and name although the
    // teacher row has a group, because the grid's shown columns are copied. An empty list gives
    // just the header.
    void exportPutsTheGridAsShownOnTheClipboard_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::newRow("teachers") << 0 << u"教师编号\t教师姓名\r001\t张三\r002\t李四"_s;
        QTest::newRow("places") << 5 << u"地点编号\t地点名称\t班级容量\r001\t操场\t2"_s;
        QTest::newRow("activities, empty") << 8 << u"编号\t活动名称(或个人事由)"_s;
    }

    void exportPutsTheGridAsShownOnTheClipboard()
    {
        QFETCH(int, tab);
        QFETCH(QString, text);
        F fixture(F::Listed);
        F::exec(u"insert into tn (id, tn, jn, gn) values ('001', '张三', '语文组', ''), ('002', '李四', '', '')"_s);
        F::exec(u"insert into rm (id, rm, bs) values ('001', '操场', '2')"_s);
        TestClipboard clip;
        ScriptedDialogs dialogs;
        Form6* form = showForm<Form6>(formNames::Form6);
        form->SSTab1->setTab(tab);
        click(form->Command3[tab]);
        QCOMPARE(clip.memory.text(), text);
        // After the copy, a message tells the user to paste into a spreadsheet.
        QCOMPARE(dialogs.texts(), QStringList{u"请您打开excel2000,然后点击粘贴."_s});
    }
};

TEST_RUNNER(TestForm6Slots)
#include "tst_form6slots.moc"
