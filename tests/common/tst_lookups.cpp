/*
 * Tests the name-to-id look-ups and row finders against a fresh TimetableFixture database per
 * test. Each test checks both the returned value and what the call leaves in the shared
 * sharedRecordset3 slot or the recordExists flag. Rows are inserted out of id order and with
 * quotes, accents, full-width letters and mixed case. Together they show that matching ignores
 * case, that quoted text keeps the query intact, that ties go to the smallest id, and that blanks
 * are never trimmed. Table and field names given as text must be plain identifiers, or AppError is
 * thrown.
 */
#include "testmain.h"
#include "timetablefixture.h"

#include "common/lookups.h"

using namespace Qt::StringLiterals;

class TestLookups : public QObject {
    Q_OBJECT
private slots:
    void noTeacherIsIdZeroWithoutATeacherTable()
    {
        TimetableFixture f;
        // The slot is filled beforehand with a one-column result, so the check below can show that
        // the name 无教师 is answered as 000 without any query replacing it.
        sharedRecordset3 = QueryResult({"x"}, {{QVariant(1)}});
        QCOMPARE(teacherIdByName(QStringLiteral("无教师")), QStringLiteral("000"));
        // tn is not read for the pseudo-teacher.
        QCOMPARE(sharedRecordset3.columns(), QStringList{"x"});
    }

    void firstRowMatchesEveryColumnIgnoringCase()
    {
        TimetableFixture f;
        const QString insert = QStringLiteral("insert into fn (cn, kn, tn) values (?, ?, ?)");
        // The second and third rows both match 初一2班 with English in other cases, so the expected
        // index 1 shows that the first match wins, counted from 0 in query order.
        f.exec(insert, {QStringLiteral("初一1班"), QStringLiteral("English"), QStringLiteral("甲")});
        f.exec(insert, {QStringLiteral("初一2班"), QStringLiteral("english"), QStringLiteral("乙")});
        f.exec(insert, {QStringLiteral("初一2班"), QStringLiteral("ENGLISH"), QStringLiteral("丙")});
        const QString select = QStringLiteral("select * from fn order by rowid");
        const QStringList columns{QStringLiteral("cn"), QStringLiteral("kn")};
        QCOMPARE(findFirstRow(select, columns, {QStringLiteral("初一2班"), QStringLiteral("English")}), 1);
        // findFirstRow leaves its query result in sharedRecordset3, so the matched row's other
        // columns can be read at the returned index.
        QCOMPARE(sharedRecordset3.text(1, QStringLiteral("tn")), QStringLiteral("乙"));
        QCOMPARE(findFirstRow(select, columns, {QStringLiteral("初一3班"), QStringLiteral("English")}), -1);
        // A column the query does not return raises AppError rather than counting as no match.
        QVERIFY_THROWS_EXCEPTION(AppError, findFirstRow(select, {QStringLiteral("nosuch")}, {QStringLiteral("x")}));
    }

