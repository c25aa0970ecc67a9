/*
 * Runs the table statement helpers against the database of a TimetableFixture built in each test,
 * then reads the stored rows back through f.rows as columns joined by '|'. The tests cover
 * three-digit id formatting, next-id lookup, inserts that write every value as text, keyed edits
 * that keep a value's type, and additions to a field. They also cover renames and deletes that
 * match values ignoring letter case, and values and table or column names that contain quotes or
 * SQL text. Some tests also read sharedRecordset1, which the helpers fill with the table they
 * read. They also read failureFlag, which nextTableId sets to -1 when no three-digit id is left.
 */
#include "scripteddialogs.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "common/tablestatements.h"

namespace {
// A name holding a single quote, used with inserts, edits, renames and deletes to check that it is
// stored and matched exactly as written.
const QString quoted = QStringLiteral("O'Brien");
// Text shaped like SQL statements; the quoted-value test expects it to be stored, matched and
// deleted as an ordinary string, with the other tn row left as it was.
const QString hostile = QStringLiteral("x'); delete from tn; --");

void addTeacher(TimetableFixture& f, const QString& id, const QString& name, const QString& group = QString())
{
    // gn is written as the literal '' so it starts as empty text; the addToFieldWhere step in the
    // quoted-value test raises it from there to 5.
    f.exec(QStringLiteral("insert into tn (id, tn, jn, gn) values (?, ?, ?, '')"), {id, name, group});
}
} // namespace

