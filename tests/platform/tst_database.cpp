#include "dbmaker.h"
#include "platform/database.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class TestDatabase : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }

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
        writeSystemDatabase(path(QStringLiteral("pk.mdb")));
    }

    void boundValueHoldingAQuoteIsStoredAndFound()
    {
        Database db = freshTimetable(QStringLiteral("quote.mdb"));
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
        QTest::newRow("ascii") << QStringLiteral("Tom") << QStringLiteral("TOM") << true;
        QTest::newRow("accented latin") << QStringLiteral("Émile") << QStringLiteral("émile") << true;
        QTest::newRow("full-width latin") << QStringLiteral("ＴＯＭ") << QStringLiteral("ｔｏｍ") << true;
        QTest::newRow("greek") << QStringLiteral("ΣΟΦΙΑ") << QStringLiteral("σοφια") << true;
        QTest::newRow("full width is not half width") << QStringLiteral("ＴＯＭ") << QStringLiteral("tom") << false;
        QTest::newRow("cjk differs") << QStringLiteral("张三") << QStringLiteral("张四") << false;
    }

    void textEqualityIgnoresCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, sought);
        QFETCH(bool, equal);
        Database db = freshTimetable(QStringLiteral("case-%1.mdb").arg(QTest::currentDataTag()));
        db.execute(QStringLiteral("insert into tn (id, tn) values ('001', ?)"), {stored});
        // Through the column's collation, its index and LIKE alike.
        QCOMPARE(db.query(QStringLiteral("select * from tn where tn = ?"), {sought}).rowCount(), equal ? 1 : 0);
        db.execute(QStringLiteral("insert into pn (cn, an, bn, tn) values ('c', 'd', 'p', ?)"), {stored});
        QCOMPARE(db.query(QStringLiteral("select * from pn where tn = ? and an = 'D' and bn = 'P'"), {sought})
                     .rowCount(),
                 equal ? 1 : 0);
        QCOMPARE(db.query(QStringLiteral("select * from tn where tn like ?"), {QStringLiteral("%") + sought})
                     .rowCount(),
                 equal ? 1 : 0);
    }

    void nonIdentifierNamesAreRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("quote") << QStringLiteral("tn'");
        QTest::newRow("statement") << QStringLiteral("tn; drop table kn");
        QTest::newRow("blank") << QStringLiteral("t n");
        QTest::newRow("empty") << QString();
        QTest::newRow("leading digit") << QStringLiteral("1tn");
    }

    void nonIdentifierNamesAreRefused()
    {
        QFETCH(QString, name);
        Database db = freshTimetable(QStringLiteral("ident-%1.mdb").arg(QTest::currentDataTag()));
        QVERIFY_THROWS_EXCEPTION(AppError,
                                 db.updateFirst(name, {QStringLiteral("tn")}, {QStringLiteral("x")}, {}, {}));
        QVERIFY_THROWS_EXCEPTION(AppError, db.updateFirst(QStringLiteral("tn"), {name}, {QStringLiteral("x")}, {}, {}));
        QCOMPARE(Database::tables(db).size(), 17);
    }

    void updateFirstChangesOnlyTheFirstMatchingRow()
    {
        Database db = freshTimetable(QStringLiteral("first.mdb"));
        for (const char* id : {"001", "002", "003"})
            db.execute(QStringLiteral("insert into cn (id, cn) values (?, 'same')"), {QString::fromLatin1(id)});
        QVERIFY(db.updateFirst(QStringLiteral("cn"), {QStringLiteral("cn")}, {QStringLiteral("new")},
                               {QStringLiteral("cn")}, {QStringLiteral("SAME")}));
        const QueryResult r = db.query(QStringLiteral("select id, cn from cn order by id"));
        QCOMPARE(r.text(0, 1), QStringLiteral("new"));
        QCOMPARE(r.text(1, 1), QStringLiteral("same"));
        QVERIFY(!db.updateFirst(QStringLiteral("cn"), {QStringLiteral("cn")}, {QStringLiteral("x")},
                                {QStringLiteral("cn")}, {QStringLiteral("none")}));
    }

    void transactionRollsBackUnlessCommitted()
    {
        Database db = freshTimetable(QStringLiteral("tx.mdb"));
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

    void openingAMissingFileCreatesNothing()
    {
        const QString missing = path(QStringLiteral("missing.mdb"));
        Database db;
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
            db.open(path(QStringLiteral("pk.mdb")), key);
        } catch (const AppError&) {
            opened = false;
        }
        QCOMPARE(opened, opens);
        if (opens) {
            QCOMPARE(Database::tables(db), (QStringList{QStringLiteral("kb"), QStringLiteral("nowtt"),
                                                        QStringLiteral("pw")}));
            QCOMPARE(db.query(QStringLiteral("select * from pw")).rowCount(), 1);
        }
        // The file's bytes show nothing of its tables.
        QFile raw(path(QStringLiteral("pk.mdb")));
        QVERIFY(raw.open(QIODevice::ReadOnly));
        QVERIFY(!raw.readAll().contains("CREATE TABLE"));
    }

    void templateHoldsEveryTableInColumnOrder()
    {
        Database db = freshTimetable(QStringLiteral("template.mdb"));
        QCOMPARE(Database::tables(db),
                 QStringList({"an", "area", "bn", "cn", "cp", "dn", "fn", "gkn", "gn", "jn", "jt", "kn", "pn", "pp",
                              "rm", "tn", "tn1"}));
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
        QCOMPARE(days.text(6, 1), QString(u""_qs));

        const QueryResult periods = db.query(QStringLiteral("select id, bn, g, ap, n1 from bn order by id"));
        QCOMPARE(periods.rowCount(), 12);
        int previousHalfDay = 0;
        for (int i = 0; i < periods.rowCount(); ++i) {
            if (periods.text(i, 1).isEmpty())
                continue;
            QVERIFY(periods.text(i, 2) == u"是" || periods.text(i, 2) == u"否");
            QVERIFY(periods.text(i, 4).toInt() >= previousHalfDay);
            previousHalfDay = periods.text(i, 4).toInt();
        }

        const QueryResult pages = db.query(QStringLiteral("select jb, w, h, fang, colname, rowname from pp order by rowid"));
        QCOMPARE(pages.rowCount(), 4);
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages.text(i, 0), QString::fromLatin1("bjdf").mid(i, 1));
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