    void teacherIdsByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("id");
        // Expected ids refer to the rows inserted in teacherIdsByName; an empty QString means no
        // match.
        QTest::newRow("exact") << QStringLiteral("张三") << QStringLiteral("002");
        QTest::newRow("single quote") << QStringLiteral("O'Brien") << QStringLiteral("003");
        // Case folding reaches beyond ASCII: ÉMILE finds the stored émile, and full-width ｔｏｍ
        // finds ＴＯＭ.
        QTest::newRow("accented, other case") << QStringLiteral("ÉMILE") << QStringLiteral("004");
        QTest::newRow("full-width, other case") << QStringLiteral("ｔｏｍ") << QStringLiteral("005");
        // 李四 is stored under 006 and 001; the smaller id wins even though 006 was inserted first.
        QTest::newRow("several rows: the smallest id") << QStringLiteral("李四") << QStringLiteral("001");
        QTest::newRow("no such teacher") << QStringLiteral("王五") << QString();
        // A trailing blank makes the name differ, so nothing is found.
        QTest::newRow("blanks are not trimmed") << QStringLiteral("张三 ") << QString();
    }

    void teacherIdsByName()
    {
        QFETCH(QString, name);
        QFETCH(QString, id);
        TimetableFixture f;
        // Inserted out of id order: the search runs in id order.
        const QString insert = QStringLiteral("insert into tn (id, tn) values (?, ?)");
        f.exec(insert, {"006", QStringLiteral("李四")});
        f.exec(insert, {"002", QStringLiteral("张三")});
        f.exec(insert, {"001", QStringLiteral("李四")});
        f.exec(insert, {"003", QStringLiteral("O'Brien")});
        f.exec(insert, {"004", QStringLiteral("émile")});
        f.exec(insert, {"005", QStringLiteral("ＴＯＭ")});
        QCOMPARE(::teacherIdByName(name), id);
        // The slot holds the row found, or none.
        QCOMPARE(sharedRecordset3.rowCount(), id.isEmpty() ? 0 : 1);
        if (!id.isEmpty())
            QCOMPARE(sharedRecordset3.text(0, QStringLiteral("id")), id);
    }

    void dayAndPeriodIdsByName()
    {
        TimetableFixture f;
        // These names come from the fixture itself. Period ids count non-lesson rows too: 课间操
        // holds 003, so 第七节 is 008.
        QCOMPARE(dayIdByName(QStringLiteral("星期三")), QStringLiteral("003"));
        QCOMPARE(periodIdByName(QStringLiteral("课间操")), QStringLiteral("003"));
        QCOMPARE(periodIdByName(QStringLiteral("第七节")), QStringLiteral("008"));
        // After the last look-up the slot holds only the matched period row, with its bn column.
        QCOMPARE(sharedRecordset3.rowCount(), 1);
        QCOMPARE(sharedRecordset3.text(0, QStringLiteral("bn")), QStringLiteral("第七节"));
        // Renaming row 006 to a name with a quote and capitals checks that a lower-case spelling
        // with the quote still finds it.
        f.exec(QStringLiteral("update an set an = ? where id = '006'"), {QStringLiteral("Day'6")});
        QCOMPARE(dayIdByName(QStringLiteral("day'6")), QStringLiteral("006"));
        // A day name the fixture does not hold gives an empty id, not an error.
        QCOMPARE(dayIdByName(QStringLiteral("星期日")), QString());
        // An empty name is the first unnamed slot's.
        QCOMPARE(dayIdByName(QString()), QStringLiteral("007"));
    }

    void assignmentLookups()
    {
        TimetableFixture f;
        // Only cn, kn, tn and id vary between rows; kd, cd and zk stay empty text.
        const QString insert = QStringLiteral("insert into fn (cn, kn, tn, id, kd, cd, zk) values (?, ?, ?, ?, '', '', '')");
        f.exec(insert, {QStringLiteral("初一1班"), QStringLiteral("自习"), QStringLiteral("无教师"), "000"});
        f.exec(insert, {QStringLiteral("Class'A"), QStringLiteral("Ｍath"), QStringLiteral("O'Brien"), "003"});
        // An assignment to 无教师 is returned like any other. assignmentExists reports a hit as -1
        // and a miss as 0.
        QCOMPARE(findAssignedTeacher(QStringLiteral("初一1班"), QStringLiteral("自习")), QStringLiteral("无教师"));
        QCOMPARE(assignmentExists(QStringLiteral("初一1班"), QStringLiteral("自习")), -1);
        // Class and subject match ignoring case, full-width Ｍ against ｍ included, and the quote in
        // Class'A does not break the look-up.
        QCOMPARE(findAssignedTeacher(QStringLiteral("class'a"), QStringLiteral("ｍATH")), QStringLiteral("O'Brien"));
        QCOMPARE(assignmentExists(QStringLiteral("CLASS'A"), QStringLiteral("ｍath")), -1);
        QCOMPARE(findAssignedTeacher(QStringLiteral("初一1班"), QStringLiteral("语文")), QString());
        QCOMPARE(assignmentExists(QStringLiteral("初一1班"), QStringLiteral("语文")), 0);
        // A miss leaves the slot empty rather than holding the previous hit.
        QCOMPARE(sharedRecordset3.rowCount(), 0);
        f.exec(QStringLiteral("delete from fn"));
        // With fn emptied, both look-ups give their miss values.
        QCOMPARE(assignmentExists(QStringLiteral("初一1班"), QStringLiteral("自习")), 0);
        QCOMPARE(findAssignedTeacher(QStringLiteral("初一1班"), QStringLiteral("自习")), QString());
    }

    void fixedLessonExistsNeedsAllFourValues()
    {
        TimetableFixture f;
        f.exec(QStringLiteral("insert into gkn (id, cn, an, bn, kn, tn) values ('001', ?, ?, ?, ?, '')"),
               {QStringLiteral("Class'A"), QStringLiteral("星期一"), QStringLiteral("第一节"), QStringLiteral("Éco")});
        // Class, day, period and subject must all match, each ignoring case. Changing any one of
        // them, as below with the subject and then the day, gives 0.
        QCOMPARE(fixedLessonExists(QStringLiteral("class'a"), QStringLiteral("星期一"), QStringLiteral("第一节"),
                                   QStringLiteral("éCO")),
                 -1);
        QCOMPARE(fixedLessonExists(QStringLiteral("Class'A"), QStringLiteral("星期一"), QStringLiteral("第一节"),
                                   QStringLiteral("语文")),
                 0);
        QCOMPARE(fixedLessonExists(QStringLiteral("Class'A"), QStringLiteral("星期二"), QStringLiteral("第一节"),
                                   QStringLiteral("Éco")),
                 0);
    }

    void subjectAndClassIdsByName()
    {
        TimetableFixture f;
        f.exec(QStringLiteral("insert into kn (id, kn, spare) values ('002', 'Ｍath', ''), ('001', 'O''Level', '')"));
        f.exec(QStringLiteral("insert into cn (id, cn) values ('007', '初一Ａ班'), ('003', '初一ａ班')"));
        QCOMPARE(subjectIdByName(QStringLiteral("ｍATH")), QStringLiteral("002"));
        QCOMPARE(subjectIdByName(QStringLiteral("o'level")), QStringLiteral("001"));
        QCOMPARE(subjectIdByName(QStringLiteral("体育")), QString());
        // Both 初一Ａ班 and 初一ａ班 match ignoring case. 003 is returned as the smaller id, though 007 is
        // the exact spelling and was inserted first.
        QCOMPARE(classIdByName(QStringLiteral("初一Ａ班")), QStringLiteral("003"));
        QCOMPARE(classIdByName(QStringLiteral("初二Ａ班")), QString());
        // Look-ups write nothing.
        QCOMPARE(f.rows("select id, cn from cn order by rowid"),
                 (QStringList{QStringLiteral("007|初一Ａ班"), QStringLiteral("003|初一ａ班")}));
    }

    void valueExistsInTable_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("found");
        // dn.tn is compared as text: 05 is found, 5 is not.
        QTest::newRow("staged week") << u"dn"_s << u"tn"_s << u"05"_s << -1;
        QTest::newRow("week not staged") << u"dn"_s << u"tn"_s << u"5"_s << 0;
        QTest::newRow("quote, other case") << u"kn"_s << u"kn"_s << u"o'level"_s << -1;
        // The value is looked for only in the named field. id holds 001, so O'Level is not found
        // there.
        QTest::newRow("other column") << u"kn"_s << u"id"_s << u"O'Level"_s << 0;
        QTest::newRow("empty value matches an empty field") << u"kn"_s << u"spare"_s << QString() << -1;
    }

    void valueExistsInTable()
    {
        QFETCH(QString, table);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, found);
        TimetableFixture f;
        f.exec(u"insert into dn (tn) values ('01'), ('05')"_s);
        f.exec(u"insert into kn (id, kn, spare) values ('001', 'O''Level', '')"_s);
        // recordExists is set to a value neither result can take, so the check after the call
        // shows that valueExistsInTable overwrites it.
        recordExists = 7;
        // The :: prefix reaches the free function, which this slot of the same name would
        // otherwise hide.
        QCOMPARE(int(::valueExistsInTable(table, field, value)), found);
        QCOMPARE(int(recordExists), found);
        QCOMPARE(int(findValueInTable(table, field, value)), found);
    }

    void valueExistsInTableRefusesNamesThatAreNoIdentifiers()
    {
        TimetableFixture f;
        // Table and field names are joined into the SQL text, so one carrying a second statement
        // or an extra condition must raise AppError.
        QVERIFY_THROWS_EXCEPTION(AppError, ::valueExistsInTable(u"kn; drop table kn"_s, u"kn"_s, u"x"_s));
        QVERIFY_THROWS_EXCEPTION(AppError, ::valueExistsInTable(u"kn"_s, u"kn or 1=1"_s, u"x"_s));
    }
};

TEST_RUNNER(TestLookups)
#include "tst_lookups.moc"
