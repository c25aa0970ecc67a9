/*
 * Tests the login window and the start around it. The start opens the system database pk.mdb,
 * checks the typed password against the stored one, and ends the program on a missing, damaged or
 * locked file. Each test gets a fresh program folder fixture and a dialog recorder. startProgram
 * shows Form12 through the form registry, which runs the start-up checks, and returns null when
 * the start ended the program. Confirming unloads the login and, when admitted, loads the
 * timetable list Form5. The global handles systemDb and timetableDb are inspected afterwards, and
 * folder snapshots prove that refused starts write nothing.
 */
#include "damagedfiles.h"
#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "widgethelpers.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "settings.h"
#include "platform/program.h"
#include "shell/Form12.h"
#include "shell/datastore.h"
#include "shell/shellforms.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
// The initial password is read from the settings as Latin-1, so tests can type it without spelling
// it out.
const QString initialPassword = QString::fromLatin1(settings::initialLoginPassword);
// Expected message texts; each is compared exactly with what the dialog recorder saw.
const QString missingText = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
const QString unreadableText =
    QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");
const QString inUseText = QStringLiteral("系统数据库文件pk.mdb正被其他程序使用，请关闭该程序后再启动本程序。");

// Returns null when the start ended the program before the window existed, for example on a
// missing pk.mdb or a yes to the version question.
Form12* startProgram()
{
    return showForm<Form12>(QStringLiteral("Form12"));
}

// Fills the password box and clicks the confirm button as a user would; the whole login check has
// run by the time the click returns.
void typeAndConfirm(Form12* form, const QString& password)
{
    form->Text1->setText(password);
    QTest::mouseClick(form->Command7, Qt::LeftButton);
}
} // namespace

