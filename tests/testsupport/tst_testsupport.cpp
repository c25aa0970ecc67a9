/*
 * Tests the test-support layer itself: the dialog guard, the failing file system, the timetable
 * fixture and the reset of shared state when a fixture ends. The dialog guard's faults are run in
 * a separate probe executable by runProbe, so a fault that fails or hangs the probe cannot fail or
 * hang this run; the probe's merged output is then searched for QTest's failure line and totals.
 * The other tests work in this process on a ProgramFolderFixture. They compare what files()
 * returns, the shared globals and the databases while the fixture lives and after it is destroyed.
 */
#include "failingfilesystem.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/password.h"
#include "common/sharedstate.h"
#include "platform/dberror.h"

#include <QProcess>

namespace {
// exitCode stays -1 for a probe that crashed or was killed; finished is false when it did not end
// within the wait.
struct ProbeRun {
    int exitCode = -1;
    bool finished = false;
    QString output;
};

// Starts DIALOG_PROBE with one argument, the test function's name, so QTest runs only that
// function (plus the init and cleanup entries); merged channels put stdout and stderr into one
// text.
ProbeRun runProbe(const QString& function)
{
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral(DIALOG_PROBE), {function});
    ProbeRun run;
    // Waits up to 60 seconds; a probe still running is killed and waited for again, so it has
    // ended before its status and output are read.
    run.finished = probe.waitForFinished(60000);
    if (!run.finished) {
        probe.kill();
        probe.waitForFinished();
    }
    // A crash or kill gives -1 rather than whatever code QProcess holds, so it can never pass for
    // QTest's exit code 1.
    run.exitCode = probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    // Read once the process has ended, so all of its buffered output is included.
    run.output = QString::fromUtf8(probe.readAll());
    return run;
}
} // namespace

class TestTestSupport : public QObject {
    Q_OBJECT
private slots:
    // The probe's test functions each leave a fault that must fail the run by
    // name, rather than hang it or pass unseen. Nothing but the guard closes a
    // real dialog, which would otherwise wait for ever (the probe is then
    // killed and the test fails): a run that ends by itself, the fault named
    // and the probe's other functions passed, was failed at the fault and
    // went on.
    void faultsFailTheRunningTestAtOnce_data()
    {
        // failure is a fragment the output must contain: the guarded dialog's class and title, or
        // the count of scripted answers left unused, by kind.
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("failure");
        QTest::newRow("real message box") << "realMessageBox" << "QMessageBox \"探针消息\"";
        QTest::newRow("real question") << "realQuestionAnswersNo" << "QMessageBox \"探针问题\"";
        QTest::newRow("real file picker") << "realFilePicker" << "QFileDialog \"探针文件\"";
        QTest::newRow("real font picker") << "realFontPicker" << "QFontDialog";
        QTest::newRow("dialog made by the test") << "dialogOfItsOwn" << "QFileDialog \"自己的对话框\"";
        QTest::newRow("question answer left") << "unusedQuestionAnswer" << "left unused: questions: 1";
        QTest::newRow("font answer left") << "unusedFontAnswer" << "left unused: fonts: 1";
        QTest::newRow("file and folder answers left")
            << "unusedFileAndFolderAnswers" << "left unused: files: 1, folders: 1";
    }

    void faultsFailTheRunningTestAtOnce()
    {
        QFETCH(QString, function);
        QFETCH(QString, failure);
        const ProbeRun run = runProbe(function);
        QVERIFY2(run.finished, qPrintable(run.output));
        // QTest exits with the number of failed functions, so 1 means exactly one failed.
        QCOMPARE(run.exitCode, 1);
        // "FAIL!  : DialogProbe::<function>" is QTest's plain-text line for a failing function,
        // which pins the failure to that function rather than to an init or cleanup entry.
        QVERIFY2(run.output.contains(QStringLiteral("FAIL!  : DialogProbe::") + function), qPrintable(run.output));
        QVERIFY2(run.output.contains(failure), qPrintable(run.output));
        // The test went on after the fault and ended normally.
        QVERIFY2(run.output.contains(QStringLiteral("Totals: 2 passed, 1 failed")), qPrintable(run.output));
    }

    void usedAnswersAndNestedDoublesPass()
    {
        // Exit code 0 means nothing failed: every scripted answer was used and no guard fired.
        const ProbeRun run = runProbe(QStringLiteral("allAnswersUsedPasses"));
        QVERIFY2(run.finished, qPrintable(run.output));
        QCOMPARE(run.exitCode, 0);
    }

