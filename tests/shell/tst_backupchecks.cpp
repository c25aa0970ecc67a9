/*
 * Tests the checks that backupDatabaseFiles and restoreDatabaseFiles make around their copies.
 * Installation sets up two listed timetables with marker rows and can make a first backup in the
 * drive root's backup folder. spoil damages a file in one of the ways damageKinds lists.
 * ScriptedDialogs answers the confirmation and records every text shown. Folder snapshots taken
 * before each action are compared after it, to show that a failed backup or restore changes
 * nothing.
 */
#include "damagedfiles.h"
#include "failingfilesystem.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/sharedstate.h"
#include "shell/backuprestore.h"
#include "shell/fileactions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {
// These question texts must match what the dialogs record, word for word.
const QString overwriteQuestion = QStringLiteral("已有排课备份!您确认覆盖吗?");
const QString restoreQuestion = QStringLiteral("选择是 现有的排课数据将被以前的备份替代!您确认吗?");

// The open timetable "a" and a second timetable "b", both listed.
class Installation : public TimetableFixture {
public:
    // Timetable "a" is listed with id 1 and opened, so openTimetablePath names its file.
    Installation() : TimetableFixture(Listed, QStringLiteral("a"), 1)
    {
        writeMarker(openTimetablePath, QStringLiteral("a now"));
        writeMarker(makeTimetable(*this, QStringLiteral("b")), QStringLiteral("b now"));
        // Lists "b" with id 2, next to "a", so backups and restores move two timetables.
        addKbRow(file(QStringLiteral("pk.mdb")), 2, QStringLiteral("b"));
    }
    // The backup folder lives in the drive root, not in the program folder.
    QString backupFolder() const { return QDir(driveRoot()).filePath(QStringLiteral("排课备份")); }
    QString backupFile(const QString& name) const { return QDir(backupFolder()).filePath(name); }

    void backUp()
    {
        ScriptedDialogs dialogs;
        // An answer is scripted only when a backup exists, since only then is the overwrite
        // question asked.
        if (QDir(backupFolder()).exists())
            dialogs.answer(true);
        QCOMPARE(backupDatabaseFiles(), TransferResult::Succeeded);
    }
};

// Ways a database file is found damaged.
void spoil(const QString& path, const QString& how)
{
    if (how == u"empty") {
        writeFile(path, QByteArray());
    } else if (how == u"truncated") {
        // Keeps its first page, schema and all, and loses the rest.
        writeFile(path, fileBytes(path).left(1024));
    } else if (how == u"random bytes") {
        // The junk is the same on every run: byte i is (i * 7919) & 0xff, so i = 1 gives 239.
        QByteArray junk;
        for (int i = 0; i < 8192; ++i)
            junk.append(char((i * 7919) & 0xff));
        writeFile(path, junk);
    } else if (how == u"no timetable tables") {
        // The file becomes a keyless database whose only table has nothing to do with timetables.
        QFile::remove(path);
        Database db;
        db.create(path);
        db.execute(QStringLiteral("create table other (x text)"));
    } else if (how == u"lessons without their week list") {
        Database db;
        db.open(path);
        // Drops wk from pn with its rows kept, so the file opens but lacks a column.
        dropColumn(db, QStringLiteral("pn"), QStringLiteral("wk"));
    } else if (how == u"teachers without their group") {
        Database db;
        db.open(path);
        dropColumn(db, QStringLiteral("tn"), QStringLiteral("jn"));
    }
}

void damageKinds()
{
    // Each damage kind becomes a data row named after it; the backup test and the restore test
    // both use these rows.
    QTest::addColumn<QString>("how");
    for (const char* how : {"empty", "truncated", "random bytes", "no timetable tables",
                            "lessons without their week list", "teachers without their group"})
        QTest::newRow(how) << QString::fromLatin1(how);
}
} // namespace

