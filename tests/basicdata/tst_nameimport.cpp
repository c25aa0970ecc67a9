/*
 * Tests the clipboard name import apart from the window. firstColumnCells splits a pasted block
 * into trimmed first-column cells. importNames adds the new names to one BasicList table and
 * returns a NameImportResult with imported, added and message. The cases check line ends, the
 * 999-row cap, filling each list's columns, staging through dn, and refusals for duplicates,
 * over-long names and 无教师 as a teacher. They also check case-insensitive matching, and that a
 * refusal or failed insert leaves dn, the list and the transaction state as they were.
 */
#include "testmain.h"
#include "timetablefixture.h"

#include "basicdata/nameimport.h"
#include "common/sharedstate.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {
using F = TimetableFixture;

// Builds a name of an exact character count, for example 名 repeated 21 times for the length limit.
QString repeated(const QString& text, int times)
{
    QStringList parts;
    for (int i = 0; i < times; ++i)
        parts << text;
    return parts.join(QString());
}
} // namespace

class TestNameImport : public QObject {
    Q_OBJECT
private slots:
    // CR LF, LF, CR and mixed line ends all end a row, and a tab ends the first cell. ASCII and
    // U+3000 blanks are trimmed at both ends but kept inside a name. A blank row stays as an empty
    // cell, and a blanks-only last row also gives one. A trailing line end adds no row, and an
    // empty block gives no cells.
    void firstColumnCellsEndRowsAtEveryLineEnd_data()
    {
        QTest::addColumn<QString>("block");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("CR LF") << u"张三\r\n李四\r\n王五\r\n"_s << QStringList{u"张三"_s, u"李四"_s, u"王五"_s};
        QTest::newRow("LF") << u"张三\n李四\n王五\n"_s << QStringList{u"张三"_s, u"李四"_s, u"王五"_s};
        QTest::newRow("CR") << u"张三\r李四\r王五"_s << QStringList{u"张三"_s, u"李四"_s, u"王五"_s};
        QTest::newRow("mixed") << u"张三\r\n李四\n王五\r赵六"_s
                               << QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s};
        // A one-character name keeps its character on every row.
        QTest::newRow("single characters") << u"甲\n乙\r\n丙"_s << QStringList{u"甲"_s, u"乙"_s, u"丙"_s};
        QTest::newRow("first column only") << u"张三\t语文\t1\r\n李四\t数学\r\n"_s
                                           << QStringList{u"张三"_s, u"李四"_s};
        QTest::newRow("blanks trimmed, inner blank kept") << u"  张 三  \n\t李四\n"_s
                                                          << QStringList{u"张 三"_s, u""_s};
        QTest::newRow("blank rows kept in place") << u"\r\n张三\r\n\r\n李四"_s
                                                  << QStringList{u""_s, u"张三"_s, u""_s, u"李四"_s};
        QTest::newRow("full-width blanks trimmed, inner one kept")
            << u"\u3000张三\n赵\u3000六\u3000\r\n \u3000李四 \u3000\t语文\n\u3000\u3000"_s
            << QStringList{u"张三"_s, u"赵\u3000六"_s, u"李四"_s, u""_s};
        QTest::newRow("empty") << QString() << QStringList{};
    }

    void firstColumnCellsEndRowsAtEveryLineEnd()
    {
        QFETCH(QString, block);
        QFETCH(QStringList, cells);
        QCOMPARE(firstColumnCells(block), cells);
    }

    // Of 1005 rows only 999 cells come back, ending at 名999. The rest are dropped silently.
    void onlyTheFirst999RowsAreRead()
    {
        QStringList rows;
        for (int i = 1; i <= 1005; ++i)
            rows << u"名%1"_s.arg(i);
        const QStringList cells = firstColumnCells(rows.join(u"\r\n"_s));
        QCOMPARE(cells.size(), 999);
        QCOMPARE(cells.last(), u"名999"_s);
    }

    // Each list gets ids from 001 in three digits and the names in block order, with every other
    // column empty.
    void newRowsFillEveryColumnOfTheirList_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("teachers") << int(BasicList::Teachers) << u"select * from tn order by id"_s
                                  << QStringList{u"001|甲||"_s, u"002|乙||"_s};
        QTest::newRow("subjects") << int(BasicList::Subjects) << u"select * from kn order by id"_s
                                  << QStringList{u"001|甲|"_s, u"002|乙|"_s};
        QTest::newRow("classes") << int(BasicList::Classes) << u"select * from cn order by id"_s
                                 << QStringList{u"001|甲"_s, u"002|乙"_s};
        QTest::newRow("grades") << int(BasicList::Grades) << u"select * from gn order by id"_s
                                << QStringList{u"001|甲"_s, u"002|乙"_s};
        QTest::newRow("groups") << int(BasicList::Groups) << u"select * from jn order by id"_s
                                << QStringList{u"001|甲"_s, u"002|乙"_s};
        QTest::newRow("places") << int(BasicList::Places) << u"select * from rm order by id"_s
                                << QStringList{u"001|甲|"_s, u"002|乙|"_s};
        QTest::newRow("activities") << int(BasicList::Activities) << u"select * from jt order by id"_s
                                    << QStringList{u"001|甲"_s, u"002|乙"_s};
    }

    void newRowsFillEveryColumnOfTheirList()
    {
        QFETCH(int, list);
        QFETCH(QString, query);
        QFETCH(QStringList, rows);
        F fixture;
        const NameImportResult result = importNames(BasicList(list), u"甲\n乙\n"_s);
        QVERIFY(result.imported);
        QCOMPARE(result.added, 2);
        QCOMPARE(F::rows(query), rows);
        // failureFlag stays 0 after a successful import.
        QCOMPARE(failureFlag, 0);
    }

    // dn's old rows are replaced by the block's names in block order, with the blank row dropped.
    // Ids 001 to 003 follow the same order.
    void namesAreStagedInDnInTheBlocksOrder()
    {
        F fixture;
        F::exec(u"insert into dn (tn) values ('01'), ('02')"_s);
        QVERIFY(importNames(BasicList::Classes, u"三班\r\n\r\n一班\r\n二班"_s).imported);
        QCOMPARE(F::rows(u"select tn from dn order by rowid"_s), (QStringList{u"三班"_s, u"一班"_s, u"二班"_s}));
        QCOMPARE(F::rows(u"select id, cn from cn order by id"_s),
                 (QStringList{u"001|三班"_s, u"002|一班"_s, u"003|二班"_s}));
    }

    // A duplicate inside the block refuses the whole import. The message names the duplicate and
    // failureFlag becomes -1. dn keeps its two old rows, kn keeps only its subject, and no
    // transaction is left open.
    void aRefusedImportLeavesDnAndTheListAsTheyWere()
    {
        F fixture;
        F::exec(u"insert into dn (tn) values ('01'), ('02')"_s);
        F::exec(u"insert into kn (id, kn, spare) values ('001', '语文', '')"_s);
        const NameImportResult result = importNames(BasicList::Subjects, u"数学\n英语\n数学\n"_s);
        QVERIFY(!result.imported);
        QCOMPARE(result.message, u"数学名称有相同的!"_s);
        QCOMPARE(failureFlag, -1);
        QCOMPARE(F::rows(u"select tn from dn order by rowid"_s), (QStringList{u"01"_s, u"02"_s}));
        QCOMPARE(F::rows(u"select id, kn from kn"_s), QStringList{u"001|语文"_s});
        QVERIFY(!timetableDb.inTransaction());
    }

    // The third insert aborts, so importNames throws AppError. Neither jn nor dn keeps a row and
    // no transaction remains open, so the first two inserts do not persist.
    void aFailedInsertLeavesTheListAsItWas()
    {
        F fixture;
        // The third insert into the list fails.
        F::exec(u"create trigger refuse before insert on jn when new.id = '003'"
                " begin select raise(abort, 'disk full'); end"_s);
        QVERIFY_THROWS_EXCEPTION(AppError, importNames(BasicList::Groups, u"语文组\n数学组\n英语组\n"_s));
        QVERIFY(F::rows(u"select * from jn"_s).isEmpty());
        QVERIFY(F::rows(u"select * from dn"_s).isEmpty());
        QVERIFY(!timetableDb.inTransaction());
    }

    // 'émile' matches the stored 'Émile', so only Tom is added, as 002. Full-width ＡＮＮ and ａｎｎ
    // also compare equal, so that block holds one name twice and is refused, leaving two teachers.
    void namesAreComparedWithLetterCaseIgnored()
    {
        F fixture;
        F::exec(u"insert into tn (id, tn, jn, gn) values ('001', 'Émile', '', '')"_s);
        // A known name in other letter case is skipped.
        NameImportResult result = importNames(BasicList::Teachers, u"émile\nTom\n"_s);
        QVERIFY(result.imported);
        QCOMPARE(result.added, 1);
        QCOMPARE(F::rows(u"select id, tn from tn order by id"_s), (QStringList{u"001|Émile"_s, u"002|Tom"_s}));
        // Two spellings in one block are one name twice.
        result = importNames(BasicList::Teachers, u"ＡＮＮ\nａｎｎ\n"_s);
        QVERIFY(!result.imported);
        QVERIFY(result.message.endsWith(u"名称有相同的!"_s));
        QCOMPARE(F::rows(u"select count(*) from tn"_s), QStringList{u"2"_s});
    }

    // 无教师 is refused only as a teacher name; the same block imports into activities. On refusal tn
    // stays empty, so the valid name is not added either.
    void aTeacherIsNeverNamedNoTeacher_data()
    {
        QTest::addColumn<int>("list");
        QTest::addColumn<bool>("imported");
        QTest::newRow("teachers") << int(BasicList::Teachers) << false;
        QTest::newRow("activities") << int(BasicList::Activities) << true;
    }

    void aTeacherIsNeverNamedNoTeacher()
    {
        QFETCH(int, list);
        QFETCH(bool, imported);
        F fixture;
        const NameImportResult result = importNames(BasicList(list), u"张三\n无教师\n"_s);
        QCOMPARE(result.imported, imported);
        if (!imported) {
            QCOMPARE(result.message, u"“无教师”表示没有任课教师，不能作为教师姓名"_s);
            QVERIFY(F::rows(u"select * from tn"_s).isEmpty());
        }
    }

    // Length is counted in characters after trimming. Twenty are accepted and 21 refused, a
    // supplementary character counts once, and surrounding blanks do not count. A refusal also
    // keeps 操场 out, so the place count is 0 rather than 1.
    void nameLengthIsCountedInCharacters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("imported");
        QTest::newRow("20 characters") << repeated(u"名"_s, 20) << true;
        QTest::newRow("21 characters") << repeated(u"名"_s, 21) << false;
        // Characters outside the BMP count once, though two UTF-16 units.
        QTest::newRow("20 supplementary characters") << repeated(u"\U00020000"_s, 20) << true;
        QTest::newRow("20 characters and blanks") << u"  "_s + repeated(u"a"_s, 20) + u"  "_s << true;
    }

    void nameLengthIsCountedInCharacters()
    {
        QFETCH(QString, name);
        QFETCH(bool, imported);
        F fixture;
        const NameImportResult result = importNames(BasicList::Places, u"操场\n"_s + name + u"\n"_s);
        QCOMPARE(result.imported, imported);
        QCOMPARE(F::rows(u"select count(*) from rm"_s), QStringList{imported ? u"2"_s : u"0"_s});
        if (!imported)
            QCOMPARE(result.message, u"字符数大于20,导入失败!"_s);
    }
};

TEST_RUNNER(TestNameImport)
#include "tst_nameimport.moc"
