/*
 * Checks the single-instance lock that the program keeps in its program folder. Each test gets a
 * fresh temporary folder as the program folder in init, and cleanup releases this process's lock
 * and clears the folder. OtherProgram runs a second process against a folder and reports whether
 * it got the lock ("locked") or was refused ("refused"). The tests cover refusal while another
 * process runs, release when the holder is killed, separate locks for separate folders, testing
 * without creating the lock file, and child processes not inheriting the lock.
 */
#include "otherprogram.h"
#include "testmain.h"

#include "platform/files.h"
#include "platform/program.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestProgramLock : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        // A new folder for every test, so a lock file or lock left by one test cannot be seen by
        // the next.
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        setProgramFolder(folder->path());
    }

    void cleanup()
    {
        // Release comes before the folder is cleared, so the next test's first acquire starts with
        // no lock held by this process.
        releaseProgramLock();
        setProgramFolder(QString());
    }

    void aSecondProcessIsRefusedWhileTheFirstRuns()
    {
        OtherProgram first(folder->path());
        QCOMPARE(first.said, QStringLiteral("locked"));
        QCOMPARE(programLockPath(), QDir(folder->path()).filePath(QStringLiteral(".栎澄排课.lock")));
        QVERIFY(programLockHeldElsewhere());
        // While another process holds the lock, acquiring is refused instead of taken over.
        QCOMPARE(acquireProgramLock(), ProgramLock::HeldElsewhere);
        // Testing and a refused attempt leave the first one's lock alone.
        QVERIFY(programLockHeldElsewhere());

        first.end();
        QVERIFY(!programLockHeldElsewhere());
        QCOMPARE(acquireProgramLock(), ProgramLock::Acquired);
        // A second acquire by the process already holding the lock is not refused.
        QCOMPARE(acquireProgramLock(), ProgramLock::Acquired);
        QVERIFY(!programLockHeldElsewhere()); // this process's own lock
        OtherProgram second(folder->path());
        QCOMPARE(second.said, QStringLiteral("refused"));
        // The refused process ends by itself, with exit code 3.
        QVERIFY(second.process.waitForFinished(10000));
        QCOMPARE(second.process.exitCode(), 3);
    }

    void theLockDiesWithItsProcess()
    {
        OtherProgram crashed(folder->path());
        QCOMPARE(crashed.said, QStringLiteral("locked"));
        // Killed rather than ended, so the lock must be freed by the process's death, with no
        // release step.
        crashed.kill();
        QVERIFY(!programLockHeldElsewhere());
        QCOMPARE(acquireProgramLock(), ProgramLock::Acquired);
    }

    void eachProgramFolderHasItsOwnLock()
    {
        QTemporaryDir otherFolder;
        OtherProgram elsewhere(otherFolder.path());
        QCOMPARE(elsewhere.said, QStringLiteral("locked"));
        // A lock held in another folder does not count as held for this one.
        QVERIFY(!programLockHeldElsewhere());
        QCOMPARE(acquireProgramLock(), ProgramLock::Acquired);
    }

    void testingTheLockMakesNoFile()
    {
        QVERIFY(!programLockHeldElsewhere());
        // No acquire has run in this test, so the file can only exist if testing the lock created
        // it.
        QVERIFY(!QFileInfo::exists(programLockPath()));
    }

    // The upgrade program that this one starts must not inherit the lock.
    void startedProgramsDoNotInheritTheLock()
    {
        QCOMPARE(acquireProgramLock(), ProgramLock::Acquired);
        QProcess child;
        // Lists the shell's own open descriptors on Linux, where ls -l shows each link target, so
        // an inherited lock descriptor would show the lock file's name.
        child.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("ls -l /proc/self/fd")});
        QVERIFY(child.waitForFinished(10000));
        QVERIFY(!QString::fromLocal8Bit(child.readAllStandardOutput()).contains(QStringLiteral(".栎澄排课.lock")));
    }

private:
    std::unique_ptr<QTemporaryDir> folder;
};

TEST_RUNNER(TestProgramLock)
#include "tst_programlock.moc"
