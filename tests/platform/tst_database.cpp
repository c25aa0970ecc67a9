/*
 * Tests the Database wrapper against real SQLite files made in one temporary directory: bound
 * values, case-insensitive text comparison, identifier checks, nested transactions, attaching,
 * kept prepared statements, file locking, keyed system files and how OS errors are reported. Most
 * tests call freshTimetable, which writes the timetable template to a file named for the test or
 * data row and opens it, so no two rows share a file. initTestCase writes the keyed system file
 * pk.mdb once, before any test, and the key tests only read it. Every file lives in dir, and
 * QTemporaryDir removes them all when the object is destroyed.
 */
#include "dbmaker.h"
#include "filelimits.h"
#include "platform/database.h"
#include "platform/textcompare.h"
#include "settings.h"

#include <sqlite3.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <optional>

using namespace Qt::StringLiterals;

// Each private slot runs as one test, and a slot ending in _data supplies the rows for the slot of
// the same name without that suffix.
class TestDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Joins a bare file name onto the temporary directory, so every test file lands where dir will
    // remove it.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

    // Writes the template before opening because open is expected to refuse a missing file, as
    // openingAMissingFileCreatesNothing shows; the Database is then returned by value to the
    // caller.
    Database freshTimetable(const QString& name)
    {
        writeTimetableTemplate(path(name));
        Database db;
        db.open(path(name));
        return db;
    }