    void failingFileSystemFailsTheChosenCallOnly()
    {
        ProgramFolderFixture folder;
        FailingFileSystem failing(folder.fs);
        // Copy fails on its 2nd call with errno 28, Rename on its 1st with 13; calls of other
        // counts and kinds go through to folder.fs.
        failing.failAt(FailingFileSystem::Copy, 2, 28);
        failing.failAt(FailingFileSystem::Rename, 1, 13);
        failing.install();
        // install makes files() return the failing wrapper until uninstall puts folder.fs back.
        QCOMPARE(&files(), &failing);
        const QString source = folder.file(QStringLiteral("rq61839.mdb"));

        // Copy call 1 succeeds; call 2 (2.mdb) throws; call 3 (3.mdb) succeeds, so calls(Copy) is
        // 3 and 2.mdb never appears.
        files().copyFile(source, folder.file(QStringLiteral("1.mdb")));
        try {
            files().copyFile(source, folder.file(QStringLiteral("2.mdb")));
            QFAIL("the second copy did not fail");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 28);
            // The thrown error carries the injected number and errnoText of it.
            QCOMPARE(e.text(), errnoText(28));
        }
        files().copyFile(source, folder.file(QStringLiteral("3.mdb")));
        // copyFileAtomically counts under AtomicCopy, not Copy, so it is not the failing 2nd copy.
        files().copyFileAtomically(source, folder.file(QStringLiteral("4.mdb")));
        // renameReplacing is Rename call 1 and throws; renameNoReplace is call 2 and succeeds, so
        // both kinds of rename share one count.
        QVERIFY_THROWS_EXCEPTION(AppError, files().renameReplacing(folder.file(QStringLiteral("1.mdb")),
                                                                   folder.file(QStringLiteral("5.mdb"))));
        files().renameNoReplace(folder.file(QStringLiteral("1.mdb")), folder.file(QStringLiteral("5.mdb")));
        files().createFolder(folder.file(QStringLiteral("sub")));
        files().removeFolder(folder.file(QStringLiteral("sub")));

        QCOMPARE(failing.calls(FailingFileSystem::Copy), 3);
        QCOMPARE(failing.calls(FailingFileSystem::AtomicCopy), 1);
        QCOMPARE(failing.calls(FailingFileSystem::Rename), 2);
        QCOMPARE(failing.calls(FailingFileSystem::CreateFolder), 1);
        QCOMPARE(failing.calls(FailingFileSystem::Remove), 1);
        // 1.mdb has become 5.mdb and sub is gone; pk.mdb and rq61839.mdb are the fixture's own
        // files.
        QCOMPARE(folderEntries(folder.folder()),
                 (QStringList{"3.mdb", "4.mdb", "5.mdb", "pk.mdb", "rq61839.mdb"}));
        // The injected dates and drive root are the fixture's.
        QCOMPARE(files().driveRoot(source), folder.driveRoot());
        failing.uninstall();
        QCOMPARE(&files(), &folder.fs);
    }

    void listedTimetableIsOpenAsTheMenuOpensIt()
    {
        // Listed with name and id 4: the path is the name plus ".mdb" in the program folder, and
        // kb holds the one row (4, name).
        TimetableFixture f(TimetableFixture::Listed, QStringLiteral("初一"), 4);
        QCOMPARE(f.timetablePath(), f.file(QStringLiteral("初一.mdb")));
        QCOMPARE(kbRows(f.file(QStringLiteral("pk.mdb"))), (QVector<QPair<qlonglong, QString>>{{4, "初一"}}));
        QCOMPARE(openTimetableName, QStringLiteral("初一"));
        QCOMPARE(openTimetablePath, f.timetablePath());
        QCOMPARE(timetableOpened, qint16(-1));
        QCOMPARE(systemDb.path(), f.file(QStringLiteral("pk.mdb")));
        QCOMPARE(timetableDb.path(), f.timetablePath());
        // exec binds "001" and the name to the two placeholders; the quoted empty literals fill jn
        // and gn.
        f.exec(QStringLiteral("insert into tn (id, tn, jn, gn) values (?, ?, '', '')"), {"001", "张三"});
        // rows joins each row's columns with "|".
        QCOMPARE(f.rows(QStringLiteral("select id, tn from tn")), QStringList{"001|张三"});
    }

    void unlistedTimetableIsOnlyOpen()
    {
        // The default is Unlisted: only timetableDb is opened, with systemDb closed, no open
        // timetable name and kb empty.
        TimetableFixture f;
        QCOMPARE(timetableDb.path(), f.timetablePath());
        QVERIFY(!systemDb.isOpen());
        QVERIFY(openTimetableName.isEmpty());
        QVERIFY(kbRows(f.file(QStringLiteral("pk.mdb"))).isEmpty());
    }

    void fixtureResetsEveryRegisteredState()
    {
        // Statics, so the capture-free reset lambdas can reach them and they outlive this call
        // while still registered.
        static int laterLayer = 0;
        static QStringList order;
        // Registered first; the check after the scope shows the resets run in reverse order of
        // registration.
        registerStateReset([] { order << QStringLiteral("first"); });
        registerStateReset([] {
            laterLayer = 0;
            order << QStringLiteral("later");
        });
        {
            TimetableFixture f(TimetableFixture::Listed);
            laterLayer = 7;
            failureFlag = -1;
            validatedText = QStringLiteral("x");
            sharedRecordset2 = timetableDb.query(QStringLiteral("select * from bn"));
            // Cleared last, so order records only the calls made while f is destroyed.
            order.clear();
        }
        // After f's destructor both registered resets ran, and the built-in shared state (flags,
        // text, recordset, open path, both databases) is back to empty.
        QCOMPARE(laterLayer, 0);
        QCOMPARE(order, (QStringList{"later", "first"}));
        QCOMPARE(failureFlag, qint16(0));
        QVERIFY(validatedText.isEmpty());
        QVERIFY(sharedRecordset2.isEmpty());
        QVERIFY(openTimetablePath.isEmpty());
        QVERIFY(!timetableDb.isOpen());
        QVERIFY(!systemDb.isOpen());
    }
};

TEST_RUNNER(TestTestSupport)
TEST_MAIN(runTestTestSupport)

#include "tst_testsupport.moc"
