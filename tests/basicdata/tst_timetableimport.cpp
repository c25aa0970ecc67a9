/*
 * Tests importBasicData, which replaces the open timetable's basic data with another timetable
 * file's, and otherTimetableNames, which lists the timetables that could be sources. Each test
 * builds a TimetableFixture, fills the open timetable and a source file, and imports. On success
 * it checks that every table in copiedTables matches the source row for row, that every table in
 * emptiedTables is empty, and that the source is unchanged. On failure it checks that every table
 * has the contents it had before. After either outcome no transaction stays open and no extra
 * schema stays attached.
 */
#include "schools.h"
#include "tablerows.h"
#include "testfiles.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "../shell/damagedfiles.h"

#include "common/sharedstate.h"
#include "shell/filecheck.h"
#include "shell/timetableimport.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// After a successful import each of these ten tables must equal the source's rows in rowid order;
// the trigger test below relies on jt being copied last, after the other nine.
const QStringList copiedTables{u"tn"_s, u"cn"_s, u"kn"_s, u"jn"_s, u"gn"_s, u"pp"_s, u"rm"_s, u"an"_s, u"bn"_s, u"jt"_s};
// After a successful import these tables must be empty, whatever fillOpenTimetable put in them.
const QStringList emptiedTables{u"fn"_s, u"gkn"_s, u"tn1"_s, u"pn"_s, u"area"_s};

bool sourceStaysAttached()
{
    const QueryResult schemas = timetableDb.query(u"pragma database_list"_s);
    for (int r = 0; r < schemas.rowCount(); ++r)
        if (schemas.text(r, u"name"_s) != u"main" && schemas.text(r, u"name"_s) != u"temp")
            return true;
    return false;
}
} // namespace

class TestTimetableImport : public QObject {
    Q_OBJECT
private slots:
    // The open timetable carries number 2, and rows 1, 3 and 4 are added to pk.mdb; the result is
    // ordered 4, 3, 1 and leaves the open one out. The row whose name merely contains the open
    // name is still listed.
    void otherTimetablesAreListedNewestFirstWithoutTheOpenOne()
    {
        F fixture(F::Listed, u"本学期"_s, 2);
        const QString pk = fixture.file(u"pk.mdb"_s);
        addKbRow(pk, 1, u"上学期"_s);
        addKbRow(pk, 3, u"(备份)本学期"_s);
        addKbRow(pk, 4, u"下学期"_s);
        QCOMPARE(otherTimetableNames(), (QStringList{u"下学期"_s, u"(备份)本学期"_s, u"上学期"_s}));
    }

    void theOpenTimetableTakesTheSourcesBasicDataAndPageSettings()
    {
        F fixture(F::Listed);
        fillOpenTimetable();
        const QString source = makeTimetable(fixture, u"来源"_s);
        fillSourceTimetable(source);
        // The source's rows are taken before the import so the check below can show the import
        // only reads the file.
        const QStringList sourceBefore = fileRows(source, u"tn"_s);

        const BasicDataImportResult result = importBasicData(source);
        QVERIFY2(result.imported, qPrintable(result.message));
        for (const QString& table : copiedTables)
            QCOMPARE(F::rows(u"select * from %1 order by rowid"_s.arg(table)), fileRows(source, table));
        for (const QString& table : emptiedTables)
            QVERIFY2(F::rows(u"select * from %1"_s.arg(table)).isEmpty(), qPrintable(table));
        // The scratch tables stay; the source is only read.
        QCOMPARE(F::rows(u"select tn from dn"_s), QStringList{u"01"_s});
        QCOMPARE(F::rows(u"select cn, kn from cp"_s), QStringList{u"旧班|旧科目"_s});
        // The source keeps its own rows, including the one row of pn, a table the open timetable
        // is made to empty.
        QCOMPARE(fileRows(source, u"tn"_s), sourceBefore);
        QCOMPARE(fileRows(source, u"pn"_s).size(), 1);
        // Both must hold even after success: the source is detached and the import's transaction
        // is closed.
        QVERIFY(!sourceStaysAttached());
        QVERIFY(!timetableDb.inTransaction());
    }

