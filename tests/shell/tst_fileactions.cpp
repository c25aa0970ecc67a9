#include "programfolder.h"
#include "scripteddialogs.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/sharedstate.h"
#include "shell/backuprestore.h"
#include "shell/datastore.h"
#include "shell/fileactions.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QTest>

#include <optional>

namespace {

const QString backupName = QStringLiteral("排课备份");

// Two listed timetables, 甲 and 乙, and an older backup of all the files in
// which both hold other contents.
void setUpInstallation(ProgramFolderFixture& folder)
{
    const QString pk = folder.file(QStringLiteral("pk.mdb"));
    addKbRow(pk, 1, QStringLiteral("甲"));
    addKbRow(pk, 2, QStringLiteral("乙"));
    const QDir backup(QDir(folder.driveRoot()).filePath(backupName));
    QVERIFY(QDir().mkpath(backup.path()));
    for (const QString& name : {QStringLiteral("甲"), QStringLiteral("乙")}) {
        const QString path = makeTimetable(folder, name);
        writeMarker(path, name + QStringLiteral("旧"));
        QVERIFY(QFile::copy(path, backup.filePath(name + QStringLiteral(".mdb"))));
        writeMarker(path, name + QStringLiteral("新"));
    }
    for (const char* name : {"pk.mdb", "rq61839.mdb"})
        QVERIFY(QFile::copy(folder.file(QString::fromLatin1(name)), backup.filePath(QString::fromLatin1(name))));
}

// What the user could see or lose: the list, each timetable file with its
// contents, the backup folder's files with theirs, and any other entry of the
// program folder (work files of an action must not be among them).
QString stateOf(ProgramFolderFixture& folder)
{
    QStringList parts;
    QStringList listed;
    for (const auto& row : kbRows(folder.file(QStringLiteral("pk.mdb"))))
        listed << QString::number(row.first) + u'=' + row.second;
    parts << QStringLiteral("kb ") + listed.join(u',');
    const auto describe = [](const QString& dir) {
        QStringList entries;
        for (const QString& name : folderEntries(dir)) {
            const QString path = QDir(dir).filePath(name);
            if (name.endsWith(QStringLiteral(".mdb")) && name != u"pk.mdb" && name != u"rq61839.mdb")
                entries << name + u'=' + readMarker(path);
            else if (name == u"pk.mdb")
                entries << name + u'=' + QString::number(kbRows(path).size());
            else
                entries << name;
        }
        return entries.join(u',');
    };
    parts << QStringLiteral("program ") + describe(folder.folder());
    const QString backup = QDir(folder.driveRoot()).filePath(backupName);
    parts << QStringLiteral("backup ") + (QFileInfo(backup).isDir() ? describe(backup) : QStringLiteral("none"));
    parts << QStringLiteral("drive ") + folderEntries(folder.driveRoot()).join(u',');
    return parts.join(u'\n');
}

// Starts the action in a process of its own, stopped where the driver is told
// ("N" after the Nth step, "jN" at the Nth save of the journal, "0" never).
void startAction(QProcess& p, ProgramFolderFixture& folder, const QString& stop, const QStringList& action)
{
    closeAllData();
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(ACTIONDRIVER_PATH), QStringList{folder.folder(), folder.driveRoot(), stop} + action);
}

// The driver's exit code once it has ended; -1 when it did not end in time.
int exitCodeOf(QProcess& p)
{
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}

int runAction(ProgramFolderFixture& folder, const QString& stop, const QStringList& action)
{
    QProcess p;
    startAction(p, folder, stop, action);
    return exitCodeOf(p);
}

int runAction(ProgramFolderFixture& folder, int stopAfter, const QStringList& action)
{
    return runAction(folder, QString::number(stopAfter), action);
}

} // namespace

