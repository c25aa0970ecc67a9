/*
 * Tests the timetable list window Form5 by driving its real widgets. Each test builds a fixture
 * program folder whose pk.mdb system database gets kb rows and timetable files, shows the form
 * through showForm, and lets ScriptedDialogs record every message box and give scripted answers.
 * The tests click grid cells, type in Text4 and press the command buttons. They then check the
 * grid lines, the chosen name, which forms are loaded, the shared systemDb, timetableDb and
 * openTimetable* state, and the folder's files. The later tests damage or lock pk.mdb and expect
 * exactly one message, one program end and an unchanged folder.
 */
#include "damagedfiles.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "common/sharedstate.h"
#include "platform/grid.h"
#include "shell/Form5.h"
#include "shell/shellforms.h"
#include "shell/timetablelist.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {
// Clicks a cell with real mouse events on whichever part of the grid shows it.
void clickCell(FlexGrid* grid, int row, int col, bool doubleClick = false)
{
    // The point is in grid coordinates; childAt picks the child widget that actually paints that
    // cell, so the events reach the same widget a user's click would.
    const QPoint point = grid->cellRect(row, col).center();
    QWidget* target = grid->childAt(point);
    QVERIFY(target);
    // QTest posts the events to the target widget, so the point must be given in that widget's own
    // coordinates.
    const QPoint local = target->mapFrom(grid, point);
    QTest::mouseClick(target, Qt::LeftButton, {}, local);
    if (doubleClick) {
        // Only the double-click event itself: opening a timetable destroys
        // the window, so no release may follow it.
        QMouseEvent event(QEvent::MouseButtonDblClick, local, target->mapToGlobal(local), Qt::LeftButton,
                          Qt::LeftButton, {});
        QApplication::sendEvent(target, &event);
        // Runs the pending deferred deletes, so the closed window is really gone before the caller
        // checks which forms are loaded.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

Form5* showList()
{
    // May return null; the tests that depend on the form wrap the result in QVERIFY before using
    // it.
    return showForm<Form5>(QStringLiteral("Form5"));
}

void addTimetable(const ProgramFolderFixture& folder, qlonglong id, const QString& name, bool withFile = true)
{
    // Registers the number and name in pk.mdb's kb table first; with withFile set, it also makes
    // the timetable database named after it in the same folder.
    addKbRow(folder.file(QStringLiteral("pk.mdb")), id, name);
    if (withFile)
        makeTimetable(folder, name);
}
} // namespace

class TestForm5 : public QObject {
    Q_OBJECT
private slots:
    // Registers the shell forms so that showForm and forms() can load Form5 and Form4 by name.
    void initTestCase() { registerShellForms(); }

    void activationListsTheTimetablesInNumberOrder()
    {
        ProgramFolderFixture folder;
        // Number 2 is added before number 1, so the expected order 1, 2 shows that the list sorts
        // by number and not by insertion order.
        addTimetable(folder, 2, QStringLiteral("乙"));
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("课表设置"));
        QCOMPARE(gridLines(form->MSFlexGrid1),
                 (QStringList{"课表编号\t课表名称", "1\t甲", "2\t乙"}));
        // The name column's width is given in twips, the grid's own unit, not in pixels.
        QCOMPARE(form->MSFlexGrid1->colWidthTwips(1), 4500);
        QVERIFY(systemDb.isOpen());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void clickSelectsARowAndTheHeaderRowNothing()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        addTimetable(folder, 2, QStringLiteral("乙"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // A click in the number column still selects the whole row through column 1 and copies the
        // name into Text4.
        clickCell(form->MSFlexGrid1, 2, 0);
        QCOMPARE(form->selectedName(), QStringLiteral("乙"));
        QCOMPARE(form->Text4->text(), QStringLiteral("乙"));
        QCOMPARE(form->MSFlexGrid1->row(), 2);
        QCOMPARE(form->MSFlexGrid1->colSel(), 1);
        // A single click on the header row leaves the earlier choice in place.
        clickCell(form->MSFlexGrid1, 0, 1);
        QCOMPARE(form->selectedName(), QStringLiteral("乙"));
        // A double-click on the header opens the timetable chosen before.
        clickCell(form->MSFlexGrid1, 0, 1, true);
        // Opening replaces the list with the menu: Form5 is unloaded and Form4 is loaded.
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(forms().isLoaded(QStringLiteral("Form4")));
        QCOMPARE(openTimetableName, QStringLiteral("乙"));
    }

    void doubleClickOnTheHeaderWithoutAChoiceAsksForOne()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // With no row chosen, a double-click shows the prompt, and the list stays loaded.
        clickCell(form->MSFlexGrid1, 0, 0, true);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("在框中点击要打开的课表名称")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
    }

    void openingClosesTheWorkWindowsAndShowsTheMenu()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1, true);
        QVERIFY(dialogs.shown().isEmpty());
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        Form* menu = forms().find(QStringLiteral("Form4"));
        QVERIFY(menu && menu->isVisible());
        QCOMPARE(openTimetableName, QStringLiteral("甲"));
        QCOMPARE(openTimetablePath, folder.file(QStringLiteral("甲.mdb")));
        // After a successful open, timetableOpened holds -1, the same value the close test sets by
        // hand to allow closing.
        QCOMPARE(timetableOpened, qint16(-1));
        QCOMPARE(timetableDb.path(), folder.file(QStringLiteral("甲.mdb")));
        // The opened timetable is recorded in pk.mdb's nowtt table as exactly one row whose first
        // column holds its name.
        const QueryResult nowtt = systemDb.query(QStringLiteral("select kb, dbstr from nowtt"));
        QCOMPARE(nowtt.rowCount(), 1);
        QCOMPARE(nowtt.text(0, 0), QStringLiteral("甲"));
    }

    void cannotCloseBeforeATimetableWasOpened()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // The first close is refused with one message while timetableOpened is not -1; once it is
        // -1, the close goes through with no further dialog.
        form->close();
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("请打开一个课表进入主菜单窗体才能退出")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(form->isVisible());
        timetableOpened = -1;
        form->close();
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(dialogs.texts().size(), 1);
    }

    void enterInTheNameBoxCreatesAndShowsTheNewRow()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // The spaces around the name are trimmed: the new row gets number 1 in the empty list, and
        // the file is named from the trimmed text.
        form->Text4->setText(QStringLiteral("  2026秋季  "));
        QTest::keyClick(form->Text4, Qt::Key_Return);
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t2026秋季"}));
        QVERIFY(QFile::exists(folder.file(QStringLiteral("2026秋季.mdb"))));
        // The name box keeps its text; a second create is refused.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("此课表名称已存在。")});
        // Thirty more names give 1 header plus 31 rows, 32 in all, and the last one is expected to
        // be scrolled into view.
        for (int i = 0; i < 30; ++i) {
            form->Text4->setText(QStringLiteral("课表%1").arg(i));
            QTest::mouseClick(form->Command1, Qt::LeftButton);
        }
        QCOMPARE(form->MSFlexGrid1->rows(), 32);
        QVERIFY(form->MSFlexGrid1->rowIsVisible(31));
    }

    void renameAndDeleteClearTheChoice()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        addTimetable(folder, 2, QStringLiteral("乙"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1);
        form->Text4->setText(QStringLiteral("丙"));
        // Command6 renames the chosen row to Text4's text and then clears the choice.
        QTest::mouseClick(form->Command6, Qt::LeftButton);
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t丙", "2\t乙"}));
        // With the choice cleared, delete only asks the user to pick a row first.
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("在框中点击要删除的课表")});
        clickCell(form->MSFlexGrid1, 2, 0);
        // The next question is answered yes, so the confirmation that names 乙 lets the delete go
        // through.
        dialogs.answer(true);
        QTest::mouseClick(form->Command2, Qt::LeftButton);
        QCOMPARE(dialogs.texts().last(), QStringLiteral("确认删除乙课表吗?"));
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(gridLines(form->MSFlexGrid1), (QStringList{"课表编号\t课表名称", "1\t丙"}));
    }

    void helpShowsTheTwoLines()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // The help text comes as a single dialog, with its two lines joined by CRLF.
        QTest::mouseClick(form->Command4, Qt::LeftButton);
        QCOMPARE(dialogs.texts(),
                 QStringList{QStringLiteral("1 框中输入课表名称点击保存,表格中双击它进入此次排课的菜单栏.\r\n"
                                            "2 更改：表格中选择课表名,框中重新输入新课表名,点击更改.")});
    }

    void everyActivationClearsTheChoiceAndRefills()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        clickCell(form->MSFlexGrid1, 1, 1);
        // This row is added behind the list's back, so it can only appear after the form refills.
        addTimetable(folder, 2, QStringLiteral("乙"));
        // Another window of the program comes between.
        Form other(QStringLiteral("Other"));
        // Another window is activated and systemDb is closed before Form5 comes back; the
        // reactivation must reopen the database, clear the choice and reload both rows. Text4
        // keeps its text through all this.
        forms().noteActivated(&other);
        systemDb.close();
        forms().noteActivated(form);
        QCOMPARE(form->selectedName(), QString());
        QCOMPARE(form->Text4->text(), QStringLiteral("甲"));
        QVERIFY(systemDb.isOpen());
        // The grid now has 3 rows: the header plus the two timetables.
        QCOMPARE(form->MSFlexGrid1->rows(), 3);
    }

    // Names with descenders and of either direction show whole in their rows.
    void rowsAreTallEnoughForTheirText()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("课表_1"));
        addTimetable(folder, 2, QStringLiteral("درس"));
        addTimetable(folder, 3, QStringLiteral("gjpqy_"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // The metrics come from the grid's own font, the one its cells are drawn with.
        const QFontMetrics metrics(form->MSFlexGrid1->font());
        for (int row = 0; row < form->MSFlexGrid1->rows(); ++row) {
            const QString text = form->MSFlexGrid1->text(row, 1);
            const QRect ink = metrics.boundingRect(text);
            // The cell keeps a little room above and below the font's full height.
            QVERIFY2(form->MSFlexGrid1->cellRect(row, 1).height() >= metrics.height() + 4, qPrintable(text));
            QVERIFY2(form->MSFlexGrid1->cellRect(row, 1).height() >= ink.height() + 4, qPrintable(text));
        }
        QVERIFY(dialogs.shown().isEmpty());
    }

    // The list cannot go on without pk.mdb: it tells why and ends the program.
    void unusableSystemDatabaseOnActivationEndsTheProgram_data()
    {
        // damage selects how pk.mdb is spoiled; message is the single dialog text the test
        // expects.
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << "remove" << systemDbMissingMessage;
        QTest::newRow("emptied") << "empty" << systemDbUnreadableMessage;
        QTest::newRow("not a database") << "garbage" << systemDbUnreadableMessage;
        QTest::newRow("lost its tables") << "no tables" << systemDbUnreadableMessage;
        QTest::newRow("in use past the wait")
            << "locked" << QStringLiteral("系统数据库文件pk.mdb正被其他程序使用，请关闭该程序后再启动本程序。");
    }

    void unusableSystemDatabaseOnActivationEndsTheProgram()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        QVERIFY(form);
        Form other(QStringLiteral("Other"));
        forms().noteActivated(&other);
        std::optional<LockHolder> holder;
        // The locked case holds pk.mdb open under the system key for longer than the form is
        // willing to wait; every other case spoils the file's contents.
        if (damage == u"locked")
            holder.emplace(pk, systemKey(), LockHolder::PastTheWait);
        else
            spoilDatabaseFile(pk, systemKey(), damage, systemTables);
        // The snapshot is taken after the damage is done, so the later comparison sees only the
        // reactivation's own changes to the folder.
        const FolderSnapshot before = folderSnapshot(folder.folder());
        forms().noteActivated(form);
        if (holder)
            QCOMPARE(holder->lockedTries(), LockHolder::triesPastTheWait);
        // The lock is released before the remaining checks run.
        holder.reset();
        QCOMPARE(dialogs.texts(), QStringList{message});
        // The program end is requested exactly once, after the message.
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QCOMPARE(folderSnapshot(folder.folder()), before);
    }

    // pk.mdb taken away or replaced while the list is up: each action that
    // needs it tells what the list's activation and the menu tell, leaves
    // the program folder as it was (no new timetable, no action journal),
    // opens nothing and ends the program. A file put in pk.mdb's place is
    // a new file; one written over keeps pk.mdb's file and changes its bytes.
    void actionsTellAnUnusableSystemDatabase_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> damages{
            {QStringLiteral("removed"), systemDbMissingMessage},
            {QStringLiteral("garbage in its place"), systemDbUnreadableMessage},
            {QStringLiteral("written over with garbage"), systemDbUnreadableMessage},
            {QStringLiteral("unkeyed database in its place"), systemDbUnreadableMessage},
            {QStringLiteral("written over with an unkeyed database"), systemDbUnreadableMessage},
            {QStringLiteral("database of another key in its place"), systemDbUnreadableMessage},
        };
        // Six kinds of damage times five actions give 30 data rows.
        for (const auto& [damage, message] : damages)
            for (const char* action : {"create", "create by Enter", "rename", "delete", "open"})
                QTest::addRow("%s, %s", qPrintable(damage), action) << damage << QString::fromLatin1(action)
                                                                     << message;
    }

    void actionsTellAnUnusableSystemDatabase()
    {
        QFETCH(QString, damage);
        QFETCH(QString, action);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        QVERIFY(form);
        // A row is chosen and a new name is typed, so rename, delete and open each get far enough
        // to need pk.mdb.
        clickCell(form->MSFlexGrid1, 1, 1);
        form->Text4->clear();
        QTest::keyClicks(form->Text4, QStringLiteral("term 2"));

        if (damage == u"removed") {
            QVERIFY(QFile::remove(pk));
        } else if (damage == u"garbage in its place") {
            spoilDatabaseFile(pk, systemKey(), QStringLiteral("garbage"));
        } else if (damage == u"written over with garbage") {
            // Writing over the existing file keeps pk.mdb's own file and changes only its bytes,
            // unlike the cases that put a new file in its place.
            writeFile(pk, QByteArray(8192, 'x'));
        } else if (damage == u"unkeyed database in its place") {
            spoilDatabaseFile(pk, systemKey(), QStringLiteral("plain"));
        } else if (damage == u"database of another key in its place") {
            spoilDatabaseFile(pk, systemKey(), QStringLiteral("otherkey"));
        } else {
            // An unkeyed database holding pk.mdb's tables, its bytes written
            // into pk.mdb's own file.
            QTemporaryDir elsewhere;
            const QString plain = QDir(elsewhere.path()).filePath(QStringLiteral("plain.mdb"));
            {
                Database db;
                db.create(plain);
                db.executeScript(QStringLiteral("create table kb (id integer, kb text);"
                                                "create table nowtt (kb text, dbstr text);"
                                                "create table pw (pw text); insert into pw values ('1');"));
            }
            writeFile(pk, fileBytes(plain));
        }
        // The snapshot is taken after the damage, so it compares only what the action itself does
        // to the folder.
        const FolderSnapshot before = folderSnapshot(folder.folder());

        if (action == u"create")
            QTest::mouseClick(form->Command1, Qt::LeftButton);
        else if (action == u"create by Enter")
            QTest::keyClick(form->Text4, Qt::Key_Return);
        else if (action == u"rename")
            QTest::mouseClick(form->Command6, Qt::LeftButton);
        else if (action == u"delete")
            QTest::mouseClick(form->Command2, Qt::LeftButton);
        else
            QTest::mouseClick(form->Command5, Qt::LeftButton);

        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(folder.programEndCount(), 1);
        QCOMPARE(folderSnapshot(folder.folder()), before);
        QVERIFY(!systemDb.isOpen());
        // Nothing is opened: no timetable name is set and the menu form is never loaded.
        QCOMPARE(openTimetableName, QString());
        QVERIFY(!forms().isLoaded(QStringLiteral("Form4")));
    }

    // A pk.mdb deleted while the list is up is not brought back by a write
    // on the handle that still holds it, nor by SQLite's journal.
    void deletedSystemDatabaseIsNeverMadeAnew()
    {
        ProgramFolderFixture folder;
        addTimetable(folder, 1, QStringLiteral("甲"));
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        ScriptedDialogs dialogs;
        Form5* form = showList();
        // The file is deleted while the form is already up, after showList has run.
        QVERIFY(QFile::remove(pk));
        form->Text4->setText(QStringLiteral("乙"));
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QCOMPARE(dialogs.texts(), QStringList{systemDbMissingMessage});
        QCOMPARE(folder.programEndCount(), 1);
        // A failing create must not bring pk.mdb back, either as the file or as its -journal
        // companion.
        QVERIFY(!QFileInfo::exists(pk));
        QVERIFY(!QFileInfo::exists(pk + QStringLiteral("-journal")));

        // The recorded texts are cleared so that the reactivation's message is checked on its own;
        // the program end count rises to 2.
        dialogs.clear();
        Form other(QStringLiteral("Other"));
        forms().noteActivated(&other);
        forms().noteActivated(form);
        QCOMPARE(dialogs.texts(), QStringList{systemDbMissingMessage});
        QCOMPARE(folder.programEndCount(), 2);
        QVERIFY(!QFileInfo::exists(pk));
        QVERIFY(!QFileInfo::exists(pk + QStringLiteral("-journal")));
    }
};

TEST_RUNNER(TestForm5)
#include "tst_form5.moc"