    // A freshly made source still yields a successful import; its tn is empty, and an is compared
    // with whatever rows the fresh file holds.
    void anEmptySourceLeavesEmptyLists()
    {
        F fixture(F::Listed);
        fillOpenTimetable();
        const QString source = makeTimetable(fixture, u"空课表"_s);
        QVERIFY(importBasicData(source).imported);
        QVERIFY(F::rows(u"select * from tn"_s).isEmpty());
        QCOMPARE(F::rows(u"select * from an order by rowid"_s), fileRows(source, u"an"_s));
    }

    // Each row names a damage and the exact message expected; all four kinds of unreadable file
    // share one message, while a missing file and a locked file each get their own.
    void aSourceThatCannotBeImportedLeavesTheOpenTimetableAsItWas_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << u"remove"_s << u"所选课表的文件已不存在，不能导入。现有课表未改变。"_s;
        QTest::newRow("not a database") << u"garbage"_s << u"所选课表的文件已损坏或缺少数据表，不能导入。现有课表未改变。"_s;
        QTest::newRow("empty file") << u"empty"_s << u"所选课表的文件已损坏或缺少数据表，不能导入。现有课表未改变。"_s;
        QTest::newRow("lacks a table") << u"no table"_s << u"所选课表的文件已损坏或缺少数据表，不能导入。现有课表未改变。"_s;
        QTest::newRow("other columns") << u"other columns"_s
                                       << u"所选课表的文件已损坏或缺少数据表，不能导入。现有课表未改变。"_s;
        QTest::newRow("locked") << u"locked"_s << u"所选课表的文件正被其他程序使用，请关闭该程序后再导入。现有课表未改变。"_s;
    }

    void aSourceThatCannotBeImportedLeavesTheOpenTimetableAsItWas()
    {
        QFETCH(QString, damage);
        QFETCH(QString, message);
        F fixture(F::Listed);
        fillOpenTimetable();
        const QString source = makeTimetable(fixture, u"来源"_s);
        fillSourceTimetable(source);
        // Held through the whole import when the damage is a lock, and released before the tables
        // are compared.
        std::optional<LockHolder> lock;
        if (damage == u"no table") {
            spoilDatabaseFile(source, QString(), u"no tables"_s, {u"jt"_s});
        } else if (damage == u"other columns") {
            // The table is rebuilt with columns other than the expected ones, so the file opens
            // but fails the check on its tables.
            Database db;
            db.open(source);
            db.execute(u"drop table rm"_s);
            db.execute(u"create table rm (id text, bs text, rm text)"_s);
        } else if (damage == u"locked") {
            // The lock is held past the import's wait, so the import gives up; the count of its
            // tries is checked below.
            lock.emplace(source, QString(), LockHolder::PastTheWait);
        } else {
            spoilDatabaseFile(source, QString(), damage);
        }
        // Snapshot of every table of the open timetable, to prove after the failed import that
        // nothing changed.
        const auto before = tableContents(timetableTables());
        const BasicDataImportResult result = importBasicData(source);
        // The import must have tried exactly triesPastTheWait times before reporting the lock.
        if (lock)
            QCOMPARE(lock->lockedTries(), LockHolder::triesPastTheWait);
        lock.reset();
        QVERIFY(!result.imported);
        QCOMPARE(result.message, message);
        QCOMPARE(tableContents(timetableTables()), before);
        QVERIFY(!timetableDb.inTransaction());
        QVERIFY(!sourceStaysAttached());
    }

    // The trigger makes the failure happen partway through copying, so the test shows that the
    // emptying and the nine finished copies are rolled back together.
    void aFailureAfterTheEmptyingUndoesTheWholeImport()
    {
        F fixture(F::Listed);
        fillOpenTimetable();
        const QString source = makeTimetable(fixture, u"来源"_s);
        fillSourceTimetable(source);
        // The last table copied refuses its rows, after every table has been
        // emptied and nine have been filled.
        F::exec(u"create trigger refuse before insert on jt begin select raise(abort, 'disk full'); end"_s);
        const auto before = tableContents(timetableTables());
        const BasicDataImportResult result = importBasicData(source);
        QVERIFY(!result.imported);
        // The failure message starts with an error-number prefix and ends with the notice that the
        // open timetable is unchanged.
        QVERIFY2(result.message.startsWith(u"导入失败（出错号码："_s), qPrintable(result.message));
        QVERIFY(result.message.endsWith(u"现有课表未改变。"_s));
        QCOMPARE(tableContents(timetableTables()), before);
        QVERIFY(!sourceStaysAttached());
    }
};

TEST_RUNNER(TestTimetableImport)
#include "tst_timetableimport.moc"
