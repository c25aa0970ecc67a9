/*
 * Tests bench/maketable.sh, which turns the output of a benchmark run into one markdown table.
 * tableOf writes a fixed sample output to a temporary file, runs the script on it with sh, and
 * splits each body line of the resulting table into trimmed cells. initTestCase builds that table
 * once and checks its width against Column. The tests pick rows by their action with rowsOf and
 * compare single cells with the expected text: judged misses in bold, untold ones marked "told",
 * growth figures beside the large school's, and start-up counts of starts left out.
 * missesWithoutARow checks where a miss with no row of its own lands.
 */
#include "coretestmain.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// An output of bench/all.sh, cut down to what the table is made from: a
// program's medium run (left out of the table), its large run as
// bench_growth prints it, the growth table, the goals missed in single
// passes and the start-up's table with starts left out of its medians.
const char* const runOutput = R"(
== bench_stats medium
medium school: 1180 lessons, 90 teachers, 30 classes

| operation | median ms | floor ms | ratio | limit ms | rows |
|---|---:|---:|---:|---:|---:|
| medium only | 5.20 | 2.00 | 2.6 | 300 | 30 |

== bench_growth

== bench_stats large
large school: 3933 lessons, 300 teachers, 100 classes

| operation | median ms | floor ms | ratio | limit ms | rows |
|---|---:|---:|---:|---:|---:|
| teachers x periods, school | 7.51 | 4.40 | 1.7 | 200 | 300 |
| window load (teachers + classes listed) | 14.63 | 1.12 | 13.1 | 300 | 400 | (ratio told: judged on its X11 wait)
| window 当班刷新 (both tables) | 18.20 | 5.87 | 3.1 | 300 | 100 | OVER 3x FLOOR
| slots of two teachers | 250.00 | 0.04 | 1.2 | 200 | 5 | SLOW

== growth (at each size the least time of 3 passes, its floor from the same pass)
lessons: 3933 (1x) 7866 (2x) 15733 (4x) 31466 (8x)

| benchmark | action | 1x ms | 2x ms | 4x ms | 8x ms | exponent | expected | floor's exponent | largest ratio | largest painted offscreen ratio (told) |
|---|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|
| bench_stats | teachers x periods, school | 7.00 | 14.00 | 28.00 | 56.00 | 1.05 | ≤ 1.21 | 1.11 | 1.8 (2x) | – |
| bench_stats | window load (teachers + classes listed) | 14.00 | 15.00 | 16.00 | 17.00 | 0.16 | ≤ 1.10 | 0.10 | 11.0 (1x) told | – |
| bench_stats | window 当班刷新 (both tables) | 16.00 | 32.00 | 64.00 | 150.00 | 1.30 | ≤ 1.22 | 1.12 | 3.1 (8x) | – | GROWS OVER 3x FLOOR
| bench_stats | slots of two teachers | 0.05 | 0.06 | 0.07 | 0.08 | -0.01 | ≤ 1.10 | 0.30 | 1.6 (8x) | – |

goals missed in single passes, as each program judged its own run (at 1x judged, at the larger sizes told): 5

| benchmark | action | size | pass | time ms | floor ms | ratio | missed |
|---|---|---:|---:|---:|---:|---:|---|
| bench_stats | window 当班刷新 (both tables) | 1x | 1 | 18.20 | 5.87 | 3.10 | OVER 3x FLOOR |
| bench_stats | window 当班刷新 (both tables) | 2x | 1 | 36.00 | 11.00 | 3.27 | OVER 3x FLOOR (told) |
| bench_stats | slots of two teachers | 1x | 1 | 250.00 | 0.04 | 6250.00 | SLOW |
| bench_stats | (no row marked) | 4x | 3 |  |  |  | exit 1; no window (told) |
| bench_stats | (no row marked) | 1x | 2 |  |  |  | crashed |

exponents within their bounds: NO; largest ratios within 3x their floors: NO; every program's own goals at the large school in all 3 passes: NO (missed in 2)

