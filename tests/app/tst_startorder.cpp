#include "programfolder.h"

#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

class TestStartOrder : public QObject {
    Q_OBJECT

private slots:
    // The work begun on threads of its own before the application is made
    // (pk.mdb opened, its key read through the toolkit) must leave the
    // toolkit's main thread to the program's: made on another, the
    // application warns and its windows may stay unpainted.
    void theWorkAheadLeavesTheMainThreadToTheProgram()
    {
        ProgramFolderFixture folder;
        QProcess start;
        start.start(QStringLiteral(STARTORDER_PATH), {folder.folder()});
        QVERIFY(start.waitForFinished(60000));
        const QString warnings = QString::fromLocal8Bit(start.readAllStandardError());
        QCOMPARE(start.exitStatus(), QProcess::NormalExit);
        QCOMPARE(start.exitCode(), 0);
        QCOMPARE(start.readAllStandardOutput(), QByteArray("started\n"));
        QVERIFY2(!warnings.contains(u"main() thread"_s), qPrintable(warnings));
    }
};

#include "testmain.h"
TEST_RUNNER(TestStartOrder)
#include "tst_startorder.moc"