class TestFileActions : public QObject {
    Q_OBJECT
private slots:
    // Stopped after any step, the next start leaves the user's data either
    // as it was before the action or as the action leaves it.
    void interruptedActionIsFinishedOrUndoneAtTheNextStart_data()
    {
        QTest::addColumn<QStringList>("action");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("done");
        const auto rows = [](const QStringList& action, int steps, int firstDone) {
            for (int step = 1; step <= steps; ++step)
                QTest::addRow("%s after step %d", qPrintable(action.first()), step)
                    << action << step << (step >= firstDone);
        };
        rows({QStringLiteral("create"), QStringLiteral("丙")}, 3, 3);
        rows({QStringLiteral("rename"), QStringLiteral("甲"), QStringLiteral("丁")}, 2, 2);
        rows({QStringLiteral("delete"), QStringLiteral("乙")}, 3, 2);
        rows({QStringLiteral("copy"), QStringLiteral("甲")}, 2, 1);
        // pk.mdb, rq61839.mdb, 甲.mdb, 乙.mdb: four copies, then four renames.
        rows({QStringLiteral("backup")}, 8, 5);
        rows({QStringLiteral("restore")}, 8, 5);
    }

    void interruptedActionIsFinishedOrUndoneAtTheNextStart()
    {
        QFETCH(QStringList, action);
        QFETCH(int, stopAfter);
        QFETCH(bool, done);

        // What the action leaves when it runs to its end is the same for
        // every row of the action: it runs once per action, in a process
        // started beside the stopped one's setup, and its state is kept.
        static QHash<QString, QString> completedStates;
        const QString actionKey = action.join(u'|');
        std::optional<ProgramFolderFixture> complete;
        QProcess completeRun;
        if (!completedStates.contains(actionKey)) {
            complete.emplace();
            setUpInstallation(*complete);
            startAction(completeRun, *complete, QStringLiteral("0"), action);
        }

        ProgramFolderFixture folder;
        setUpInstallation(folder);
        const QString before = stateOf(folder);
        QCOMPARE(runAction(folder, stopAfter, action), 3);
        if (complete) {
            QCOMPARE(exitCodeOf(completeRun), 0);
            completedStates.insert(actionKey, stateOf(*complete));
        }
        const QString after = completedStates.value(actionKey);
        QVERIFY(before != after);
        // A delete's last step, removing the set-aside file, comes after its
        // journal is gone: only the leftover file tells of it.
        const bool lastStepOfDelete = action.first() == u"delete" && stopAfter == 3;
        QCOMPARE(pendingAction().has_value(), !lastStepOfDelete);

        repairInterruptedActions();
        QVERIFY(!pendingAction().has_value());
        QCOMPARE(stateOf(folder), done ? after : before);
        // Every listed timetable can be opened.
        for (const auto& row : kbRows(folder.file(QStringLiteral("pk.mdb"))))
            QVERIFY2(QFile::exists(folder.file(row.second + QStringLiteral(".mdb"))), qPrintable(row.second));
    }

    // An action cut short, and at the next start pk.mdb gone or unreadable:
    // what its list held is not known, so nothing is finished or undone and
    // the journal stays; with pk.mdb back, a later start repairs the action.
    void interruptedActionWaitsForAReadableSystemDatabase_data()
    {
        QTest::addColumn<QStringList>("action");
        QTest::addColumn<int>("stopAfter");
        QTest::addColumn<bool>("done");
        QTest::addColumn<QString>("damage");
        for (const char* damage : {"removed", "garbage"}) {
            QTest::addRow("create, file in place, %s", damage)
                << QStringList{QStringLiteral("create"), QStringLiteral("丙")} << 2 << false << damage;
            QTest::addRow("rename, file renamed, %s", damage)
                << QStringList{QStringLiteral("rename"), QStringLiteral("甲"), QStringLiteral("丁")} << 1 << false
                << damage;
            QTest::addRow("delete, file set aside, %s", damage)
                << QStringList{QStringLiteral("delete"), QStringLiteral("乙")} << 1 << false << damage;
            QTest::addRow("delete, row deleted, %s", damage)
                << QStringList{QStringLiteral("delete"), QStringLiteral("乙")} << 2 << true << damage;
        }
    }

