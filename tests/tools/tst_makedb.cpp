/*
 * Checks what the makedb tool writes into a program folder. The tool is run as a child process: on
 * an empty folder it must make pk.mdb and the template rq61839.mdb and leave no .part file. Run
 * again, it must leave the system database, a user's timetable and the template byte for byte as
 * they were. staleTemplateIsReplaced calls updateProgramData in this process instead, to show that
 * a changed template is rewritten. dir is a member of the single test object, so all three
 * functions share one folder, each starting from what the one before left in it.
 */
#include "dbmaker.h"
#include "testmain.h"

#include "platform/database.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {
// A missing or unreadable file gives an empty array, which compares unequal to any file with
// content.
QByteArray bytesOf(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// -1 marks a run that did not end within 60 seconds; otherwise the tool's exit code.
int runMakeDb(const QString& folder)
{
    QProcess p;
    p.start(QStringLiteral(MAKEDB_PATH), {folder});
    if (!p.waitForFinished(60000))
        return -1;
    return p.exitCode();
}
} // namespace

// What a rebuild does to a program folder that a user has worked in.
class TestMakeDb : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString file(const QString& name) const { return QDir(dir.path()).filePath(name); }

private slots:
    void emptyFolderGetsBothFiles()
    {
        QCOMPARE(runMakeDb(dir.path()), 0);
        Database pk;
        // pk.mdb is opened with the system password from settings and must hold exactly one pw
        // row.
        pk.open(file(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
        QCOMPARE(pk.query(QStringLiteral("select * from pw")).rowCount(), 1);
        Database tt;
        tt.open(file(QStringLiteral("rq61839.mdb")));
        // The template must hold four pp rows.
        QCOMPARE(tt.query(QStringLiteral("select * from pp")).rowCount(), 4);
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("pk.mdb.part"))));
        QVERIFY(!QFileInfo::exists(file(QStringLiteral("rq61839.mdb.part"))));
    }

    void rebuildKeepsTheUsersSystemDatabaseAndTimetables()
    {
        QCOMPARE(runMakeDb(dir.path()), 0);
        {
            // Each Database is scoped so it is closed before the files are read back as bytes.
            Database pk;
            pk.open(file(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
            pk.execute(QStringLiteral("insert into kb (id, kb) values (1, '2024秋季')"));
            pk.execute(QStringLiteral("update pw set pw = 'changed'"));
        }
        QVERIFY(QFile::copy(file(QStringLiteral("rq61839.mdb")), file(QStringLiteral("2024秋季.mdb"))));
        {
            Database tt;
            tt.open(file(QStringLiteral("2024秋季.mdb")));
            tt.execute(QStringLiteral("insert into tn (id, tn) values ('001', '张三')"));
        }
        // Bytes rather than rows are compared, so a rewrite is caught even if it leaves the same
        // rows.
        const QByteArray pkBefore = bytesOf(file(QStringLiteral("pk.mdb")));
        const QByteArray timetableBefore = bytesOf(file(QStringLiteral("2024秋季.mdb")));
        const QByteArray templateBefore = bytesOf(file(QStringLiteral("rq61839.mdb")));

        QCOMPARE(runMakeDb(dir.path()), 0);
        QCOMPARE(bytesOf(file(QStringLiteral("pk.mdb"))), pkBefore);
        QCOMPARE(bytesOf(file(QStringLiteral("2024秋季.mdb"))), timetableBefore);
        QCOMPARE(bytesOf(file(QStringLiteral("rq61839.mdb"))), templateBefore);
    }

    void staleTemplateIsReplaced()
    {
        QCOMPARE(runMakeDb(dir.path()), 0);
        const QByteArray fresh = bytesOf(file(QStringLiteral("rq61839.mdb")));
        {
            Database tt;
            tt.open(file(QStringLiteral("rq61839.mdb")));
            // Dropping a table makes the template differ from the fresh bytes; updateProgramData
            // must bring back exactly those bytes.
            tt.execute(QStringLiteral("drop table area"));
        }
        QVERIFY(bytesOf(file(QStringLiteral("rq61839.mdb"))) != fresh);
        updateProgramData(dir.path());
        QCOMPARE(bytesOf(file(QStringLiteral("rq61839.mdb"))), fresh);
    }
};

TEST_RUNNER(TestMakeDb)
#include "tst_makedb.moc"