class TestForm12 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellForms(); }

    // Checks the captions, the masked password box (three characters show as three asterisks) and
    // the first focus. It also checks that both global handles point at pk.mdb once the window has
    // loaded.
    void loginWindowOpensBothHandlesOnTheSystemDatabase()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("栎澄排课登陆"));
        QCOMPARE(form->Command7->text(), QStringLiteral("确定 "));
        QCOMPARE(form->Command10->text(), QStringLiteral("退出"));
        QCOMPARE(form->Text1->echoMode(), QLineEdit::Password);
        form->Text1->setText(QStringLiteral("a1密"));
        QCOMPARE(form->Text1->displayText(), QStringLiteral("***"));
        form->Text1->clear();
        // Focus is reported only for an active window, so wait for activation before checking it.
        QVERIFY(QTest::qWaitForWindowActive(form));
        QCOMPARE(QApplication::focusWidget(), form->Text1);
        // After its load both handles are on the system database.
        QCOMPARE(systemDb.path(), folder.file(QStringLiteral("pk.mdb")));
        QCOMPARE(timetableDb.path(), folder.file(QStringLiteral("pk.mdb")));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A hidden action file left by a create that stopped at phase 0 means the timetable file
    // exists without its row. The start deletes both the file and the action file without asking
    // anything.
    void startRepairsWhatAnInterruptedActionLeft()
    {
        ProgramFolderFixture folder;
        // A create that was cut short after its file was made, before its row.
        copyWritable(folder.file(QStringLiteral("rq61839.mdb")), folder.file(QStringLiteral("丙.mdb")));
        // The action file names the action, the phase reached and its arguments, here the
        // timetable's name.
        writeFile(folder.file(QStringLiteral(".排课操作")), R"({"action":"create","phase":0,"args":["丙"]})");
        ScriptedDialogs dialogs;
        QVERIFY(startProgram());
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("丙.mdb"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral(".排课操作"))));
        QVERIFY(dialogs.shown().isEmpty());
    }

    void onlyTheStoredPasswordAdmitsToTheTimetableList_data()
    {
        QTest::addColumn<QString>("stored"); // empty: the delivered stored form of the initial password
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("admitted");
        // Typed text is trimmed of outer blanks before it is compared; an inner blank is kept and
        // so fails.
        QTest::newRow("right") << QString() << initialPassword << true;
        QTest::newRow("blanks around are ignored") << QString() << "  " + initialPassword + "  " << true;
        QTest::newRow("blank inside counts") << QString() << initialPassword.left(3) + " " + initialPassword.mid(3)
                                             << false;
        QTest::newRow("wrong") << QString() << QStringLiteral("654321") << false;
        QTest::newRow("empty box") << QString() << QString() << false;
        // The stored form of an empty password: a blank box trims to empty and matches, while any
        // text does not.
        QTest::newRow("empty stored, blank box") << storedPasswordForm(QString()) << QStringLiteral("   ") << true;
        QTest::newRow("empty stored, typed text") << storedPasswordForm(QString()) << QStringLiteral("x") << false;
        // A stored value kept as plain text is compared exactly: case and full- against half-width
        // characters matter, and the stored side is not trimmed.
        QTest::newRow("plain stored, exact") << QStringLiteral("Ab１") << QStringLiteral("Ab１") << true;
        QTest::newRow("plain stored, other case") << QStringLiteral("Ab１") << QStringLiteral("ab１") << false;
        QTest::newRow("plain stored, other width") << QStringLiteral("Ab１") << QStringLiteral("Ab1") << false;
        QTest::newRow("plain stored is not trimmed") << QStringLiteral(" 12 ") << QStringLiteral("12") << false;
    }

    void onlyTheStoredPasswordAdmitsToTheTimetableList()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, admitted);
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        // Only rows that give a stored value overwrite the delivered password; the others keep it.
        if (!stored.isEmpty())
            setStoredLoginPassword(pk, stored);
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        QVERIFY(form);
        typeAndConfirm(form, typed);

        // Either way the login window is unloaded; a wrong password ends the program after one
        // message.
        QVERIFY(!forms().isLoaded(QStringLiteral("Form12")));
        // The login closed every handle; the timetable list reopens only the
        // system database.
        QCOMPARE(systemDb.isOpen(), admitted);
        QVERIFY(!timetableDb.isOpen());
        QCOMPARE(forms().isLoaded(QStringLiteral("Form5")), admitted);
        QCOMPARE(folder.programEnded(), !admitted);
        QCOMPARE(dialogs.texts(), admitted ? QStringList() : QStringList{QStringLiteral("密码错误")});
        if (admitted) {
            auto* list = forms().find(QStringLiteral("Form5"));
            QVERIFY(list->isVisible());
            QCOMPARE(list->windowTitle(), QStringLiteral("课表设置"));
        }
        // A wrong password writes nothing.
        if (!admitted && !stored.isEmpty())
            QCOMPARE(storedLoginPassword(pk), stored);
    }

    // Return in the password box confirms like the button: it admits to the list without ending
    // the program or showing anything.
    void enterKeyConfirmsLikeTheButton()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        form->Text1->setText(initialPassword);
        QTest::keyClick(form->Text1, Qt::Key_Return);
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(!folder.programEnded());
        QVERIFY(dialogs.shown().isEmpty());
    }

    void exitAndCloseBoxEndWithoutAMessage_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("退出") << false;
        QTest::newRow("close box") << true;
    }

    // The exit button and the window's close box both end the program, close the system database,
    // load no list and show nothing.
    void exitAndCloseBoxEndWithoutAMessage()
    {
        QFETCH(bool, closeBox);
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        if (closeBox)
            form->close();
        else
            QTest::mouseClick(form->Command10, Qt::LeftButton);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form12")));
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        // Exactly one end is required, not merely at least one.
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A matching plain stored password is replaced by its hashed form; the next login checks
    // against that form and leaves it unchanged.
    void plainPasswordIsReplacedByItsStoredForm()
    {
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        setStoredLoginPassword(pk, QStringLiteral("888888"));
        {
            // Scoped so this dialog recorder is gone before the second login makes its own.
            ScriptedDialogs dialogs;
            typeAndConfirm(startProgram(), QStringLiteral(" 888888 "));
            QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        }
        const QString upgraded = storedLoginPassword(pk);
        QVERIFY(upgraded.startsWith(QStringLiteral("$argon2id$")));
        QVERIFY(passwordMatches(upgraded, QStringLiteral("888888")));

        // The next login compares against the stored form.
        forms().destroyAll();
        ScriptedDialogs dialogs;
        typeAndConfirm(startProgram(), QStringLiteral("888888"));
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(storedLoginPassword(pk), upgraded);
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A trigger aborts every update of the pw table, so storing the hashed form fails. The login
    // still admits without a message, and the plain value stays.
    void failedUpgradeStillAdmitsAndKeepsThePlainValue()
    {
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        setStoredLoginPassword(pk, QStringLiteral("777777"));
        {
            // Opened with the system key in its own scope, so this handle is closed before the
            // program opens the file.
            Database db;
            db.open(pk, QString::fromLatin1(settings::systemDbPassword));
            db.execute(QStringLiteral("create trigger refuse before update on pw begin select raise(abort, 'read-only'); end"));
        }
        ScriptedDialogs dialogs;
        typeAndConfirm(startProgram(), QStringLiteral("777777"));
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
        QVERIFY(dialogs.shown().isEmpty());
        QCOMPARE(storedLoginPassword(pk), QStringLiteral("777777"));
    }

    // A system database created before the program's release day raises a question; one made on
    // that day, or one with no known creation date, is not asked about.
    void systemDatabaseMadeBeforeTheReleaseAsksWhetherToEnd_data()
    {
        QTest::addColumn<QDate>("created");
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::newRow("older, yes ends") << QDate(2009, 1, 9) << true << true;
        QTest::newRow("older, no goes on") << QDate(2003, 5, 1) << true << false;
        QTest::newRow("on the day") << QDate(2009, 1, 10) << false << false;
        QTest::newRow("no creation date kept") << QDate() << false << false;
    }

    void systemDatabaseMadeBeforeTheReleaseAsksWhetherToEnd()
    {
        QFETCH(QDate, created);
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        ProgramFolderFixture folder;
        // The fixture's file system reports this creation date instead of the real one; nullopt
        // means that no date is known.
        folder.fs.injectedCreationDate = created.isValid() ? std::optional<QDate>(created) : std::nullopt;
        ScriptedDialogs dialogs;
        // The answer is queued before startProgram, because the question comes during the start.
        if (asked)
            dialogs.answer(yes);
        Form12* form = startProgram();
        const QString question = QStringLiteral("此是新版本，要重新安装才可用(先删除原来的)，选择是退出重新安装。");
        QCOMPARE(dialogs.texts(), asked ? QStringList{question} : QStringList());
        if (asked)
            QCOMPARE(dialogs.kinds(), QList<ScriptedDialogs::Kind>{ScriptedDialogs::Plain});
        // Yes ends the program before the login window is made: no form, one end, and no handle
        // left open.
        if (yes) {
            QCOMPARE(form, nullptr);
            QVERIFY(!forms().isLoaded(QStringLiteral("Form12")));
            QCOMPARE(folder.programEndCount(), 1);
            QVERIFY(!systemDb.isOpen());
            QVERIFY(!timetableDb.isOpen());
            return;
        }
        QVERIFY(form);
        QVERIFY(!folder.programEnded());
        typeAndConfirm(form, initialPassword);
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
    }

    void unusableSystemDatabaseEndsCleanly_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        // Only a missing file gets its own message; every other kind of damage gets the
        // unreadable-file text.
        QTest::newRow("missing") << QStringLiteral("remove") << missingText;
        QTest::newRow("not a database") << QStringLiteral("garbage") << unreadableText;
        QTest::newRow("empty file") << QStringLiteral("empty") << unreadableText;
        QTest::newRow("lost its tables") << QStringLiteral("no tables") << unreadableText;
        QTest::newRow("keyed otherwise") << QStringLiteral("otherkey") << unreadableText;
        QTest::newRow("unkeyed") << QStringLiteral("plain") << unreadableText;
    }

    void unusableSystemDatabaseEndsCleanly()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        spoilDatabaseFile(pk, systemKey(), damage, systemTables);
        // Taken after the damage, so the comparison covers only what the failed start does.
        const FolderSnapshot before = folderSnapshot(folder.folder());
        ScriptedDialogs dialogs;
        QCOMPARE(startProgram(), nullptr);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        // Nothing was made or changed in its place.
        QCOMPARE(folderSnapshot(folder.folder()), before);
    }

    // Another program's short lock is waited for; a lock held past the wait
    // is told as such, never as a file to reinstall.
    void lockedSystemDatabaseAtStartUp_data()
    {
        QTest::addColumn<bool>("pastTheWait");
        QTest::addColumn<int>("lockedTries");
        QTest::addColumn<QStringList>("messages");
        // A short lock is met once and then released, so the start meets one locked try, shows no
        // message and goes on.
        QTest::newRow("short lock") << false << 1 << QStringList();
        QTest::newRow("held past the wait") << true << LockHolder::triesPastTheWait << QStringList{inUseText};
    }

    void lockedSystemDatabaseAtStartUp()
    {
        QFETCH(bool, pastTheWait);
        QFETCH(int, lockedTries);
        QFETCH(QStringList, messages);
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        // Bytes taken before and compared after: waiting on a lock must not write to the file.
        const QByteArray before = fileBytes(pk);
        ScriptedDialogs dialogs;
        Form12* form = nullptr;
        {
            // The holder's scope ends only after startProgram returns, so its try count can be
            // read while it still exists.
            LockHolder other(pk, systemKey(), pastTheWait ? LockHolder::PastTheWait : LockHolder::Short);
            form = startProgram();
            QCOMPARE(other.lockedTries(), lockedTries);
        }
        QCOMPARE(dialogs.texts(), messages);
        QCOMPARE(fileBytes(pk), before);
        if (messages.isEmpty()) {
            QVERIFY(form);
            QCOMPARE(systemDb.path(), pk);
            typeAndConfirm(form, initialPassword);
            QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
            QVERIFY(!folder.programEnded());
        } else {
            QCOMPARE(form, nullptr);
            QCOMPARE(folder.programEndCount(), 1);
            QVERIFY(!systemDb.isOpen());
            QVERIFY(!timetableDb.isOpen());
        }
    }

    // pk.mdb checked and opened on a thread before the window is made is
    // taken only while the file is as the thread found it; whatever changed
    // it since is checked anew, and a lock the thread met is waited for.
    void pkMdbOpenedAheadIsTakenOnlyWhileUnchanged_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("timetables");
        // timetables is the expected count of row 901 in both handles, or −1 where the start ends.
        QTest::newRow("unchanged") << u"none"_qs << QStringList() << 0;
        QTest::newRow("replaced by a damaged file") << u"garbage"_qs << QStringList{unreadableText} << -1;
        QTest::newRow("replaced by another good file") << u"replaced"_qs << QStringList() << 1;
        QTest::newRow("written by another program") << u"written"_qs << QStringList() << 1;
        QTest::newRow("locked by another program") << u"locked"_qs << QStringList() << 0;
    }
    void pkMdbOpenedAheadIsTakenOnlyWhileUnchanged()
    {
        QFETCH(QString, change);
        QFETCH(QStringList, messages);
        QFETCH(int, timetables);
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        // Adds a kb row either to another file or to pk.mdb itself, so the row's count tells which
        // file's content a handle sees.
        const auto addTimetableRow = [](const QString& path) {
            Database db;
            db.open(path, systemKey());
            db.execute(QStringLiteral("insert into kb (id, kb) values ('901', '后加')"));
        };
        // Taken before the open on the thread, so that the thread meets the lock.
        std::optional<LockHolder> lock;
        if (change == u"locked"_qs)
            lock.emplace(pk, systemKey(), LockHolder::Short);
        // Starts the open on the thread and then waits for it, so every change below happens after
        // the thread has read the file.
        openSystemDatabaseAhead(folder.folder());
        // The thread has read the file before it changes.
        waitForSystemDatabaseAheadForTests();
        if (change == u"garbage"_qs) {
            spoilDatabaseFile(pk, systemKey(), change);
        } else if (change == u"replaced"_qs) {
            const QString other = folder.file(QStringLiteral("pk2.mdb"));
            QVERIFY(QFile::copy(pk, other));
            addTimetableRow(other);
            QVERIFY(QFile::remove(pk));
            QVERIFY(QFile::rename(other, pk));
        } else if (change == u"written"_qs) {
            // Written in place by another connection: the same file with changed content.
            addTimetableRow(pk);
        }
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        // The thread passed the lock over; the start waited for it.
        if (lock)
            QCOMPARE(lock->lockedTries(), 1);
        lock.reset();
        QCOMPARE(dialogs.texts(), messages);
        if (timetables < 0) {
            QCOMPARE(form, nullptr);
            QCOMPARE(folder.programEndCount(), 1);
            QVERIFY(!systemDb.isOpen());
            QVERIFY(!timetableDb.isOpen());
            return;
        }
        QVERIFY(form);
        QCOMPARE(systemDb.path(), pk);
        QCOMPARE(timetableDb.path(), pk);
        // 0 in the unchanged and locked cases and 1 where the row was added, for both handles.
        QCOMPARE(systemDb.query(QStringLiteral("select count(*) from kb where id = '901'")).value(0, 0).toInt(),
                 timetables);
        QCOMPARE(timetableDb.query(QStringLiteral("select count(*) from kb where id = '901'")).value(0, 0).toInt(),
                 timetables);
        typeAndConfirm(form, initialPassword);
        QVERIFY(forms().isLoaded(QStringLiteral("Form5")));
    }

    // pk.mdb goes bad while the login window is up: the password is not
    // read from a stale handle, and nothing writes a new pk.mdb.
    void systemDatabaseBrokenBeforeConfirmEndsTheProgram_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("deleted") << QStringLiteral("remove") << missingText;
        QTest::newRow("emptied") << QStringLiteral("empty") << unreadableText;
        QTest::newRow("lost its tables") << QStringLiteral("no tables") << unreadableText;
    }

    void systemDatabaseBrokenBeforeConfirmEndsTheProgram()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        ProgramFolderFixture folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        ScriptedDialogs dialogs;
        Form12* form = startProgram();
        QVERIFY(form);
        // Damaged after the window has loaded, so the handle the window holds predates the damage.
        spoilDatabaseFile(pk, systemKey(), damage, systemTables);
        const FolderSnapshot before = folderSnapshot(folder.folder());
        typeAndConfirm(form, initialPassword);
        QCOMPARE(dialogs.texts(), QStringList{message});
        QVERIFY(!forms().isLoaded(QStringLiteral("Form12")));
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        QCOMPARE(folderSnapshot(folder.folder()), before);
    }

    // With no row in the pw table, confirming shows the missing-password message and ends the
    // program with the system database closed.
    void passwordTableWithoutARowEndsCleanly()
    {
        ProgramFolderFixture folder;
        deleteStoredLoginPassword(folder.file(QStringLiteral("pk.mdb")));
        ScriptedDialogs dialogs;
        typeAndConfirm(startProgram(), initialPassword);
        QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("系统数据库中没有登录密码，请重新安装本程序。")});
        QVERIFY(!forms().isLoaded(QStringLiteral("Form12")));
        QVERIFY(!forms().isLoaded(QStringLiteral("Form5")));
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
    }

    // The start of the program claims its folder before the login window;
    // a run beside another one in the same folder is refused.
    void secondStartInTheSameFolderIsRefused()
    {
        ProgramFolderFixture folder;
        ScriptedDialogs dialogs;
        {
            // Another run's lock: a lock of its own on the same lock file,
            // which the OS keeps apart from this process's as it would
            // another process's.
            const int other = ::open(QFile::encodeName(programLockPath()).constData(), O_RDWR | O_CREAT, 0644);
            QVERIFY(other >= 0);
            QCOMPARE(::flock(other, LOCK_EX | LOCK_NB), 0);
            // While the other descriptor holds the lock, claiming fails and the already-running
            // message is shown.
            QVERIFY(!claimProgramFolder());
            QCOMPARE(dialogs.texts(), QStringList{QStringLiteral("栎澄排课已经在运行，不能再次启动。")});
            ::close(other);
        }
        // Closing the other descriptor released its lock, so the claim now succeeds and the lock
        // is held by this run, not elsewhere.
        dialogs.clear();
        QVERIFY(claimProgramFolder());
        QCOMPARE(programLockHeldElsewhere(), false);
        QVERIFY(dialogs.shown().isEmpty());
        // Released so that a later test can claim the folder again.
        releaseProgramLock();
    }
};

TEST_RUNNER(TestForm12)
#include "tst_form12.moc"