== bench_startup (X11)
| operation | median ms | floor ms | ratio | limit |
|---|---:|---:|---:|---:|
| start of the program to the login window painted under X11 | 122.2 | 87.7 | 1.39 | 1.35x | SLOW (the program: 1 of 15 starts left out, 0 not mapped and 1 mapped but not painted within 10 s) (the bare window: 2 of 15 starts left out, 2 not mapped and 0 mapped but not painted within 10 s)
| start of the program to the login window mapped (an empty frame) | 106.2 | 59.3 | 1.79 | – |
|   (platform xcb, median of 15 interleaved starts each, but those left out; floor: a bare Qt window) | | | | |
| CPU time of a start until it was ended after its paint (user and system, all threads) | 109.0 | 66.0 | 1.65 | – |
3 starts left out of the medians: no window painted within 10 s
)";

// The table's columns.
enum Column { Program, Action, Time, Floor, Ratio, Exponent, Largest, Painted, PaintedRatio, Limit, Missed, Columns };

// The body rows of the table bench/maketable.sh makes of an output, each
// its cells.
QList<QStringList> tableOf(const QByteArray& output)
{
    // The directory and the file in it are removed when this function returns, which is after the
    // script has finished reading the file.
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"all.txt"_s);
    QFile file(path);
    // A failed open or a short write gives an empty table, which initTestCase rejects.
    if (!file.open(QIODevice::WriteOnly) || file.write(output) != output.size())
        return {};
    file.close();
    QProcess script;
    // MAKETABLE_PATH must be defined at build time as the script's path; it is given to sh
    // together with the sample file.
    script.start(u"sh"_s, {QStringLiteral(MAKETABLE_PATH), path});
    // A run longer than 60 seconds or a nonzero exit also gives an empty table.
    if (!script.waitForFinished(60000) || script.exitCode() != 0)
        return {};
    QList<QStringList> rows;
    const QStringList lines = QString::fromUtf8(script.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // Starting at index 2 skips the table's header line and its separator line; empty lines were
    // already dropped by the split.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QStringList cells = lines[i].split(u'|');
        // A line with no pipe splits into one piece and is not a table row.
        if (cells.size() < 2)
            continue;
        // Splitting "| x | y |" on pipes gives "", " x ", " y ", ""; dropping the first and last
        // pieces leaves the two cells, trimmed below.
        cells = cells.mid(1, cells.size() - 2);
        for (QString& cell : cells)
            cell = cell.trimmed();
        rows << cells;
    }
    return rows;
}

// The rows of one action.
QList<QStringList> rowsOf(const QList<QStringList>& table, const QString& action)
{
    // Rows are kept in table order; value() gives an empty string for a row too short to have an
    // Action cell, so short rows are skipped without going out of range.
    QList<QStringList> rows;
    for (const QStringList& row : table)
        if (row.value(Action) == action)
            rows << row;
    return rows;
}

} // namespace

// The table of the benchmarks' figures as bench/maketable.sh makes it from
// a run's output: every verdict of the run shows in it.
class TestBenchTable : public QObject {
    Q_OBJECT

    QList<QStringList> table;

private slots:
    void initTestCase()
    {
        // The sample's C string becomes a QByteArray here; an empty result means the script could
        // not be run.
        table = tableOf(runOutput);
        QVERIFY(!table.isEmpty());
        // Every row must have exactly Columns cells, so that each enum value names the same cell
        // in each row.
        for (const QStringList& row : table)
            QCOMPARE(row.size(), qsizetype(Columns));
    }

    // The medium run's own action must not appear. The large run's action, which also has a row in
    // the growth table, appears once, so both sources are merged into one row.
    void onlyTheLargeSchoolsRowsAreTaken()
    {
        QVERIFY(rowsOf(table, u"medium only"_s).isEmpty());
        QCOMPARE(rowsOf(table, u"teachers x periods, school"_s).size(), 1);
    }