class TestTableStatements : public QObject {
    Q_OBJECT
private slots:
    // Ids run from 1 to 999 and are padded with zeros to three digits; any number outside that
    // range, such as 0, -5 or 1000, gives an empty string rather than a clipped or four-digit id.
    void formatId3_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("text");
        QTest::newRow("smallest") << 1 << QStringLiteral("001");
        QTest::newRow("last one digit") << 9 << QStringLiteral("009");
        QTest::newRow("first two digits") << 10 << QStringLiteral("010");
        QTest::newRow("last two digits") << 99 << QStringLiteral("099");
        QTest::newRow("first three digits") << 100 << QStringLiteral("100");
        QTest::newRow("largest") << 999 << QStringLiteral("999");
        QTest::newRow("zero") << 0 << QString();
        QTest::newRow("negative") << -5 << QString();
        QTest::newRow("past the end") << 1000 << QString();
    }

    void formatId3()
    {
        QFETCH(int, number);
        QFETCH(QString, text);
        QCOMPARE(::formatId3(number), text);
    }

    // The next id is the largest three-digit id plus one. With 999 present it is 1000 and
    // failureFlag becomes -1, while a largest id of 998 gives 999 with flag 0. Ids that are not
    // exactly three ASCII digits are ignored, so in the mixed row only "005" counts and 6 results,
    // and when no id counts the answer is 1, as for an empty table.
    void nextTableId_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<int>("next");
        QTest::addColumn<int>("flag");
        QTest::newRow("empty table") << QStringList() << 1 << 0;
        QTest::newRow("largest 998") << QStringList{"001", "998", "010"} << 999 << 0;
        QTest::newRow("largest 999") << QStringList{"999", "005"} << 1000 << -1;
        QTest::newRow("ids that are not three digits are passed over")
            << QStringList{"005", "1000", "99", "abc", QStringLiteral("０１２"), "", " 07", "7 "} << 6 << 0;
        QTest::newRow("only ids that are not three digits") << QStringList{"1000", "12"} << 1 << 0;
    }

    void nextTableId()
    {
        QFETCH(QStringList, ids);
        QFETCH(int, next);
        QFETCH(int, flag);
        TimetableFixture f;
        for (const QString& id : ids)
            f.exec(QStringLiteral("insert into jn (id, jn) values (?, 'g')"), {id});
        // Set to -1 first, so a row expecting 0 shows that nextTableId reset the flag itself.
        failureFlag = -1;
        QCOMPARE(::nextTableId(QStringLiteral("jn")), next);
        QCOMPARE(int(failureFlag), flag);
        // The slot holds every row of the table.
        QCOMPARE(sharedRecordset1.rowCount(), ids.size());
    }

    // A count of 0, below 0, or 8 inserts no row. Otherwise the first count values fill tn's
    // columns in order and any columns left over stay empty, so count 2 gives "001|张三||". The
    // three values past tn's four columns are never written.
    void insertRowValues_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("count 0 writes nothing") << 0 << QStringList();
        QTest::newRow("negative count writes nothing") << -1 << QStringList();
        QTest::newRow("count 8 writes nothing") << 8 << QStringList();
        QTest::newRow("count 2 takes the first two values") << 2 << QStringList{QStringLiteral("001|张三||")};
        QTest::newRow("count 4 fills the row") << 4 << QStringList{QStringLiteral("001|张三|语文组|初一")};
    }

    void insertRowValues()
    {
        QFETCH(int, count);
        QFETCH(QStringList, rows);
        TimetableFixture f;
        ScriptedDialogs dialogs;
        ::insertRowValues(QStringLiteral("tn"), count, QStringLiteral("001"), QStringLiteral("张三"),
                          QStringLiteral("语文组"), QStringLiteral("初一"), QStringLiteral("x"), QStringLiteral("y"),
                          QStringLiteral("z"));
        QCOMPARE(f.rows("select * from tn"), rows);
        // Neither a write nor a refused count shows any dialog.
        QVERIFY(dialogs.shown().isEmpty());
    }

    // Every value is written as text: the int 3 and the double 2.5 come back with typeof text. A
    // null QString becomes empty text rather than NULL, since typeof(rm) is text for row 002.
    void insertRowValuesWritesEveryValueAsText()
    {
        TimetableFixture f;
        ::insertRowValues(QStringLiteral("rm"), 3, QStringLiteral("001"), quoted, 3);
        ::insertRowValues(QStringLiteral("rm"), 3, QStringLiteral("002"), QString(), 2.5);
        QCOMPARE(f.rows("select id, rm, bs, typeof(bs), typeof(rm) from rm order by rowid"),
                 (QStringList{"001|O'Brien|3|text|text", "002||2.5|text|text"}));
        // Seven values fill an assignment row.
        ::insertRowValues(QStringLiteral("fn"), 7, QStringLiteral("初一1班"), QStringLiteral("语文"), QStringLiteral("无教师"),
                          QStringLiteral("000"), QStringLiteral("001"), QStringLiteral("002"), QString());
        QCOMPARE(f.rows("select * from fn"), QStringList{QStringLiteral("初一1班|语文|无教师|000|001|002|")});
    }

    // insertRows applies the insertRowValues count rule to each row in turn. A row with fewer
    // values than count leaves the rest of its columns empty, as row 003 shows. Values beyond
    // count, such as the fifth value "x" of row 001, are dropped.
    void insertRowsWritesEachRowLikeInsertRowValues_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("count 0 writes nothing") << 0 << QStringList();
        QTest::newRow("count 8 writes nothing") << 8 << QStringList();
        QTest::newRow("count 2 takes the first two values of each row")
            << 2 << QStringList{"001|张三||", "002|O'Brien||", "003|||"};
        QTest::newRow("count 4: a short row leaves the rest empty")
            << 4 << QStringList{"001|张三|语文组|初一", "002|O'Brien|3|", "003|||"};
    }

    void insertRowsWritesEachRowLikeInsertRowValues()
    {
        QFETCH(int, count);
        QFETCH(QStringList, rows);
        TimetableFixture f;
        ::insertRows(QStringLiteral("tn"), count,
                     {{QStringLiteral("001"), QStringLiteral("张三"), QStringLiteral("语文组"), QStringLiteral("初一"),
                       QStringLiteral("x")},
                      {QStringLiteral("002"), quoted, 3},
                      {QStringLiteral("003")}});
        QCOMPARE(f.rows("select * from tn order by rowid"), rows);
        // A number is stored as its digits, as text.
        if (count == 4)
            QCOMPARE(f.rows("select typeof(jn) from tn where id = '002'"), QStringList{QStringLiteral("text")});
        // No rows write nothing.
        ::insertRows(QStringLiteral("tn"), 2, {});
        // The empty list adds nothing, so the row count still equals the rows written by the first
        // call.
        QCOMPARE(f.rows("select count(*) from tn"), QStringList{QString::number(rows.size())});
    }

    // A value holding a single quote, or text shaped like SQL, is inserted,
    // found, carried and deleted like any other.
    void quotedValuesGoThroughEveryStatement()
    {
        TimetableFixture f;
        addTeacher(f, "001", "keep");
        // Each pass inserts row 002, sets its jn by matching tn, renames tn, and adds 5 to gn (''
        // becomes 5). It then deletes the row by jn, which still holds the old name after the
        // rename. That delete leaves only row 001, so the next pass can reuse id 002.
        for (const QString& name : {quoted, hostile}) {
            ::insertRowValues(QStringLiteral("tn"), 4, QStringLiteral("002"), name, QString(), QString());
            ::setFieldByKey(QStringLiteral("tn"), QStringLiteral("tn"), name, QStringLiteral("jn"), name);
            QCOMPARE(f.rows("select tn, jn from tn where id = '002'"), QStringList{name + "|" + name});
            ::renameValue(QStringLiteral("tn"), QStringLiteral("tn"), name, name + "2");
            ::addToFieldWhere(QStringLiteral("tn"), QStringLiteral("tn"), name + "2", QStringLiteral("gn"), 5);
            QCOMPARE(f.rows("select tn, gn from tn where id = '002'"), QStringList{name + "2|5"});
            ::deleteRowsWhereField(QStringLiteral("tn"), QStringLiteral("jn"), name);
            QCOMPARE(f.rows("select id, tn from tn"), QStringList{"001|keep"});
        }
    }

    void tableAndColumnNamesMustBePlainIdentifiers()
    {
        TimetableFixture f;
        addTeacher(f, "001", "keep");
        // A table or column name that is not a plain identifier throws DbError. The check on tn
        // afterwards shows that none of the SQL embedded in these names ran.
        QVERIFY_THROWS_EXCEPTION(DbError, ::deleteAllRows(QStringLiteral("kn; delete from tn")));
        QVERIFY_THROWS_EXCEPTION(DbError, ::deleteRowsWhereField(QStringLiteral("tn"), QStringLiteral("1=1 or tn"),
                                                                 QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(DbError, ::nextTableId(QStringLiteral("tn order by 1; --")));
        QCOMPARE(f.rows("select tn from tn"), QStringList{"keep"});
    }

    void setFieldByKeyWithoutAMatchingRowChangesNothing()
    {
        TimetableFixture f;
        addTeacher(f, "001", "张三", "语文组");
        // pp is read beforehand so that the call with key z, which no jb holds, can be shown to
        // leave every pp row exactly as it was.
        const QStringList pp = f.rows("select * from pp order by rowid");
        ::setFieldByKey(QStringLiteral("tn"), QStringLiteral("tn"), QStringLiteral("李四"), QStringLiteral("jn"),
                        QStringLiteral("数学组"));
        ::setFieldByKey(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("z"), QStringLiteral("w"), 1);
        QCOMPARE(f.rows("select * from tn"), QStringList{QStringLiteral("001|张三|语文组|")});
        QCOMPARE(f.rows("select * from pp order by rowid"), pp);
    }

    // Unlike insertRowValues, setFieldByKey stores each value with its own type: 9999.5 stays
    // real, 1 stays integer, and text containing quotes is stored unchanged. The other pp rows, b,
    // j and d, keep the values the fixture gave them.
    void setFieldByKeyKeepsTheValuesType()
    {
        TimetableFixture f;
        ::setFieldByKey(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("f"), QStringLiteral("w"), 9999.5);
        ::setFieldByKey(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("f"), QStringLiteral("fang"), 1);
        ::setFieldByKey(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("f"), QStringLiteral("colname"),
                        QStringLiteral("'语文','O''Brien'"));
        QCOMPARE(f.rows("select jb, w, typeof(w), fang, typeof(fang), colname from pp order by rowid"),
                 (QStringList{"b|16839.9|real|2|integer|''", "j|16839.9|real|2|integer|''",
                              "d|16839.9|real|2|integer|''",
                              QStringLiteral("f|9999.5|real|1|integer|'语文','O''Brien'")}));
        // The slot shows the table with the edited row.
        QCOMPARE(sharedRecordset1.rowCount(), 4);
        // Row 3 of the slot is the fourth pp row, f, the one edited.
        QCOMPARE(sharedRecordset1.text(3, QStringLiteral("colname")), QStringLiteral("'语文','O''Brien'"));
    }

    void setFieldByKeyEditsOnlyTheFirstMatchIgnoringCase()
    {
        TimetableFixture f;
        addTeacher(f, "001", QStringLiteral("émile"));
        addTeacher(f, "002", QStringLiteral("Émile"));
        ::setFieldByKey(QStringLiteral("tn"), QStringLiteral("tn"), QStringLiteral("ÉMILE"), QStringLiteral("jn"),
                        QStringLiteral("法语组"));
        // ÉMILE matches both émile and Émile, because case is ignored beyond ASCII, but only the
        // first match in rowid order, 001, is changed.
        QCOMPARE(f.rows("select id, jn from tn order by rowid"), (QStringList{QStringLiteral("001|法语组"), "002|"}));
    }

    void addToFieldWhereChangesOnlyTheMatchingRows()
    {
        TimetableFixture f;
        ::addToFieldWhere(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("b"), QStringLiteral("c1w"), -15);
        ::addToFieldWhere(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("J"), QStringLiteral("t1left"), 100);
        ::addToFieldWhere(QStringLiteral("pp"), QStringLiteral("jb"), QStringLiteral("q"), QStringLiteral("c1w"), 100);
        // b's c1w drops from 1200 to 1185. Key J matches row j, so its t1left rises from 5000 to
        // 5100. Key q matches no row and changes nothing.
        QCOMPARE(f.rows("select jb, c1w, t1left from pp order by rowid"),
                 (QStringList{"b|1185|5000", "j|1200|5100", "d|1200|5000", "f|1200|5000"}));
    }

    // Letter case is folded but width is not: tom renames Tom and TOM but not the full-width ｔｏｍ,
    // while ＴＯＭ renames only ｔｏｍ. The old value is not trimmed, so "Tom " matches nothing.
    void renameValue_data()
    {
        QTest::addColumn<QString>("oldValue");
        QTest::addColumn<QString>("newValue");
        QTest::addColumn<QStringList>("rows");
        const QStringList names{"Tom", "TOM", QStringLiteral("ｔｏｍ"), "Ann"};
        QTest::newRow("letter case ignored") << "tom" << "Tim" << QStringList{"Tim", "Tim", QStringLiteral("ｔｏｍ"), "Ann"};
        QTest::newRow("full-width case ignored")
            << QStringLiteral("ＴＯＭ") << "Tim" << QStringList{"Tom", "TOM", "Tim", "Ann"};
        QTest::newRow("old value held by no row") << "Bob" << "Tim" << names;
        QTest::newRow("no blanks trimmed") << "Tom " << "Tim" << names;
        QTest::newRow("same old and new") << "Ann" << "Ann" << names;
    }

    void renameValue()
    {
        QFETCH(QString, oldValue);
        QFETCH(QString, newValue);
        QFETCH(QStringList, rows);
        TimetableFixture f;
        int id = 1;
        // Gives the rows ids 001 to 004 in rowid order.
        for (const QString& n : {QStringLiteral("Tom"), QStringLiteral("TOM"), QStringLiteral("ｔｏｍ"), QStringLiteral("Ann")})
            addTeacher(f, ::formatId3(id++), n);
        ::renameValue(QStringLiteral("tn"), QStringLiteral("tn"), oldValue, newValue);
        QCOMPARE(f.rows("select tn from tn order by rowid"), rows);
    }

    void deletesMatchEveryPairIgnoringCase()
    {
        TimetableFixture f;
        const QString insert = QStringLiteral("insert into gkn (id, cn, an, bn, kn, tn) values ('001', ?, ?, ?, ?, ?)");
        f.exec(insert, {QStringLiteral("初一Ａ班"), QStringLiteral("星期一"), QStringLiteral("第一节"), QStringLiteral("语文"), "t1"});
        f.exec(insert, {QStringLiteral("初一Ａ班"), QStringLiteral("星期一"), QStringLiteral("第一节"), QStringLiteral("数学"), "t2"});
        f.exec(insert, {QStringLiteral("初一Ａ班"), QStringLiteral("星期一"), QStringLiteral("第二节"), QStringLiteral("语文"), "t3"});
        f.exec(insert, {QStringLiteral("初一Ａ班"), QStringLiteral("星期二"), QStringLiteral("第一节"), QStringLiteral("语文"), "t4"});
        f.exec(insert, {QStringLiteral("初二Ｂ班"), QStringLiteral("星期一"), QStringLiteral("第一节"), QStringLiteral("语文"), "t5"});
        // The class name uses a lower-case full-width ａ where the rows hold Ａ, so every delete
        // below matches only by ignoring case.
        const QString cls = QStringLiteral("初一ａ班");
        auto left = [&] { return f.rows("select tn from gkn order by rowid"); };

        ::deleteRowsWhereTwoFields("gkn", "cn", cls, "kn", QStringLiteral("英语"));
        // No row holds 英语, so nothing is removed.
        QCOMPARE(left(), (QStringList{"t1", "t2", "t3", "t4", "t5"}));
        ::deleteRowsWhereFourFields("gkn", "cn", cls, "an", QStringLiteral("星期一"), "bn", QStringLiteral("第一节"), "kn",
                                    QStringLiteral("数学"));
        // Only t2 matches all four fields.
        QCOMPARE(left(), (QStringList{"t1", "t3", "t4", "t5"}));
        ::deleteRowsWhereThreeFields("gkn", "cn", cls, "an", QStringLiteral("星期一"), "kn", QStringLiteral("语文"));
        // t1 and t3 match the class, 星期一 and 语文; t4 is on 星期二 and stays.
        QCOMPARE(left(), (QStringList{"t4", "t5"}));
        ::deleteRowsWhereTwoFields("gkn", "cn", cls, "kn", QStringLiteral("语文"));
        QCOMPARE(left(), QStringList{"t5"});
        ::deleteRowsWhereField("gkn", "cn", QStringLiteral("初二Ｂ"));
        // A field must match the whole value, so 初二Ｂ does not remove the 初二Ｂ班 row.
        QCOMPARE(left(), QStringList{"t5"});
        ::deleteAllRows("gkn");
        QVERIFY(left().isEmpty());
        ::deleteAllRows("gkn");
        // Deleting from an already empty table raises nothing.
        QVERIFY(left().isEmpty());
    }
};

TEST_RUNNER(TestTableStatements)
#include "tst_tablestatements.moc"
