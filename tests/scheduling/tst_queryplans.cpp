/*
 * Asks SQLite for the plan of each engine statement from lessonSql::all() and of a lookup on each
 * table. A plan fails if it scans a table or uses no index. planOf binds the given number of
 * values, runs explain query plan through timetableDb and joins the detail column of every plan
 * row.
 */
#include "coretestmain.h"
#include "timetablefixture.h"

#include "engine/statements.h"

using namespace Qt::StringLiterals;

// SQLite's plan for a statement, its detail lines joined.
static QString planOf(const QString& sql, int values)
{
    QVariantList params;
    // Every placeholder gets the same text, since only the number of values has to match the
    // statement's ? marks.
    for (int i = 0; i < values; ++i)
        params << u"x"_s;
    const QueryResult plan = timetableDb.query(u"explain query plan "_s + sql, params);
    QStringList details;
    for (int r = 0; r < plan.rowCount(); ++r)
        details << plan.text(r, u"detail"_s);
    return details.join(u"; "_s);
}

class TestQueryPlans : public QObject {
    Q_OBJECT
private slots:
    // A statement that scans a table instead of seeking in an index would
    // read every lesson on every drop of a large school.
    void engineStatementsSeekInAnIndex()
    {
        TimetableFixture f;
        for (const auto& [sql, values] : lessonSql::all()) {
            const QString plan = planOf(sql, values);
            // A SCAN detail means the whole table is read. The message shows the statement
            // together with its plan.
            QVERIFY2(!plan.contains(u"SCAN"_s), qPrintable(sql + u" → "_s + plan));
            QVERIFY2(plan.contains(u"USING"_s), qPrintable(sql + u" → "_s + plan));
        }
    }

    void lookUpsSeekInAnIndex_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<int>("values");
        // Each of these five tables is looked up by the column sharing its name, ordered by id and
        // then rowid.
        for (const QString& t : {u"tn"_s, u"an"_s, u"bn"_s, u"kn"_s, u"cn"_s})
            QTest::newRow(qPrintable(t)) << u"select * from %1 where %1 = ? order by id, rowid limit 1"_s.arg(t) << 1;
        QTest::newRow("fn") << u"select * from fn where cn = ? and kn = ? order by rowid limit 1"_s << 2;
        QTest::newRow("gkn") << u"select * from gkn where cn = ? and an = ? and bn = ? and kn = ? order by rowid limit 1"_s
                             << 4;
        QTest::newRow("dn") << u"select * from dn where tn = ? order by rowid limit 1"_s << 1;
    }

    void lookUpsSeekInAnIndex()
    {
        QFETCH(QString, sql);
        QFETCH(int, values);
        TimetableFixture f;
        const QString plan = planOf(sql, values);
        QVERIFY2(!plan.contains(u"SCAN"_s) && plan.contains(u"USING"_s), qPrintable(plan));
    }
};

TEST_RUNNER(TestQueryPlans)
#include "tst_queryplans.moc"