    // Each cell of a row as the table shows it: misses bold where judged,
    // "told" where not, the growth table's figures beside the large
    // school's.
    void cellsOfARow_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("shown");
        // This action is over 3x its floor at the large school (ratio 3.1), has a growth exponent
        // of 1.30 against a bound of 1.22, and reaches its largest ratio, 3.1, at 8x.
        const QString overFloor = u"window 当班刷新 (both tables)"_s;
        QTest::newRow("ratio over 3x at the large school") << overFloor << int(Ratio) << u"**3.1**"_s;
        QTest::newRow("exponent over its bound") << overFloor << int(Exponent) << u"**1.30**"_s;
        // The sample's "(8x)" is shown with a multiplication sign, "(8×)".
        QTest::newRow("largest ratio over 3x") << overFloor << int(Largest) << u"**3.1 (8×)**"_s;
        // The large run's 300 ms limit and the growth table's "≤ 1.22" bound share one cell.
        QTest::newRow("growth bound beside the limit") << overFloor << int(Limit) << u"300 ms, ≤ 1.22"_s;
        // Both passes from the missed-goals table are joined with "; ", each with its ratio. The
        // 1x pass is judged and bold; the 2x pass is told, so it is plain with "told" after it.
        QTest::newRow("each miss of a pass, judged and told")
            << overFloor << int(Missed)
            << u"**1× pass 1: OVER 3x FLOOR (ratio 3.10)**; 2× pass 1: OVER 3x FLOOR (ratio 3.27) told"_s;
        // 250.00 ms is over the 200 ms limit and marked SLOW, so the time is bold.
        QTest::newRow("time over its limit") << u"slots of two teachers"_s << int(Time) << u"**250.00**"_s;
        // The sample's "-0.01" is shown with a true minus sign, "−0.01".
        QTest::newRow("a negative exponent") << u"slots of two teachers"_s << int(Exponent) << u"−0.01"_s;
        // A SLOW miss shows its time in ms where an over-floor miss shows its ratio.
        QTest::newRow("a miss of the time's limit")
            << u"slots of two teachers"_s << int(Missed) << u"**1× pass 1: SLOW (250.00 ms)**"_s;
        // An action with no miss in any pass has an empty Missed cell.
        QTest::newRow("no miss") << u"teachers x periods, school"_s << int(Missed) << QString();
        // The note "(ratio told: ...)" after this row turns a ratio that would be bold into a
        // plain one marked "told".
        QTest::newRow("a told ratio") << u"window load (teachers + classes listed)"_s << int(Ratio) << u"13.1 told"_s;
        QTest::newRow("a told largest ratio")
            << u"window load (teachers + classes listed)"_s << int(Largest) << u"11.0 (1×) told"_s;
        // The start-up row's 1.39 ratio is over its 1.35x limit, so it is bold. The counts of
        // starts left out are split: the program's count goes in Time and the bare window's count
        // goes in Floor.
        const QString start = u"start of the program to the login window painted under X11"_s;
        QTest::newRow("start-up missed") << start << int(Ratio) << u"**1.39**"_s;
        QTest::newRow("program's starts left out") << start << int(Time) << u"122.2 X11 (1 of 15 starts left out)"_s;
        QTest::newRow("bare window's starts left out") << start << int(Floor) << u"87.7 (2 of 15 starts left out)"_s;
        // A start-up row without the note of starts left out shows no count, only the X11 label.
        QTest::newRow("no start left out")
            << u"start of the program to the login window mapped (an empty frame)"_s << int(Time) << u"106.2 X11"_s;
        // The CPU row's time is labelled CPU rather than X11.
        QTest::newRow("CPU time")
            << u"CPU time of a start until it was ended after its paint (user and system, all threads)"_s << int(Time)
            << u"109.0 CPU"_s;
    }
    // Each action must match exactly one row; value() yields an empty string for a column past the
    // row's end, so a missing cell fails the compare instead of crashing.
    void cellsOfARow()
    {
        QFETCH(QString, action);
        QFETCH(int, column);
        QFETCH(QString, shown);
        const QList<QStringList> rows = rowsOf(table, action);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(column), shown);
    }

    // A goal missed that no row shows gets one row of its own, after the
    // program's rows, with every pass that missed so.
    void missesWithoutARow()
    {
        const QList<QStringList> rows = rowsOf(table, u"(no row marked)"_s);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].value(Program), u"bench_stats"_s);
        // The passes are joined in the order the sample gives them. The told 4x miss loses its
        // parentheses around "told" and stays plain, and the judged 1x crash is bold.
        QCOMPARE(rows[0].value(Missed), u"4× pass 3: exit 1; no window told; **1× pass 2: crashed**"_s);
        // at ends as the index of the marked row and lastOfProgram as that of the last other
        // bench_stats row; their difference of one shows the marked row follows them directly.
        qsizetype at = -1, lastOfProgram = -1;
        for (qsizetype i = 0; i < table.size(); ++i) {
            if (table[i].value(Action) == u"(no row marked)"_s)
                at = i;
            else if (table[i].value(Program) == u"bench_stats"_s)
                lastOfProgram = i;
        }
        QCOMPARE(at, lastOfProgram + 1);
    }
};

TEST_RUNNER(TestBenchTable)
#include "tst_benchtable.moc"