class TestBackupChecks : public QObject {
    Q_OBJECT
private slots:
    void backupGoesIntoTheFolderALinkPointsTo()
    {
        Installation folder;
        QTemporaryDir stick;
        writeFile(QDir(stick.path()).filePath(QStringLiteral("笔记.txt")), "mine");
        // The backup folder's path is a symlink to the stick directory, which already holds a file
        // of the user's.
        QVERIFY(QFile::link(stick.path(), folder.backupFolder()));
        folder.backUp();
        // The link must survive the backup, the files must land in its target, and the user's file
        // must keep its bytes.
        QVERIFY(QFileInfo(folder.backupFolder()).isSymLink());
        QCOMPARE(folderEntries(stick.path()), (QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.mdb"),
                                                           QStringLiteral("pk.mdb"), QStringLiteral("rq61839.mdb"),
                                                           QStringLiteral("笔记.txt")}));
        QCOMPARE(readMarker(QDir(stick.path()).filePath(QStringLiteral("b.mdb"))), QStringLiteral("b now"));
        QCOMPARE(fileBytes(QDir(stick.path()).filePath(QStringLiteral("笔记.txt"))), QByteArray("mine"));
    }

    void damagedFileStopsTheBackupAndKeepsTheOldOne_data() { damageKinds(); }
    void damagedFileStopsTheBackupAndKeepsTheOldOne()
    {
        QFETCH(QString, how);
        Installation folder;
        folder.backUp();
        timetableDb.close();
        spoil(folder.file(QStringLiteral("b.mdb")), how);
        // A snapshot of the first backup, which must come through the failed backup byte for byte.
        const FolderSnapshot backupBefore = folderSnapshot(folder.backupFolder());

        ScriptedDialogs dialogs;
        dialogs.answer(true);
        QCOMPARE(backupDatabaseFiles(), TransferResult::Failed);
        // The overwrite question is answered yes, and the error then names b.mdb as the damaged
        // file.
        QCOMPARE(dialogs.texts(), (QStringList{overwriteQuestion,
                                               QStringLiteral("备份失败：文件“b.mdb”已损坏，不能备份。原来的排课备份没有改动。")}));
        QCOMPARE(folderSnapshot(folder.backupFolder()), backupBefore);
        // After the failed backup, timetableDb still points at the open timetable.
        QCOMPARE(timetableDb.path(), openTimetablePath);
    }

    // A backup whose copy of one file fails, as on a full disk, leaves the
    // backup that stood before it byte for byte and none of its new parts.
    void failedCopyKeepsThePreviousBackupByteForByte_data()
    {
        QTest::addColumn<int>("failingCopy");
        // a.mdb, b.mdb, pk.mdb, rq61839.mdb are copied in that order.
        QTest::newRow("the first file's copy") << 1;
        // With failingCopy 2, a.mdb has been copied when b.mdb's copy fails.
        QTest::newRow("the second file's copy") << 2;
        QTest::newRow("the last file's copy") << 4;
    }

    void failedCopyKeepsThePreviousBackupByteForByte()
    {
        QFETCH(int, failingCopy);
        Installation folder;
        folder.backUp();
        // New markers make any new file that reaches the backup differ from the snapshot.
        writeMarker(openTimetablePath, QStringLiteral("a later"));
        writeMarker(folder.file(QStringLiteral("b.mdb")), QStringLiteral("b later"));
        const FolderSnapshot backupBefore = folderSnapshot(folder.backupFolder());
        // The drive root's listing shows that no work folder is left beside the backup.
        const QStringList driveBefore = folderEntries(folder.driveRoot());
        QCOMPARE(backupBefore.keys(), (QStringList{QStringLiteral("a.mdb"), QStringLiteral("b.mdb"),
                                                   QStringLiteral("pk.mdb"), QStringLiteral("rq61839.mdb")}));

        FailingFileSystem failing(folder.fs);
        failing.failAt(FailingFileSystem::Copy, failingCopy, 28);
        // The failing file system is installed only around the backup call, so the later checks
        // read files normally.
        failing.install();
        ScriptedDialogs dialogs;
        dialogs.answer(true);
        const TransferResult result = backupDatabaseFiles();
        failing.uninstall();

        QCOMPARE(result, TransferResult::Failed);
        // No copy is attempted after the failing one.
        QCOMPARE(failing.calls(FailingFileSystem::Copy), failingCopy);
        // No rename means none of the new copies was moved into place.
        QCOMPARE(failing.calls(FailingFileSystem::Rename), 0);
        QCOMPARE(dialogs.texts(),
                 (QStringList{overwriteQuestion, QStringLiteral("备份失败，请重新备份或上报出错,出错号码：28")}));
        QCOMPARE(folderSnapshot(folder.backupFolder()), backupBefore);
        QCOMPARE(readMarker(folder.backupFile(QStringLiteral("a.mdb"))), QStringLiteral("a now"));
        QCOMPARE(readMarker(folder.backupFile(QStringLiteral("b.mdb"))), QStringLiteral("b now"));
        QCOMPARE(folderEntries(folder.driveRoot()), driveBefore);
        // No journal of the backup is left to be repaired at the next start.
        QVERIFY(!pendingAction().has_value());
        QCOMPARE(timetableDb.path(), openTimetablePath);
    }

    void damagedFileOfTheBackupStopsTheRestore_data() { damageKinds(); }
    void damagedFileOfTheBackupStopsTheRestore()
    {
        QFETCH(QString, how);
        Installation folder;
        folder.backUp();
        // This time the backup's copy is spoiled, not the program folder's file.
        spoil(folder.backupFile(QStringLiteral("b.mdb")), how);
        timetableDb.close();
        const FolderSnapshot programBefore = folderSnapshot(folder.folder());

        ScriptedDialogs dialogs;
        dialogs.answer(true);
        QCOMPARE(restoreDatabaseFiles(), TransferResult::Failed);
        QCOMPARE(dialogs.texts(),
                 (QStringList{restoreQuestion, QStringLiteral("恢复失败：排课备份文件夹中的文件“b.mdb”已损坏，不能恢复。"
                                                              "现有的排课数据没有改动。")}));
        // Every file of the program folder keeps its bytes when the restore stops.
        QCOMPARE(folderSnapshot(folder.folder()), programBefore);
    }

    void restoreCopiesRegularFilesOnly()
    {
        Installation folder;
        folder.backUp();
        QTemporaryDir elsewhere;
        const QString outside = QDir(elsewhere.path()).filePath(QStringLiteral("c.mdb"));
        QVERIFY(QFile::copy(folder.file(QStringLiteral("a.mdb")), outside));
        // c.mdb in the backup is a symlink to a copy of a.mdb outside it, and d.mdb is a
        // directory.
        QVERIFY(QFile::link(outside, folder.backupFile(QStringLiteral("c.mdb"))));
        QVERIFY(QDir().mkdir(folder.backupFile(QStringLiteral("d.mdb"))));
        writeMarker(openTimetablePath, QStringLiteral("a later"));

        ScriptedDialogs dialogs;
        dialogs.answer(true);
        QCOMPARE(restoreDatabaseFiles(), TransferResult::Succeeded);
        // Neither the symlink nor the directory reaches the program folder, yet the restore
        // succeeds, and a.mdb gets back its backed-up marker.
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("c.mdb"))));
        QVERIFY(!QFileInfo::exists(folder.file(QStringLiteral("d.mdb"))));
        QCOMPARE(readMarker(folder.file(QStringLiteral("a.mdb"))), QStringLiteral("a now"));
    }
};

TEST_RUNNER(TestBackupChecks)
#include "tst_backupchecks.moc"
