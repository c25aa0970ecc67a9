/*
 * Tests the backup and restore window. Backup copies the program folder's database files into a
 * backup folder at the root of the folder's drive; restore copies them back and ends the program.
 * Installation sets up an open timetable a, a second timetable b and lookalike files that are not
 * database files. Helpers click the backup or restore button on its tab and can make a first
 * backup. After each action the tests compare folder snapshots and listings, dialog texts and
 * kinds, and whether the window stayed loaded. They also check that both global handles were
 * reopened on the same files. Injected copy failures and transactions held by another connection
 * drive the failure paths.
 */
#include "failingfilesystem.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"
#include "widgethelpers.h"

#include "common/sharedstate.h"
#include "shell/Form19.h"
#include "shell/datastore.h"
#include "shell/shellforms.h"

#include "platform/units.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// Expected message texts, compared exactly and in order with what the dialog recorder saw.
const QString overwriteQuestion = QStringLiteral("已有排课备份!您确认覆盖吗?");
const QString backedUp = QStringLiteral("备份成功!");
const QString backupInUse = QStringLiteral("备份失败，有文件打开，请您先关闭。");
const QString restoreQuestion = QStringLiteral("选择是 现有的排课数据将被以前的备份替代!您确认吗?");
const QString restored = QStringLiteral("数据恢复成功,请重启排课(输入原来的密码).");
const QString restoreInUse = QStringLiteral("排课备份文件夹中有文件打开，请您先关闭。");
const QString foreignBackup = QStringLiteral("排课备份文件夹中的pk.mdb不是本程序的系统数据库，不能恢复。");

// The backup folder has a fixed name under the drive root the fixture reports, not under the
// program folder.
QString backupFolder(const ProgramFolderFixture& folder)
{
    return QDir(folder.driveRoot()).filePath(QStringLiteral("排课备份"));
}

// The program folder of a user at work: the open timetable "a", another
// timetable "b", and files that are no database files of the program.
class Installation : public TimetableFixture {
public:
    Installation() : TimetableFixture(Listed, QStringLiteral("a"), 1)
    {
        // A marker in a.mdb lets tests tell which version of the file a copy holds.
        writeMarker(openTimetablePath, QStringLiteral("a before"));
        makeTimetable(*this, QStringLiteral("b"));
        // Registers b in pk.mdb's kb table with id 2.
        addKbRow(file(QStringLiteral("pk.mdb")), 2, QStringLiteral("b"));
        // Lookalikes: a plain text file, an upper-case extension, .mdb inside a longer name, and a
        // journal suffix; a backup copies none of them.
        for (const char* other : {"notes.txt", "OLD.MDB", "notes.mdb.txt", "z.mdb-journal"})
            writeFile(file(QString::fromLatin1(other)), "not a database");
    }
};

// A label's text without the marks that set a path apart and let it wrap.
QString plain(QString text)
{
    // Drops the first strong isolate, the pop directional isolate and the zero-width space that
    // the window puts around a path.
    for (char16_t mark : {u'\u2068', u'\u2069', u'\u200B'})
        text.remove(QChar(mark));
    return text;
}

Form19* showForm19()
{
    return showForm<Form19>(QStringLiteral("Form19"));
}

void clickBackup(Form19* form)
{
    // Switches to the button's tab first, so the button is shown and can take the click.
    form->SSTab1->setCurrentIndex(0);
    QTest::mouseClick(form->Command1, Qt::LeftButton);
}

void clickRestore(Form19* form)
{
    form->SSTab1->setCurrentIndex(1);
    QTest::mouseClick(form->Command4, Qt::LeftButton);
}

void makeBackup(const ProgramFolderFixture& folder)
{
    ScriptedDialogs dialogs;
    // When a backup folder already exists the overwrite question comes first, so a yes is queued
    // for it; the last text must be the success message.
    if (QDir(backupFolder(folder)).exists())
        dialogs.answer(true);
    clickBackup(showForm19());
    QCOMPARE(dialogs.texts().last(), backedUp);
}

void requireReopened(const ProgramFolderFixture& folder)
{
    // After a backup or a refused restore, both handles must point again at the files they had
    // before.
    QCOMPARE(systemDb.path(), folder.file(QStringLiteral("pk.mdb")));
    QCOMPARE(timetableDb.path(), openTimetablePath);
}