    void interruptedActionWaitsForAReadableSystemDatabase()
    {
        QFETCH(QStringList, action);
        QFETCH(int, stopAfter);
        QFETCH(bool, done);
        QFETCH(QString, damage);
        ProgramFolderFixture complete;
        setUpInstallation(complete);
        QCOMPARE(runAction(complete, 0, action), 0);
        const QString after = stateOf(complete);

        ProgramFolderFixture folder;
        setUpInstallation(folder);
        const QString before = stateOf(folder);
        QCOMPARE(runAction(folder, stopAfter, action), 3);
        const QString interrupted = stateOf(folder);
        const QString pk = folder.file(QStringLiteral("pk.mdb"));
        const QByteArray pkBytes = fileBytes(pk);
        if (damage == u"removed")
            QVERIFY(QFile::remove(pk));
        else
            writeFile(pk, QByteArray(8192, 'x'));
        const FolderSnapshot waiting = folderSnapshot(folder.folder());

        repairInterruptedActions();
        QVERIFY(pendingAction().has_value());
        QCOMPARE(folderSnapshot(folder.folder()), waiting);

        writeFile(pk, pkBytes);
        QCOMPARE(stateOf(folder), interrupted);
        repairInterruptedActions();
        QVERIFY(!pendingAction().has_value());
        QCOMPARE(stateOf(folder), done ? after : before);
    }

    // Stopped while a journal's new text waits to be renamed into place: the
    // action is undone as its last saved phase says, and the journal's
    // temporary file goes too.
    void journalSaveCutShortLeavesNothingBehind_data()
    {
        QTest::addColumn<QStringList>("action");
        QTest::addColumn<QString>("stop");
        QTest::newRow("restore, the journal's first save") << QStringList{QStringLiteral("restore")} << "j1";
        QTest::newRow("restore, the save of its last phase") << QStringList{QStringLiteral("restore")} << "j2";
        QTest::newRow("backup, the save of its last phase") << QStringList{QStringLiteral("backup")} << "j2";
        QTest::newRow("create, the journal's first save")
            << QStringList{QStringLiteral("create"), QStringLiteral("丙")} << "j1";
    }

    void journalSaveCutShortLeavesNothingBehind()
    {
        QFETCH(QStringList, action);
        QFETCH(QString, stop);
        ProgramFolderFixture folder;
        setUpInstallation(folder);
        const QString before = stateOf(folder);
        QCOMPARE(runAction(folder, stop, action), 3);
        bool temporaryLeft = false;
        for (const QString& name : folderEntries(folder.folder()))
            temporaryLeft = temporaryLeft || name.startsWith(actionFiles::journal + u'.');
        QVERIFY(temporaryLeft);

        repairInterruptedActions();
        QVERIFY(!pendingAction().has_value());
        QCOMPARE(stateOf(folder), before);
    }

    void leftoversOfAnEarlierRunAreCleared()
    {
        ProgramFolderFixture folder;
        writeFile(folder.file(actionFiles::newTimetable), "half");
        writeFile(folder.file(actionFiles::deletedTimetable), "old");
        QVERIFY(QDir().mkpath(QDir(folder.file(actionFiles::restoreStaging)).filePath(QStringLiteral("x"))));
        writeFile(folder.file(actionFiles::journal + QStringLiteral(".Ab3xYz")), R"({"action":"restore","phase":1})");
        // The hidden backup and half-made staging of an earlier folder swap.
        const QDir drive(folder.driveRoot());
        QVERIFY(QDir().mkpath(drive.filePath(QStringLiteral(".排课备份.old"))));
        writeFile(drive.filePath(QStringLiteral(".排课备份.old/甲.mdb")), "kept");
        QVERIFY(QDir().mkpath(drive.filePath(QStringLiteral(".排课备份.new"))));

        repairInterruptedActions();
        QCOMPARE(folderEntries(folder.folder()), (QStringList{QStringLiteral("pk.mdb"), QStringLiteral("rq61839.mdb")}));
        QCOMPARE(folderEntries(folder.driveRoot()), QStringList{backupName});
        QCOMPARE(fileBytes(drive.filePath(QStringLiteral("排课备份/甲.mdb"))), QByteArray("kept"));
    }
};

TEST_RUNNER(TestFileActions)
#include "tst_fileactions.moc"