private slots:
    void initTestCase()
    {
        // Run once before all tests; the later tests read pk.mdb and none of them write to it.
        writeSystemDatabase(path(QStringLiteral("pk.mdb")));
    }

    void boundValueHoldingAQuoteIsStoredAndFound()
    {
        Database db = freshTimetable(QStringLiteral("quote.mdb"));
        // The value holds a quote and a whole statement; bound as a parameter it must be stored
        // character for character, and the tn table must still exist afterwards.
        const QString name = QStringLiteral("O'Brien'); drop table tn; --");
        db.execute(QStringLiteral("insert into tn (id, tn) values (?, ?)"), {QStringLiteral("001"), name});
        const QueryResult r = db.query(QStringLiteral("select id from tn where tn = ?"), {name});
        QCOMPARE(r.rowCount(), 1);
        QCOMPARE(r.text(0, 0), QStringLiteral("001"));
        QVERIFY(Database::tables(db).contains(QStringLiteral("tn")));
    }

    void nullTextBindsAsEmpty()
    {
        Database db = freshTimetable(QStringLiteral("null.mdb"));
        // A null QString is bound; the query expects the column to hold an empty string of text
        // type, not SQL NULL, so "cn is null" yields 0.
        db.execute(QStringLiteral("insert into cn (id, cn) values (?, ?)"), {QStringLiteral("001"), QString()});
        const QueryResult r = db.query(QStringLiteral("select cn, cn is null from cn"));
        QCOMPARE(r.value(0, 0).typeId(), QMetaType::QString);
        QCOMPARE(r.text(0, 0), QString(u""_qs));
        QCOMPARE(r.value(0, 1).toInt(), 0);
    }

    void textEqualityIgnoresCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("sought");
        QTest::addColumn<bool>("equal");
        // Each row pairs a stored name with a sought one; equal says whether the database should
        // treat them as the same name.
        QTest::newRow("ascii") << QStringLiteral("Tom") << QStringLiteral("TOM") << true;
        QTest::newRow("accented latin") << QStringLiteral("Émile") << QStringLiteral("émile") << true;
        QTest::newRow("full-width latin") << QStringLiteral("ＴＯＭ") << QStringLiteral("ｔｏｍ") << true;
        QTest::newRow("greek") << QStringLiteral("ΣΟΦΙΑ") << QStringLiteral("σοφια") << true;
        // Full-width and half-width letters differ even ignoring case, so only the full-width pair
        // in the row above matches.
        QTest::newRow("full width is not half width") << QStringLiteral("ＴＯＭ") << QStringLiteral("tom") << false;
        QTest::newRow("cjk differs") << QStringLiteral("张三") << QStringLiteral("张四") << false;
    }

    void textEqualityIgnoresCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sought);
        QFETCH(bool, equal);
        // The data tag is part of the file name, so each row starts from an empty template and
        // sees no earlier row's inserts.
        Database db = freshTimetable(QStringLiteral("case-%1.mdb").arg(QTest::currentDataTag()));
        db.execute(QStringLiteral("insert into tn (id, tn) values ('001', ?)"), {stored});
        // Through the column's collation, its index and LIKE alike.
        QCOMPARE(db.query(QStringLiteral("select * from tn where tn = ?"), {sought}).rowCount(), equal ? 1 : 0);
        // Stored lowercase 'd' and 'p' are sought as 'D' and 'P' below, so these pn columns must
        // compare without case as well as tn.
        db.execute(QStringLiteral("insert into pn (cn, an, bn, tn) values ('c', 'd', 'p', ?)"), {stored});
        QCOMPARE(db.query(QStringLiteral("select * from pn where tn = ? and an = 'D' and bn = 'P'"), {sought})
                     .rowCount(),
                 equal ? 1 : 0);
        // The sought text gets a leading % so LIKE matches any stored name ending in it; for "Tom"
        // the pattern "%TOM" must match.
        QCOMPARE(db.query(QStringLiteral("select * from tn where tn like ?"), {QStringLiteral("%") + sought})
                     .rowCount(),
                 equal ? 1 : 0);
    }

    // Names holding U+FEFF (pasted from a spreadsheet) at their start,
    // inside them and at their end, beside names the collation must keep
    // apart from them or find equal to them: the name index stays in the
    // order it is searched in, and each name finds exactly the rows equal
    // to it as the program reads them.
    void indexedNamesHoldingU_FEFFAreFoundAndKeepTheIndexSound()
    {
        Database db = freshTimetable(QStringLiteral("feff.mdb"));
        // Confirms that the name index exists, so the inserts below are written through it and the
        // integrity check tests its order.
        QVERIFY(db.query(QStringLiteral("select 1 from sqlite_master where name = 'tn_name'")).rowCount() == 1);
        // Ten one-character parts, some outside the basic plane and so two UTF-16 units long, give
        // 100 two-part and 1000 three-part names, 1100 in all, each inserted with its position as
        // id.
        const QStringList parts{u"\uFEFF"_s, u"x"_s, u"X"_s, u"张"_s, u"\uE000"_s, u"\U00010400"_s,
                                u"\U00010428"_s, u"\U00020000"_s, u"Ｔ"_s, u"ｔ"_s};
        QStringList names;
        for (const QString& a : parts)
            for (const QString& b : parts) {
                names << a + b;
                for (const QString& c : parts)
                    names << a + b + c;
            }
        {
            // A single transaction commits all 1100 inserts together rather than committing each
            // insert on its own.
            Transaction tx(db);
            for (qsizetype i = 0; i < names.size(); ++i)
                db.execute(QStringLiteral("insert into tn (id, tn) values (?, ?)"),
                           {QString::number(i), names.at(i)});
            tx.commit();
        }
        // integrity_check reports "ok" only when every index entry matches its row and sits in
        // collation order, so a collation that orders names inconsistently shows up here.
        QCOMPARE(db.query(QStringLiteral("pragma integrity_check")).text(0, 0), QStringLiteral("ok"));
        // How many stored names equal each name as the program reads them
        // back (decoding drops a U+FEFF at a text's start), and each name
        // as it was written finds exactly those.
        const QueryResult stored = db.query(QStringLiteral("select tn from tn"));
        QCOMPARE(stored.rowCount(), names.size());
        QHash<QString, int> equalCount;
        for (int r = 0; r < stored.rowCount(); ++r)
            ++equalCount[noCaseKey(stored.text(r, 0))];
        for (const QString& name : std::as_const(names)) {
            const QString readBack = QString::fromUtf8(name.toUtf8());
            const QueryResult found = db.query(QStringLiteral("select count(*) from tn where tn = ?"), {name});
            // On failure the message is the name's UTF-8 bytes in hex, because the name may hold
            // characters that print as nothing.
            QVERIFY2(found.value(0, 0).toInt() == equalCount.value(noCaseKey(readBack)),
                     qPrintable(QString::fromLatin1(name.toUtf8().toHex())));
        }
    }

    void nonIdentifierNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << QStringLiteral("tn'");
        // A table or column name is spliced into SQL, not bound, so each of these forms must be
        // refused before any SQL runs.
        QTest::newRow("statement") << QStringLiteral("tn; drop table kn");
        QTest::newRow("blank") << QStringLiteral("t n");
        QTest::newRow("empty") << QString();
        QTest::newRow("leading digit") << QStringLiteral("1tn");
    }

    void nonIdentifierNamesAreRefused()
    {
        QFETCH(QString, name);
        Database db = freshTimetable(QStringLiteral("ident-%1.mdb").arg(QTest::currentDataTag()));
        // updateFirst takes the table, the columns to set, their values, then the columns and
        // values to match; the bad name is tried first as table, then as column.
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 db.updateFirst(name, {QStringLiteral("tn")}, {QStringLiteral("x")}, {}, {}));
        QVERIFY_THROWS_EXCEPTION(AppError, db.updateFirst(QStringLiteral("tn"), {name}, {QStringLiteral("x")}, {}, {}));
        // The template's 17 tables are all still there, so no refused name ran as part of a
        // statement.
        QCOMPARE(Database::tables(db).size(), 17);
    }

    void updateFirstChangesOnlyTheFirstMatchingRow()
    {
        Database db = freshTimetable(QStringLiteral("first.mdb"));
        for (const char* id : {"001", "002", "003"})
            db.execute(QStringLiteral("insert into cn (id, cn) values (?, 'same')"), {QString::fromLatin1(id)});
        // Three rows hold 'same' and the match value is 'SAME', so the match ignores case, yet
        // only row 001 is changed and row 002 keeps 'same'.
        QVERIFY(db.updateFirst(QStringLiteral("cn"), {QStringLiteral("cn")}, {QStringLiteral("new")},
                               {QStringLiteral("cn")}, {QStringLiteral("SAME")}));
        const QueryResult r = db.query(QStringLiteral("select id, cn from cn order by id"));
        QCOMPARE(r.text(0, 1), QStringLiteral("new"));
        QCOMPARE(r.text(1, 1), QStringLiteral("same"));
        // With no row matching, updateFirst returns false rather than throwing.
        QVERIFY(!db.updateFirst(QStringLiteral("cn"), {QStringLiteral("cn")}, {QStringLiteral("x")},
                                {QStringLiteral("cn")}, {QStringLiteral("none")}));
    }

    void transactionRollsBackUnlessCommitted()
    {
        Database db = freshTimetable(QStringLiteral("tx.mdb"));
        // The second insert fails, so commit is never reached; tx's destructor must roll back the
        // first insert while the exception is caught.
        try {
            Transaction tx(db);
            db.execute(QStringLiteral("insert into kn (id, kn) values ('001', '语文')"));
            db.execute(QStringLiteral("insert into nosuchtable values (1)"));
            tx.commit();
        } catch (const AppError&) {
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(db.query(QStringLiteral("select * from kn")).rowCount(), 0);
    }

    void nestedTransactionRollsBackOnlyItsOwnWork()
    {
        Database db = freshTimetable(QStringLiteral("nested.mdb"));
        {
            Transaction outer(db);
            db.execute(QStringLiteral("insert into kn (id, kn) values ('001', '语文')"));
            try {
                Transaction inner(db);
                // The inner guard adds one level of depth on the same connection rather than
                // starting a separate transaction.
                QCOMPARE(db.transactionDepth(), 2);
                db.execute(QStringLiteral("insert into kn (id, kn) values ('002', '数学')"));
                db.execute(QStringLiteral("insert into nosuchtable values (1)"));
                inner.commit();
            } catch (const AppError&) {
            }
            // The inner failure undoes only the '002' insert; the outer transaction stays open and
            // both '001' and the later '003' are committed by outer.
            QVERIFY(db.inTransaction());
            {
                Transaction kept(db);
                db.execute(QStringLiteral("insert into kn (id, kn) values ('003', '英语')"));
                kept.commit();
            }
            outer.commit();
        }
        QCOMPARE(db.transactionDepth(), 0);
        QVERIFY(!db.inTransaction());
        const QueryResult r = db.query(QStringLiteral("select id from kn order by id"));
        QCOMPARE(r.rowCount(), 2);
        QCOMPARE(r.text(0, 0), QStringLiteral("001"));
        QCOMPARE(r.text(1, 0), QStringLiteral("003"));
    }

    void outerRollbackUndoesCommittedInnerWork()
    {
        Database db = freshTimetable(QStringLiteral("outer.mdb"));
        {
            Transaction outer(db);
            // inner commits, but outer is destroyed without commit, and its rollback must also
            // undo the work inner committed.
            Transaction inner(db);
            db.execute(QStringLiteral("insert into kn (id, kn) values ('001', '语文')"));
            inner.commit();
        }
        QVERIFY(!db.inTransaction());
        QCOMPARE(db.query(QStringLiteral("select * from kn")).rowCount(), 0);
    }

    void failedCommitRollsBack()
    {
        // A deferred constraint is checked at COMMIT, which then fails and
        // leaves the transaction open: the guard must still undo it.
        QTemporaryDir own;
        const QString file = QDir(own.path()).filePath(QStringLiteral("deferred.db"));
        {
            Database maker;
            maker.create(file);
            maker.executeScript(QStringLiteral(
                "create table parent (id integer primary key);"
                "create table child (pid integer references parent(id) deferrable initially deferred);"));
        }
        Database db;
        db.open(file);
        // Foreign keys are enforced only when switched on for each connection, so without this the
        // commit would succeed and the test would prove nothing.
        db.execute(QStringLiteral("pragma foreign_keys = on"));
        bool commitFailed = false;
        try {
            Transaction tx(db);
            // No parent row has id 7, and the deferred check only fires at commit, so commit
            // throws SQLITE_CONSTRAINT.
            db.execute(QStringLiteral("insert into child (pid) values (7)"));
            tx.commit();
        } catch (const AppError& e) {
            commitFailed = true;
            QCOMPARE(e.number(), SQLITE_CONSTRAINT);
        }
        QVERIFY(commitFailed);
        QVERIFY(!db.inTransaction());
        QCOMPARE(db.transactionDepth(), 0);
        QCOMPARE(db.query(QStringLiteral("select * from child")).rowCount(), 0);
        // The handle is usable for the next transaction.
        Transaction next(db);
        // Adding parent 7 with nothing referring to it commits, showing the failed commit left no
        // transaction open.
        db.execute(QStringLiteral("insert into parent (id) values (7)"));
        next.commit();
        QCOMPARE(db.query(QStringLiteral("select * from parent")).rowCount(), 1);
    }

    void attachReadsAnotherTimetable()
    {
        Database other = freshTimetable(QStringLiteral("other.mdb"));
        other.execute(QStringLiteral("insert into kn (id, kn) values ('001', '物理')"));
        // other is closed before its file is copied, so the copy is made with no connection
        // holding the file open.
        other.close();
        Database db = freshTimetable(QStringLiteral("main.mdb"));
        // A path holding a quote is bound, not spliced.
        const QString odd = path(QStringLiteral("it's other.mdb"));
        QVERIFY(QFile::copy(path(QStringLiteral("other.mdb")), odd));
        db.attach(odd, QStringLiteral("src"));
        // Copies the attached file's kn rows into the main kn, then detaches before reading the
        // result back.
        db.execute(QStringLiteral("insert into kn select * from src.kn"));
        db.detach(QStringLiteral("src"));
        QCOMPARE(db.query(QStringLiteral("select kn from kn")).text(0, 0), QStringLiteral("物理"));
    }

    void keptStatementsStayUsableAfterFailuresAndSchemaChanges()
    {
        Database db = freshTimetable(QStringLiteral("kept.mdb"));
        // The unique column makes a second insert of the same value fail, which exercises the
        // error path of a kept statement.
        db.execute(QStringLiteral("create table t (a text unique)"));
        const QString insert = QStringLiteral("insert into t (a) values (?)");
        const QString select = QStringLiteral("select a from t order by a");
        db.execute(insert, {QStringLiteral("x")});
        QVERIFY_THROWS_EXCEPTION(AppError, db.execute(insert, {QStringLiteral("x")}));
        // The failed statement was reset and unbound: it runs again at once.
        db.execute(insert, {QStringLiteral("y")});
        QCOMPARE(db.query(select).rowCount(), 2);
        // The statement has one placeholder and no value is given, so execute must throw rather
        // than reuse the last bound value.
        QVERIFY_THROWS_EXCEPTION(AppError, db.execute(insert, {}));
        db.execute(QStringLiteral("drop table t"));
        db.execute(QStringLiteral("create table t (a text, b text)"));
        // The table was dropped and made again with other columns; the kept select must still run,
        // now finding no rows.
        QCOMPARE(db.query(select).rowCount(), 0);

        // A kept statement on an attached file does not hold it attached.
        Database other = freshTimetable(QStringLiteral("kept other.mdb"));
        other.close();
        db.attach(path(QStringLiteral("kept other.mdb")), QStringLiteral("src"));
        QCOMPARE(db.query(QStringLiteral("select count(*) from src.kn")).value(0, 0).toInt(), 0);
        db.detach(QStringLiteral("src"));
        // After detach, src no longer exists, so the query fails instead of reading through a
        // statement kept from before.
        QVERIFY_THROWS_EXCEPTION(AppError, db.query(QStringLiteral("select count(*) from src.kn")));

        // Closing lets the file go: it can be removed and made anew.
        db.close();
        QVERIFY(QFile::remove(path(QStringLiteral("kept.mdb"))));
        db = freshTimetable(QStringLiteral("kept.mdb"));
        // The new template has no table t, so the select kept from before close must be prepared
        // anew and fail.
        QVERIFY_THROWS_EXCEPTION(AppError, db.query(select));
    }

    // Kept statements must never keep the file's lock between calls: another
    // connection (a backup, another copy of the program) writes at once.
    void keptStatementsLeaveTheFileUnlocked()
    {
        Database db = freshTimetable(QStringLiteral("unlocked.mdb"));
        const QString file = path(QStringLiteral("unlocked.mdb"));
        db.execute(QStringLiteral("create table t (n integer)"));
        for (int n : {1, 2, 3})
            db.execute(QStringLiteral("insert into t (n) values (?)"), {n});
        Database other;
        other.open(file);
        // The second connection writes only when db holds no lock on the file, so each call checks
        // that first and then writes.
        const auto othersWrite = [&] {
            QVERIFY(!Database::isLockedElsewhere(file));
            other.execute(QStringLiteral("update t set n = n"));
        };

        const QString select = QStringLiteral("select n from t order by n");
        QCOMPARE(db.query(select).rowCount(), 3);
        othersWrite();
        // A step that fails after its first row.
        const QString failing =
            QStringLiteral("select case when n = ? then abs(-9223372036854775807 - 1) else n end from t order by n");
        QVERIFY_THROWS_EXCEPTION(AppError, db.query(failing, {2}));
        othersWrite();
        // With ? = 99 no row takes the failing branch, so all three rows come back through the
        // same kept statement.
        QCOMPARE(db.query(failing, {99}).rowCount(), 3);
        // select has no placeholder, so binding one value throws, and the lambda then checks that
        // this failure left no lock behind either.
        QVERIFY_THROWS_EXCEPTION(AppError, db.query(select, {1}));
        othersWrite();

        {
            // Inside a transaction the read holds the file, as it must,
            // until the transaction ends.
            Transaction tx(db);
            QCOMPARE(db.query(select).rowCount(), 3);
            // Inside the transaction the read lock stays held; it is released when tx is destroyed
            // without commit.
            QVERIFY(Database::isLockedElsewhere(file));
        }
        othersWrite();

        // A statement kept from a transaction that made its table and was
        // rolled back fails cleanly, and reads the table made anew.
        const QString selectU = QStringLiteral("select m from u");
        {
            Transaction tx(db);
            db.execute(QStringLiteral("create table u (m integer)"));
            db.execute(QStringLiteral("insert into u (m) values (1)"));
            QCOMPARE(db.query(selectU).rowCount(), 1);
        }
        // Table u existed only inside the rolled-back transaction, so the kept selectU must fail
        // cleanly instead of reading a stale schema.
        QVERIFY_THROWS_EXCEPTION(AppError, db.query(selectU));
        othersWrite();
        other.execute(QStringLiteral("create table u (m integer)"));
        other.execute(QStringLiteral("insert into u (m) values (7)"));
        // The other connection makes u anew holding 7, and db reads it through the same SQL text.
        QCOMPARE(db.query(selectU).value(0, 0).toInt(), 7);
        othersWrite();

        // Reopened, the handle prepares its statements anew.
        db.open(file);
        QCOMPARE(db.query(selectU).value(0, 0).toInt(), 7);
        othersWrite();
    }

    void attachRefusesWhatItCannotUse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("alias");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("missing file") << QStringLiteral("absent.mdb") << QStringLiteral("src") << false;
        QTest::newRow("alias not a name") << QStringLiteral("other2.mdb") << QStringLiteral("x; drop") << false;
        QTest::newRow("inside a transaction") << QStringLiteral("other2.mdb") << QStringLiteral("src") << true;
        // junk.mdb is 4096 bytes of 'x', which SQLite rejects as not a database.
        QTest::newRow("not a database") << QStringLiteral("junk.mdb") << QStringLiteral("src") << false;
    }

    void attachRefusesWhatItCannotUse()
    {
        QFETCH(QString, file);
        QFETCH(QString, alias);
        QFETCH(bool, inTransaction);
        // other2.mdb is made only by the first row that needs it; later rows reuse it.
        if (!QFileInfo::exists(path(QStringLiteral("other2.mdb"))))
            freshTimetable(QStringLiteral("other2.mdb"));
        QFile junk(path(QStringLiteral("junk.mdb")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write(QByteArray(4096, 'x'));
        junk.close();
        Database db = freshTimetable(QStringLiteral("main2-%1.mdb").arg(QTest::currentDataTag()));
        std::optional<Transaction> tx;
        // An empty optional keeps the other rows outside any transaction; SQLite refuses ATTACH
        // while a transaction is open.
        if (inTransaction)
            tx.emplace(db);
        QVERIFY_THROWS_EXCEPTION(AppError, db.attach(path(file), alias));
        // A failed attach must not leave behind a new empty file for the missing name.
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("absent.mdb"))));
        // Only the main database is listed, so no failed attach left an alias in place.
        QCOMPARE(db.query(QStringLiteral("pragma database_list")).rowCount(), 1);
    }

    void inPlaceholdersBindEachValue()
    {
        QCOMPARE(inPlaceholders(0), QStringLiteral("()"));
        QCOMPARE(inPlaceholders(3), QStringLiteral("(?, ?, ?)"));
        Database db = freshTimetable(QStringLiteral("inlist.mdb"));
        // Each value is bound to its own placeholder: only the first names a template day, and the
        // second, though it looks like SQL, matches nothing, so one row.
        QCOMPARE(db.query(QStringLiteral("select id from an where an in ") + inPlaceholders(2),
                          {QStringLiteral("星期一"), QStringLiteral("x') or ('1'='1")})
                     .rowCount(),
                 1);
        // "in ()" is accepted and matches no row, so an empty list gives an empty result rather
        // than an error.
        QCOMPARE(db.query(QStringLiteral("select id from an where an in ") + inPlaceholders(0)).rowCount(), 0);
    }

    void keyedFileReadsWithTheLibrarysCompatibilityMode()
    {
        // What a later library version does to read this installation's files.
        const QByteArray key = QByteArray(settings::systemDbPassword);
        sqlite3* raw = nullptr;
        // Bypasses Database and opens pk.mdb with the raw SQLite calls, read-only, so the file
        // cannot be changed.
        QCOMPARE(sqlite3_open_v2(path(QStringLiteral("pk.mdb")).toUtf8().constData(), &raw, SQLITE_OPEN_READONLY,
                                 nullptr),
                 SQLITE_OK);
        QCOMPARE(sqlite3_key(raw, key.constData(), int(key.size())), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, "pragma cipher_compatibility = 3", nullptr, nullptr, nullptr), SQLITE_OK);
        // rc is taken before close, so the handle is closed whichever way the read turned out.
        const int rc = sqlite3_exec(raw, "select count(*) from pw", nullptr, nullptr, nullptr);
        sqlite3_close(raw);
        QCOMPARE(rc, SQLITE_OK);
    }

    void keyedFileOpensWhateverTheLibraryDefaults()
    {
        // Other process-wide defaults stand for a library whose defaults
        // changed; the explicit settings still read the same file.
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        sqlite3_exec(raw, "pragma cipher_default_page_size = 4096", nullptr, nullptr, nullptr);
        sqlite3_exec(raw, "pragma cipher_default_kdf_iter = 256000", nullptr, nullptr, nullptr);
        // Puts the defaults back and closes the throwaway connection; restore is declared before
        // db, so it runs after db is destroyed.
        const auto restore = qScopeGuard([raw] {
            sqlite3_exec(raw, "pragma cipher_default_page_size = 1024", nullptr, nullptr, nullptr);
            sqlite3_exec(raw, "pragma cipher_default_kdf_iter = 64000", nullptr, nullptr, nullptr);
            sqlite3_close(raw);
        });
        Database db;
        db.open(path(QStringLiteral("pk.mdb")), QString::fromLatin1(settings::systemDbPassword));
        QCOMPARE(db.query(QStringLiteral("select * from pw")).rowCount(), 1);
        // The page size reads as 1024 despite the 4096 default set above, so open must set the
        // page size itself rather than take the default.
        QCOMPARE(db.query(QStringLiteral("pragma cipher_page_size")).text(0, 0), QStringLiteral("1024"));
    }

    void openingAMissingFileCreatesNothing()
    {
        const QString missing = path(QStringLiteral("missing.mdb"));
        Database db;
        // Both the plain and the keyed open must throw, leave the handle closed, and create
        // neither the file nor a journal beside it.
        QVERIFY_THROWS_EXCEPTION(AppError, db.open(missing));
        QVERIFY_THROWS_EXCEPTION(AppError, db.open(missing, QString::fromLatin1(settings::systemDbPassword)));
        QVERIFY(!db.isOpen());
        QVERIFY(!QFileInfo::exists(missing));
        QVERIFY(!QFileInfo::exists(missing + QStringLiteral("-journal")));
    }

    void systemDatabaseNeedsItsKey_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("opens");
        QTest::newRow("no key") << QString() << false;
        QTest::newRow("wrong key") << QStringLiteral("000000") << false;
        QTest::newRow("installation key") << QString::fromLatin1(settings::systemDbPassword) << true;
    }

    void systemDatabaseNeedsItsKey()
    {
        QFETCH(QString, key);
        QFETCH(bool, opens);
        Database db;
        bool opened = true;
        try {
            // A failed open throws AppError, which turns opened to false; the row says whether
            // that is expected.
            db.open(path(QStringLiteral("pk.mdb")), key);
        } catch (const AppError&) {
            opened = false;
        }
        QCOMPARE(opened, opens);
        if (opens) {
            // Only the installation key reads the schema: tables lists kb, nowtt and pw in this
            // order, and pw holds one row.
            QCOMPARE(Database::tables(db), (QStringList{QStringLiteral("kb"), QStringLiteral("nowtt"),
                                                        QStringLiteral("pw")}));
            QCOMPARE(db.query(QStringLiteral("select * from pw")).rowCount(), 1);
        }
        // The file's bytes show nothing of its tables.
        QFile raw(path(QStringLiteral("pk.mdb")));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        // Checked on every row: without encryption the schema text stored in the file would appear
        // in its raw bytes.
        QVERIFY(!raw.readAll().contains("CREATE TABLE"));
    }

    // A file the OS will not let the program write, through a handle opened
    // before or after, is told as read-only, not as a broken disk.
    void aFileThatCannotBeWrittenIsToldAsReadOnly_data()
    {
        QTest::addColumn<bool>("openedBefore");
        QTest::newRow("made read-only while open") << true;
        QTest::newRow("read-only when opened") << false;
    }
    void aFileThatCannotBeWrittenIsToldAsReadOnly()
    {
        QFETCH(bool, openedBefore);
        const QString file = path(QStringLiteral("readonly.mdb"));
        // Removing the file first gives each row a fresh template, since the previous row may have
        // left one behind.
        QFile::remove(file);
        writeTimetableTemplate(file);
        Database db;
        if (openedBefore)
            db.open(file);
        // setImmutable returning false means the flag cannot be set here, and the row is skipped
        // rather than failed.
        if (!setImmutable(file, true))
            QSKIP("this file system keeps no immutable flag");
        // Clearing the flag on exit lets the next row remove the file and lets QTemporaryDir
        // delete it.
        const auto unset = qScopeGuard([&] { setImmutable(file, false); });
        if (!openedBefore)
            db.open(file);
        // The file's bytes before any write attempt, compared at the end to show the failed writes
        // left it unchanged.
        const QByteArray before = [&] {
            QFile f(file);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        try {
            db.execute(QStringLiteral("update tn set tn = ? where id = ?"), {QStringLiteral("甲"), QStringLiteral("1")});
            db.execute(QStringLiteral("insert into tn (id, tn) values ('1', '乙')"));
            // Reached only if neither the update nor the insert threw.
            QFAIL("a write into an immutable file succeeded");
        } catch (const AppError& e) {
            QCOMPARE(errorKindText(e), QStringLiteral("文件只读或没有权限"));
        }
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void readOnlyKindFollowsTheOsNumber_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("systemErrno");
        QTest::addColumn<QString>("kind");
        // For I/O and open errors the OS error number picks the kind: EPERM, EACCES and EROFS all
        // give the same read-only text.
        QTest::newRow("write refused") << SQLITE_IOERR << EPERM << QStringLiteral("文件只读或没有权限");
        QTest::newRow("no permission") << SQLITE_IOERR << EACCES << QStringLiteral("文件只读或没有权限");
        QTest::newRow("read-only disk") << SQLITE_IOERR << EROFS << QStringLiteral("文件只读或没有权限");
        QTest::newRow("journal cannot be made") << SQLITE_CANTOPEN << EACCES << QStringLiteral("文件只读或没有权限");
        QTest::newRow("disk full") << SQLITE_IOERR << ENOSPC << QStringLiteral("磁盘已满");
        QTest::newRow("a broken disk") << SQLITE_IOERR << EIO << QStringLiteral("读写出错");
        // With no OS number, an I/O error falls back to the generic read-write kind.
        QTest::newRow("no errno") << SQLITE_IOERR << 0 << QStringLiteral("读写出错");
        // Busy keeps its own kind even with EACCES, so the OS number is used for I/O and open
        // errors only.
        QTest::newRow("busy keeps its kind") << SQLITE_BUSY << EACCES << QStringLiteral("文件正被其他程序使用");
    }
    void readOnlyKindFollowsTheOsNumber()
    {
        QFETCH(int, code);
        QFETCH(int, systemErrno);
        QFETCH(QString, kind);
        // Builds the AppError directly from code, message, source and OS number, so no file or
        // disk error is needed.
        QCOMPARE(errorKindText(AppError(code, QStringLiteral("x"), ErrorSource::Database, systemErrno)), kind);
    }

    void templateHoldsEveryTableInColumnOrder()
    {
        Database db = freshTimetable(QStringLiteral("template.mdb"));
        // Seventeen tables in alphabetical order; nonIdentifierNamesAreRefused relies on the same
        // count.
        QCOMPARE(Database::tables(db),
                 QStringList({"an", "area", "bn", "cn", "cp", "dn", "fn", "gkn", "gn", "jn", "jt", "kn", "pn", "pp",
                              "rm", "tn", "tn1"}));
        // pn and cp share this column order, so a query selecting * from either gets the columns
        // in the same positions.
        const QStringList lessonColumns{"cn", "ad", "an", "bd", "bn", "kn", "tn", "id",
                                        "jd", "rm", "jm", "lk", "wkn", "wk", "rmn", "zk"};
        QCOMPARE(db.query(QStringLiteral("select * from pn")).columns(), lessonColumns);
        QCOMPARE(db.query(QStringLiteral("select * from cp")).columns(), lessonColumns);
        QCOMPARE(db.query(QStringLiteral("select * from fn")).columns(),
                 QStringList({"cn", "kn", "tn", "id", "kd", "cd", "zk"}));
        QCOMPARE(db.query(QStringLiteral("select * from gkn")).columns(),
                 QStringList({"id", "cn", "an", "bn", "kn", "tn"}));
        QCOMPARE(db.query(QStringLiteral("select * from tn")).columns(), QStringList({"id", "tn", "jn", "gn"}));
        QCOMPARE(db.query(QStringLiteral("select * from bn")).columns(),
                 QStringList({"id", "bn", "g", "ap", "n1"}));

        const QueryResult days = db.query(QStringLiteral("select id, an from an order by id"));
        QCOMPARE(days.rowCount(), 7);
        QCOMPARE(days.text(0, 1), QStringLiteral("星期一"));
        QCOMPARE(days.text(4, 1), QStringLiteral("星期五"));
        QCOMPARE(days.text(6, 0), QStringLiteral("007"));
        // The seventh day exists with id 007 but holds an empty name.
        QCOMPARE(days.text(6, 1), QString(u""_qs));

        const QueryResult periods = db.query(QStringLiteral("select id, bn, g, ap, n1 from bn order by id"));
        QCOMPARE(periods.rowCount(), 12);
        int previousHalfDay = 0;
        for (int i = 0; i < periods.rowCount(); ++i) {
            // Rows with an empty name are skipped; among the others, g holds one of two fixed
            // values and n1 never decreases from one row to the next.
            if (periods.text(i, 1).isEmpty())
                continue;
            QVERIFY(periods.text(i, 2) == u"是" || periods.text(i, 2) == u"否");
            QVERIFY(periods.text(i, 4).toInt() >= previousHalfDay);
            previousHalfDay = periods.text(i, 4).toInt();
        }

        const QueryResult pages = db.query(QStringLiteral("select jb, w, h, fang, colname, rowname from pp order by rowid"));
        QCOMPARE(pages.rowCount(), 4);
        for (int i = 0; i < 4; ++i) {
            // The four rows, in rowid order, take jb from the letters b, j, d and f in turn.
            QCOMPARE(pages.text(i, 0), QString::fromLatin1("bjdf").mid(i, 1));
            // QCOMPARE on doubles compares within a small relative tolerance, so the stored width
            // need not match the product bit for bit.
            QCOMPARE(pages.value(i, 1).toDouble(), 297 * 56.7);
            QCOMPARE(pages.value(i, 3).toInt(), 2);
            QCOMPARE(pages.text(i, 4), QStringLiteral("''"));
        }
        // Numbers keep their fractions.
        db.execute(QStringLiteral("update pp set t1size = ? where jb = 'b'"), {10.5});
        QCOMPARE(db.query(QStringLiteral("select t1size from pp where jb = 'b'")).value(0, 0).toDouble(), 10.5);
    }

    void closedHandleLeavesOneSelfContainedFile()
    {
        Database db = freshTimetable(QStringLiteral("journal.mdb"));
        // In delete mode the rollback journal is removed after each commit, so after close only
        // the database file is left.
        QCOMPARE(db.query(QStringLiteral("pragma journal_mode")).text(0, 0), QStringLiteral("delete"));
        db.execute(QStringLiteral("insert into kn (id, kn) values ('001', '数学')"));
        db.close();
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("journal.mdb-journal"))));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("journal.mdb-wal"))));
    }
};

#include "testmain.h"
TEST_RUNNER(TestDatabase)
#include "tst_database.moc"