// Every file a backup must copy, and the only ones: the two timetables, pk.mdb and rq61839.mdb.
const QStringList databaseFiles{QStringLiteral("a.mdb"), QStringLiteral("b.mdb"), QStringLiteral("pk.mdb"),
                                QStringLiteral("rq61839.mdb")};
} // namespace

class TestForm19 : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerShellForms(); }

    // Checks the captions, the tab titles, the missing maximise button, and the drive root named
    // in the two path labels.
    void windowNamesTheDriveOfTheProgramFolder()
    {
        Installation folder;
        ScriptedDialogs dialogs;
        Form19* form = showForm19();
        QVERIFY(form);
        QCOMPARE(form->windowTitle(), QStringLiteral("备份恢复"));
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QCOMPARE(form->SSTab1->count(), 2);
        QCOMPARE(form->SSTab1->tabText(0), QStringLiteral("备份数据"));
        QCOMPARE(form->SSTab1->tabText(1), QStringLiteral("恢复数据"));
        // Paths are shown with native separators, so the expected text converts the drive root the
        // same way.
        const QString drive = QDir::toNativeSeparators(folder.driveRoot());
        auto text = [form](const char* name) { return form->findChild<QLabel*>(QString::fromLatin1(name))->text(); };
        QCOMPARE(plain(text("Label1(0)")), QStringLiteral("排课备份保存位置是：") + drive + QStringLiteral("/排课备份"));
        QCOMPARE(plain(text("Label8(2)")), QStringLiteral("5：将排课备份文件夹复制到:") + drive + QStringLiteral("下。"));
        QCOMPARE(text("Label1(3)"), QStringLiteral("备份恢复用于电脑重装系统恢复数据之用"));
        QCOMPARE(text("Label2"), QStringLiteral("1：重新安装栎澄排课"));
        QCOMPARE(text("Label9"), QStringLiteral("2：启动栎澄排课。"));
        QCOMPARE(text("Label8(1)"), QStringLiteral("4：点击恢复，最后提示恢复成功。"));
        QCOMPARE(text("Label1(1)"), QStringLiteral("如提示有文件打开,可将电脑重新启动再恢复"));
        QCOMPARE(form->Command1->text(), QStringLiteral("备份"));
        QCOMPARE(form->Command4->text(), QStringLiteral("恢复"));
        QVERIFY(dialogs.shown().isEmpty());
    }

    // A long drive path wraps inside its label instead of running past it,
    // and the step below moves out of its way; the path is set apart from
    // the caption around it.
    void drivePathLabelsShowTheWholePath_data()
    {
        QTest::addColumn<QString>("drive");
        // A short path, a long path without blanks that cannot wrap at spaces, and a right-to-left
        // path.
        QTest::newRow("short") << QStringLiteral("/media");
        QTest::newRow("long, without blanks")
            << QStringLiteral("/media/某位老师的移动硬盘/学校资料_2024学年/教务处/排课用的文件夹");
        QTest::newRow("right to left") << QStringLiteral("/media/درس/مدرسة_النور_الثانوية");
    }

    void drivePathLabelsShowTheWholePath()
    {
        QFETCH(QString, drive);
        Installation folder;
        folder.fs.injectedDriveRoot = drive;
        ScriptedDialogs dialogs;
        Form19* form = showForm19();
        QVERIFY(form);
        QLabel* where = form->findChild<QLabel*>(QStringLiteral("Label1(0)"));
        QLabel* copyTo = form->findChild<QLabel*>(QStringLiteral("Label8(2)"));
        QLabel* next = form->findChild<QLabel*>(QStringLiteral("Label8(1)"));
        // The path is set off by directional isolates, U+2068 just before it and U+2069 just
        // after, so a right-to-left path cannot reorder the caption around it.
        QVERIFY(where->text().contains(QChar(0x2068) + drive.left(1)));
        QVERIFY(copyTo->text().contains(QChar(0x2069) + QStringLiteral("下。")));
        for (QLabel* label : {where, copyTo}) {
            QVERIFY(label->wordWrap());
            // Lays the text out at the label's width with an unbounded height; the needed width
            // and height must both fit inside the label.
            const QRect needed = label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 10000),
                                                                   Qt::TextWordWrap, label->text());
            QVERIFY2(needed.width() <= label->width(), qPrintable(label->objectName()));
            QVERIFY2(needed.height() <= label->height(), qPrintable(label->objectName()));
        }
        // The given places stay; only the step below makes room.
        QCOMPARE(where->pos(), twipsRect(60, 540, 0, 0).topLeft());
        QCOMPARE(copyTo->pos(), twipsRect(180, 960, 0, 0).topLeft());
        QVERIFY(next->y() > copyTo->geometry().bottom());
        // A short path fits on one line, so the next step keeps its layout place.
        if (drive.size() < 10)
            QCOMPARE(next->pos(), twipsRect(180, 1320, 0, 0).topLeft());
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Backup copies exactly the four database files byte for byte, keeps the window open and
    // reopens the handles; the drive root gains only the backup folder.
    void backupCopiesEveryDatabaseFileAndNothingElse()
    {
        Installation folder;
        ScriptedDialogs dialogs;
        Form19* form = showForm19();
        clickBackup(form);

        QCOMPARE(dialogs.texts(), QStringList{backedUp});
        QCOMPARE(folderEntries(backupFolder(folder)), databaseFiles);
        for (const QString& name : databaseFiles)
            QCOMPARE(fileBytes(QDir(backupFolder(folder)).filePath(name)), fileBytes(folder.file(name)));
        // Nothing but the backup folder is left at the drive's root.
        QCOMPARE(folderEntries(folder.driveRoot()), QStringList{QStringLiteral("排课备份")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form19")));
        requireReopened(folder);
    }

    void secondBackupAsksAndReplacesOnlyWhatItWrites_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void secondBackupAsksAndReplacesOnlyWhatItWrites()
    {
        QFETCH(bool, yes);
        Installation folder;
        makeBackup(folder);
        // A stray file of the user's in the backup folder; the second backup must leave it as it
        // is.
        writeFile(QDir(backupFolder(folder)).filePath(QStringLiteral("stale.mdb")), QByteArray());
        // Changes a's marker after the first backup, so the copy shows whether it was replaced.
        timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));

        ScriptedDialogs dialogs;
        dialogs.answer(yes);
        clickBackup(showForm19());

        // No skips the copy, so there is no success message and a.mdb keeps the first backup's
        // marker.
        QCOMPARE(dialogs.texts(), yes ? (QStringList{overwriteQuestion, backedUp}) : QStringList{overwriteQuestion});
        // The overwrite question is a critical box.
        QCOMPARE(dialogs.kinds().first(), ScriptedDialogs::Critical);
        const QString backedUpA = QDir(backupFolder(folder)).filePath(QStringLiteral("a.mdb"));
        // A file of the user's in the backup folder stays as it was.
        QCOMPARE(folderEntries(backupFolder(folder)), QStringList(databaseFiles) << QStringLiteral("stale.mdb"));
        QCOMPARE(fileBytes(QDir(backupFolder(folder)).filePath(QStringLiteral("stale.mdb"))), QByteArray());
        QCOMPARE(readMarker(backedUpA), yes ? QStringLiteral("a after") : QStringLiteral("a before"));
        QCOMPARE(folderEntries(folder.driveRoot()), QStringList{QStringLiteral("排课备份")});
        QVERIFY(forms().isLoaded(QStringLiteral("Form19")));
        requireReopened(folder);
    }

    void failedBackupKeepsThePreviousBackup_data()
    {
        QTest::addColumn<bool>("previousBackup");
        QTest::newRow("no previous backup") << false;
        QTest::newRow("previous backup") << true;
    }

    // A copy that fails partway leaves the backup folder exactly as before, whether or not one
    // existed, shows the error code and closes the window.
    void failedBackupKeepsThePreviousBackup()
    {
        QFETCH(bool, previousBackup);
        Installation folder;
        if (previousBackup) {
            makeBackup(folder);
            timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));
        }
        const FolderSnapshot before = folderSnapshot(backupFolder(folder));
        const QStringList rootBefore = folderEntries(folder.driveRoot());

        // The second file's copy fails as on a full disk.
        FailingFileSystem failing(folder.fs);
        // The second copy fails with code 28, the number the failure message then shows.
        failing.failAt(FailingFileSystem::Copy, 2, 28);
        failing.install();
        ScriptedDialogs dialogs;
        if (previousBackup)
            dialogs.answer(true);
        clickBackup(showForm19());
        // Uninstalled before the checks, so snapshots and listings are read through the normal
        // file system.
        failing.uninstall();

        const QString failure = QStringLiteral("备份失败，请重新备份或上报出错,出错号码：28");
        QCOMPARE(dialogs.texts(), previousBackup ? (QStringList{overwriteQuestion, failure}) : QStringList{failure});
        QCOMPARE(folderSnapshot(backupFolder(folder)), before);
        // Together with the snapshot above, this proves no partial copy or staging folder is left
        // at the root.
        QCOMPARE(folderEntries(folder.driveRoot()), rootBefore);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form19")));
        requireReopened(folder);
    }

    void fileInUseIsReported_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("lockInBackupFolder");
        QTest::addColumn<QString>("message");
        // Backup with b.mdb busy in the program folder; restore with b.mdb busy in the backup
        // folder or in the program folder it would replace.
        QTest::newRow("backup, timetable of the program folder") << false << false << backupInUse;
        QTest::newRow("restore, timetable of the backup folder") << true << true << restoreInUse;
        QTest::newRow("restore, timetable it would replace") << true << false << restoreInUse;
    }

    void fileInUseIsReported()
    {
        QFETCH(bool, restore);
        QFETCH(bool, lockInBackupFolder);
        QFETCH(QString, message);
        Installation folder;
        if (restore) {
            makeBackup(folder);
            timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));
        }
        const FolderSnapshot programBefore = folderSnapshot(folder.folder());
        const QStringList rootBefore = folderEntries(folder.driveRoot());

        // Another program is writing to a timetable file.
        Database other;
        other.open(lockInBackupFolder ? QDir(backupFolder(folder)).filePath(QStringLiteral("b.mdb"))
                                      : folder.file(QStringLiteral("b.mdb")));
        // The exclusive transaction is what the lock check detects; it is rolled back after the
        // click.
        other.execute(QStringLiteral("begin exclusive"));

        ScriptedDialogs dialogs;
        Form19* form = showForm19();
        if (restore) {
            dialogs.answer(true);
            clickRestore(form);
        } else {
            clickBackup(form);
        }
        other.rollback();

        QCOMPARE(dialogs.texts(), restore ? (QStringList{restoreQuestion, message}) : QStringList{message});
        // Neither folder changed, and no entry named with the restore button's word is left in the
        // program folder.
        QCOMPARE(folderSnapshot(folder.folder()), programBefore);
        QCOMPARE(folderEntries(folder.folder()).filter(QStringLiteral("恢复")), QStringList());
        QCOMPARE(folderEntries(folder.driveRoot()), rootBefore);
        QVERIFY(!forms().isLoaded(QStringLiteral("Form19")));
        QVERIFY(!folder.programEnded());
        requireReopened(folder);
    }

    void lockCheckSeesATransactionOfAnotherConnection_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("hold"); // statement the other connection holds open, empty for none
        QTest::addColumn<bool>("locked");
        // Any open transaction, even a reader's, counts as locked; an open connection without one,
        // a non-database file and a missing file do not.
        QTest::newRow("timetable, exclusive") << "b.mdb" << "begin exclusive" << true;
        QTest::newRow("timetable, writer") << "b.mdb" << "begin immediate" << true;
        QTest::newRow("timetable, reader") << "b.mdb" << "begin" << true;
        QTest::newRow("timetable merely open") << "b.mdb" << QString() << false;
        QTest::newRow("keyed system database, exclusive") << "pk.mdb" << "begin exclusive" << true;
        QTest::newRow("keyed system database merely open") << "pk.mdb" << QString() << false;
        QTest::newRow("no database") << "notes.txt" << QString() << false;
        QTest::newRow("no file") << "missing.mdb" << QString() << false;
    }

    void lockCheckSeesATransactionOfAnotherConnection()
    {
        QFETCH(QString, file);
        QFETCH(QString, hold);
        QFETCH(bool, locked);
        Installation folder;
        // Only pk.mdb is keyed; timetables are opened without a key.
        const QString key = file == QStringLiteral("pk.mdb") ? systemKey() : QString();
        Database other;
        if (file.endsWith(QStringLiteral(".mdb")) && QFile::exists(folder.file(file))) {
            other.open(folder.file(file), key);
            if (!hold.isEmpty()) {
                other.execute(hold);
                // A deferred begin takes no lock until the first read, so this query makes the
                // reader hold its shared lock.
                other.query(QStringLiteral("select count(*) from sqlite_master"));
            }
        }
        QCOMPARE(Database::isLockedElsewhere(folder.file(file), key), locked);
        other.rollback();
        // The check must not create a missing file when it tries to open it.
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("missing.mdb"))));
    }

    void restoreIsRefused_data()
    {
        QTest::addColumn<QString>("backup"); // what the backup folder holds
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<bool>("answer");
        // none: no backup folder; no pk: only a.mdb; other key: a pk.mdb under another key; no
        // key: an unkeyed copy; good: a full backup that the user declines.
        QTest::newRow("no backup folder") << QStringLiteral("none") << QStringList{} << false;
        QTest::newRow("no pk.mdb") << QStringLiteral("no pk") << QStringList{QStringLiteral("出错 有一关键文件不存在")}
                                   << false;
        QTest::newRow("pk.mdb of another key") << QStringLiteral("other key") << QStringList{foreignBackup} << false;
        QTest::newRow("pk.mdb without a key") << QStringLiteral("no key") << QStringList{foreignBackup} << false;
        QTest::newRow("answered no") << QStringLiteral("good") << QStringList{restoreQuestion} << true;
    }

    void restoreIsRefused()
    {
        QFETCH(QString, backup);
        QFETCH(QStringList, texts);
        QFETCH(bool, answer);
        Installation folder;
        const QDir backupDir(backupFolder(folder));
        if (backup == QStringLiteral("good")) {
            makeBackup(folder);
        } else if (backup != QStringLiteral("none")) {
            QVERIFY(QDir().mkpath(backupDir.path()));
            QVERIFY(QFile::copy(folder.file(QStringLiteral("a.mdb")), backupDir.filePath(QStringLiteral("a.mdb"))));
            if (backup == QStringLiteral("other key")) {
                Database pk;
                pk.create(backupDir.filePath(QStringLiteral("pk.mdb")), QStringLiteral("000000"));
                pk.executeScript(QStringLiteral("create table kb (id integer, kb text); create table pw (pw text);"));
            } else if (backup == QStringLiteral("no key")) {
                QVERIFY(QFile::copy(folder.file(QStringLiteral("rq61839.mdb")),
                                    backupDir.filePath(QStringLiteral("pk.mdb"))));
            }
        }
        // The message for a missing backup folder names the drive root, so the expected text is
        // built here.
        if (backup == QStringLiteral("none"))
            texts = QStringList{QStringLiteral("请将 排课备份文件夹复制到") + QDir::toNativeSeparators(folder.driveRoot())
                                + QStringLiteral("盘下。")};
        // Changed, so a restore that went ahead would show in the snapshot.
        timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));
        const FolderSnapshot programBefore = folderSnapshot(folder.folder());

        ScriptedDialogs dialogs;
        if (answer)
            dialogs.answer(false);
        clickRestore(showForm19());

        QCOMPARE(dialogs.texts(), texts);
        QCOMPARE(folderSnapshot(folder.folder()), programBefore);
        QVERIFY(forms().isLoaded(QStringLiteral("Form19")));
        QVERIFY(!folder.programEnded());
        requireReopened(folder);
    }

    // Restore puts back every backed-up file, including pk.mdb with its password and kb rows, and
    // adds files that exist only in the backup. It leaves timetables made later alone, then ends
    // the program with both handles closed.
    void restorePutsBackTheBackedUpFilesAndEndsTheProgram()
    {
        Installation folder;
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        setStoredLoginPassword(pk, QStringLiteral("before"));
        makeBackup(folder);
        // Work done after the backup.
        timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));
        setStoredLoginPassword(pk, QStringLiteral("after"));
        addKbRow(pk, 3, QStringLiteral("new"));
        makeTimetable(folder, QStringLiteral("new"));
        // The backup folder holds files the program folder lacks.
        const QDir backupDir(backupFolder(folder));
        // c.mdb exists only in the backup and is restored; UP.MDB has an upper-case extension and
        // is not.
        QVERIFY(QFile::copy(backupDir.filePath(QStringLiteral("b.mdb")), backupDir.filePath(QStringLiteral("c.mdb"))));
        QVERIFY(QFile::copy(backupDir.filePath(QStringLiteral("b.mdb")), backupDir.filePath(QStringLiteral("UP.MDB"))));
        // Unloaded so that the next show makes a new window.
        forms().unload(QStringLiteral("Form19"));

        ScriptedDialogs dialogs;
        dialogs.answer(true);
        clickRestore(showForm19());

        QCOMPARE(dialogs.texts(), (QStringList{restoreQuestion, restored}));
        // The question is a critical box and the success message an information box.
        QCOMPARE(dialogs.kinds(), (QList<ScriptedDialogs::Kind>{ScriptedDialogs::Critical, ScriptedDialogs::Inform}));
        QCOMPARE(folder.programEndCount(), 1);
        QVERIFY(!systemDb.isOpen());
        QVERIFY(!timetableDb.isOpen());
        QCOMPARE(readMarker(folder.file(QStringLiteral("a.mdb"))), QStringLiteral("a before"));
        QCOMPARE(storedLoginPassword(pk), QStringLiteral("before"));
        QCOMPARE(kbRows(pk), (QVector<QPair<qlonglong, QString>>{{1, QStringLiteral("a")}, {2, QStringLiteral("b")}}));
        // A timetable made after the backup stays; only "mdb" in lower case is restored.
        QVERIFY(QFile::exists(folder.file(QStringLiteral("new.mdb"))));
        QCOMPARE(fileBytes(folder.file(QStringLiteral("c.mdb"))), fileBytes(backupDir.filePath(QStringLiteral("c.mdb"))));
        QVERIFY(!QFile::exists(folder.file(QStringLiteral("UP.MDB"))));
        // Nothing staged is left behind.
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
    }

    // The third copy fails: the program folder stays unchanged and no staging folder is left. The
    // window closes while the program keeps running with its handles reopened.
    void failedRestoreReplacesNothing()
    {
        Installation folder;
        makeBackup(folder);
        forms().unload(QStringLiteral("Form19"));
        timetableDb.execute(QStringLiteral("update tn set tn = 'a after'"));
        const FolderSnapshot programBefore = folderSnapshot(folder.folder());

        FailingFileSystem failing(folder.fs);
        failing.failAt(FailingFileSystem::Copy, 3, 28);
        failing.install();
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        clickRestore(showForm19());
        failing.uninstall();

        QCOMPARE(dialogs.texts(),
                 (QStringList{restoreQuestion, QStringLiteral("恢复失败，请重新恢复或上报出错,出错号码：28")}));
        QCOMPARE(folderSnapshot(folder.folder()), programBefore);
        QCOMPARE(QDir(folder.folder()).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot), QStringList());
        QVERIFY(!forms().isLoaded(QStringLiteral("Form19")));
        QVERIFY(!folder.programEnded());
        requireReopened(folder);
    }

    void programFolderInsideTheBackupFolderIsRefused_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::addColumn<bool>("sameFolder");
        QTest::newRow("backup, program folder inside") << false << false;
        QTest::newRow("backup, program folder is the backup folder") << false << true;
        QTest::newRow("restore, program folder inside") << true << false;
        QTest::newRow("restore, program folder is the backup folder") << true << true;
    }

    // When the program folder lies inside the backup folder or is that folder, both actions are
    // refused before anything is copied. The window stays, with the system database open.
    void programFolderInsideTheBackupFolderIsRefused()
    {
        QFETCH(bool, restore);
        QFETCH(bool, sameFolder);
        ProgramFolderFixture folder;
        const QString backupDir = backupFolder(folder);
        const QString program = sameFolder ? backupDir : QDir(backupDir).filePath(QStringLiteral("栎澄排课"));
        QVERIFY(QDir().mkpath(program));
        // Only the two files a start needs are copied in; then the program folder and the system
        // database are pointed there.
        for (const char* name : {"pk.mdb", "rq61839.mdb"}) {
            const QString n = QString::fromLatin1(name);
            copyWritable(folder.file(n), QDir(program).filePath(n));
        }
        setProgramFolder(program);
        openSystemDatabase();
        const FolderSnapshot before = folderSnapshot(program);

        ScriptedDialogs dialogs;
        Form19* form = showForm19();
        if (restore)
            clickRestore(form);
        else
            clickBackup(form);

        QCOMPARE(dialogs.texts(), QStringList{restore ? QStringLiteral("程序文件夹在排课备份文件夹之中，不能恢复。")
                                                      : QStringLiteral("程序文件夹在排课备份文件夹之中，不能备份。")});
        QCOMPARE(folderSnapshot(program), before);
        QVERIFY(forms().isLoaded(QStringLiteral("Form19")));
        QVERIFY(systemDb.isOpen());
    }
};

TEST_RUNNER(TestForm19)

#include "tst_form19.moc"
