/*
 * Tests the basic-list editing functions against a real timetable database: cleanCellEntry,
 * saveListCell, deleteListEntry, addListEntry, deleteQuestion and the valueCopies/basicLists
 * tables. Before every data row, init builds a fresh fixture and fillSchool writes one small
 * school whose rowids are known. cleanup closes the shared timetableDb, drops the fixture and
 * resets shared state. Most tests take a Snapshot of every table first, run one edit, and compare
 * the new snapshot, flattened by lines(), with the old one after changed() has applied the
 * expected cell rewrites and row removals. The rows are data-driven through QtTest `_data`
 * functions, so each expectation is a list of "table.column@rowids" entries.
 */
#include "schoolbuilder.h"
#include "testmain.h"
#include "timetablefixture.h"

#include "basicdata/basiclists.h"
#include "common/sharedstate.h"

#include <QMap>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Every table of a timetable, each row with its rowid first.
struct Table {
    // Column names as the query returns them, with "rowid" at index 0, so a column's index is also
    // its cell index in every row.
    QStringList columns;
    // Cells as text, in rowid order; cell 0 is the rowid that changed() matches against.
    QList<QStringList> rows;
};
using Snapshot = QMap<QString, Table>;

// The tables every snapshot reads; a write to any other table would not show up in these
// comparisons.
const QStringList allTables{u"tn"_s, u"kn"_s, u"cn"_s, u"gn"_s,  u"jn"_s, u"rm"_s, u"jt"_s,   u"an"_s, u"bn"_s,
                            u"dn"_s, u"fn"_s, u"gkn"_s, u"tn1"_s, u"pn"_s, u"cp"_s, u"area"_s, u"pp"_s};

// Reads each table in allTables through the shared timetableDb, selecting rowid ahead of the other
// columns so that expected changes can address rows by number.
Snapshot snapshot()
{
    Snapshot s;
    for (const QString& t : allTables) {
        // The table name comes only from the fixed allTables list and is put straight into the
        // query text.
        const QueryResult r = timetableDb.query(u"select rowid, * from %1 order by rowid"_s.arg(t));
        Table table{r.columns(), {}};
        for (int i = 0; i < r.rowCount(); ++i) {
            QStringList cells;
            for (int c = 0; c < r.columnCount(); ++c)
                cells << r.text(i, c);
            table.rows << cells;
        }
        s.insert(t, table);
    }
    return s;
}

// Flattens a snapshot to one "table: cell|cell|…" string per row, with tables in QMap key order,
// so two snapshots compare as plain string lists.
QStringList lines(const Snapshot& s)
{
    QStringList out;
    for (auto it = s.begin(); it != s.end(); ++it)
        for (const QStringList& row : it->rows)
            out << it.key() + u": "_s + row.join(u'|');
    return out;
}

// Changes as "table.column@rowid,rowid" (those cells take value) and
// "table@rowid,rowid" (those rows are gone).
Snapshot changed(Snapshot s, const QStringList& changes, const QString& value)
{
    // The changes are applied in order to the copy s, so the caller's snapshot stays as it was.
    // Example: "pn.tn@2,3" sets column tn of pn rows 2 and 3 to value, and "fn@1" removes fn row
    // 1.
    for (const QString& change : changes) {
        const QString where = change.section(u'@', 0, 0);
        const QStringList rowids = change.section(u'@', 1).split(u',');
        // QMap::operator[] adds an empty Table for an unknown name; that change would then match
        // nothing and add no lines.
        Table& table = s[where.section(u'.', 0, 0)];
        if (where.contains(u'.')) {
            // indexOf gives -1 for a missing column and 0 for rowid. The assert (debug builds
            // only) rejects both, so only a real data column can be overwritten.
            const int column = int(table.columns.indexOf(where.section(u'.', 1)));
            Q_ASSERT(column > 0);
            for (QStringList& row : table.rows)
                if (rowids.contains(row.at(0)))
                    row[column] = value;
        } else {
            // Removes every row whose rowid is listed; rowids that are not present are ignored.
            table.rows.removeIf([&](const QStringList& row) { return rowids.contains(row.at(0)); });
        }
    }
    return s;
}

// A lesson of every week (weeks 01 and 02) with both flags "y".
PlacedLesson weeklyLesson(const QString& cls, const QString& dayId, const QString& day, const QString& periodId,
                          const QString& period, const QString& subject, const QString& teacher,
                          const QString& teacherId, const QString& place, const QString& shown)
{
    // Fields left out of the designated initializer take their default member values.
    return {.cls = cls, .day = day, .period = period, .subject = subject, .teacher = teacher, .place = place,
            .pattern = u"每周"_s, .weeks = u"01,02"_s, .shown = shown, .dayId = dayId, .periodId = periodId,
            .teacherId = teacherId};
}

// A school small enough to read: a class "操场" named like the place "操场",
// a teacher "语文" named like the subject, a name holding a quote, and copies
// in every dependent table. Row numbers (rowids) are the order below.
void fillSchool()
{
    using F = TimetableFixture;
    // Rowids follow the call order. fn rows 1–5 are the five assignments and pn rows 1–4 the four
    // lessons. The classes get ids 001–005, with 004 and 005 unnamed. So "fn.tn@2,3" means the two
    // assignments of 张三. fn row 5 spells the teacher "émile", while tn row 4 spells it "Émile".
    SchoolBuilder()
        .teacher(u"001"_s, u"张三"_s, u"语文组"_s, u"高一"_s)
        .teacher(u"002"_s, u"语文"_s, u"语文组"_s, u"高一"_s)
        .teacher(u"003"_s, u"O'Brien"_s, u"数学组"_s, u"高二"_s)
        .teacher(u"004"_s, u"Émile"_s)
        .subjects({u"语文"_s, u"数学"_s, u"体育"_s})
        .classes({u"高一1班"_s, u"操场"_s, u"高一2班"_s, u""_s, u""_s})
        .rows(u"gn"_s, {u"id"_s, u"gn"_s}, {{u"001"_s, u"高一"_s}, {u"002"_s, u"高二"_s}})
        .rows(u"jn"_s, {u"id"_s, u"jn"_s}, {{u"001"_s, u"语文组"_s}, {u"002"_s, u"数学组"_s}})
        .place(u"001"_s, u"操场"_s, 2)
        .place(u"002"_s, u"实验室"_s, 1)
        .rows(u"jt"_s, {u"id"_s, u"jt"_s}, {{u"001"_s, u"开会"_s}, {u"002"_s, u"教研"_s}})
        .assignment(u"高一1班"_s, u"语文"_s, u"语文"_s, u"002"_s, u"001"_s, u"001"_s)
        .assignment(u"高一1班"_s, u"数学"_s, u"张三"_s, u"001"_s, u"002"_s, u"001"_s)
        .assignment(u"操场"_s, u"语文"_s, u"张三"_s, u"001"_s, u"001"_s, u"002"_s)
        .assignment(u"高一2班"_s, u"体育"_s, u"O'Brien"_s, u"003"_s, u"003"_s, u"003"_s)
        .assignment(u"高一2班"_s, u"数学"_s, u"émile"_s, u"004"_s, u"002"_s, u"003"_s)
        .fixedLesson(u"001"_s, u"高一1班"_s, u"星期一"_s, u"第一节"_s, u"语文"_s, u"语文"_s)
        .fixedLesson(u"002"_s, u"操场"_s, u"星期二"_s, u"第二节"_s, u"数学"_s, u"张三"_s)
        .unavailable(u"001"_s, u"张三"_s, u"星期三"_s, u"第二节"_s, u"开会"_s)
        .unavailable(u"002"_s, u"语文"_s, u"星期一"_s, u"第一节"_s, u"教研"_s)
        // An own-room lesson of 高一1班, a lesson of 高一1班 in the place 操场,
        // an own-room lesson of the class 操场, a lesson in 实验室.
        .lessons({
            weeklyLesson(u"高一1班"_s, u"001"_s, u"星期一"_s, u"001"_s, u"第一节"_s, u"语文"_s, u"语文"_s, u"002"_s,
                         u"高一1班"_s, u""_s),
            weeklyLesson(u"高一1班"_s, u"002"_s, u"星期二"_s, u"002"_s, u"第二节"_s, u"数学"_s, u"张三"_s, u"001"_s,
                         u"操场"_s, u"操场"_s),
            weeklyLesson(u"操场"_s, u"001"_s, u"星期一"_s, u"002"_s, u"第二节"_s, u"语文"_s, u"张三"_s, u"001"_s,
                         u"操场"_s, u""_s),
            weeklyLesson(u"高一2班"_s, u"003"_s, u"星期三"_s, u"006"_s, u"第五节"_s, u"体育"_s, u"O'Brien"_s, u"003"_s,
                         u"实验室"_s, u"实验室"_s),
        });
    // cp gets a duplicate of pn row 2. No expected change in any test lists cp, so every edit and
    // delete must leave it untouched.
    F::exec(u"insert into cp select * from pn where rowid = 2"_s);
    // dn holds 张三 by name, and no expectation lists dn, so renaming or deleting 张三 must not reach
    // it.
    F::exec(u"insert into dn (tn) values ('张三')"_s);
    // Renaming class 002, day 001 or period 002 expects both of these rows to be gone, even though
    // neither row names the entry being edited.
    F::exec(u"insert into area (bq, anbn) values ('b', '高一1班'), ('q', '星期一*第一节')"_s);
    // The quoted lists are bound as parameters. pp appears in no expected change, so day and
    // period edits must leave these page settings alone.
    F::exec(u"update pp set colname = ?, rowname = ? where jb = 'b'"_s, {u"'星期一','星期二'"_s, u"'第二节'"_s});
}

} // namespace

// QTest::addColumn and QFETCH need these enum types registered as metatypes.
Q_DECLARE_METATYPE(BasicList)
Q_DECLARE_METATYPE(ListField)

class TestBasicLists : public QObject {
    Q_OBJECT

    std::unique_ptr<TimetableFixture> fixture;

private slots:
    // QtTest calls this before every test function and every data row, so each row starts from the
    // same freshly filled school.
    void init()
    {
        fixture = std::make_unique<TimetableFixture>();
        fillSchool();
    }
    // Closes the shared database before dropping the fixture, then clears shared state so no
    // connection or cached value carries over to the next row.
    void cleanup()
    {
        timetableDb.close();
        fixture.reset();
        resetAllState();
    }

    // The rows show the rule: cut at the first line break (\r, \n or U+2028), turn tabs into
    // blanks, then trim ASCII and full-width blanks only at the ends. Blanks inside the text stay.
    // Text that ends up empty compares equal to QString().
    void typedTextIsCutTrimmedAndFreedOfControlCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("blanks at both ends") << u"  数学  "_s << u"数学"_s;
        QTest::newRow("second line dropped") << u"数学 \r\n第二行"_s << u"数学"_s;
        QTest::newRow("line feed alone") << u"数学\n"_s << u"数学"_s;
        QTest::newRow("unicode line separator") << u"第一\u2028第二"_s << u"第一"_s;
        QTest::newRow("tab inside becomes a blank") << u"高等\t数学"_s << u"高等 数学"_s;
        QTest::newRow("tabs at the ends go") << u"\t数学\t"_s << u"数学"_s;
        QTest::newRow("full-width blanks at both ends") << u"\u3000数学\u3000"_s << u"数学"_s;
        QTest::newRow("full-width blank at the end") << u"赵\u3000六\u3000"_s << u"赵\u3000六"_s;
        QTest::newRow("mixed blanks at both ends") << u" \u3000 数学\u3000 \u3000"_s << u"数学"_s;
        QTest::newRow("full-width blank inside kept") << u"高等\u3000数学"_s << u"高等\u3000数学"_s;
        QTest::newRow("only full-width blanks") << u"\u3000 \u3000"_s << QString();
        // The break comes first, so nothing is left before it and "数学" after it is lost.
        QTest::newRow("only a line break") << u"\r\n数学"_s << QString();
    }
    void typedTextIsCutTrimmedAndFreedOfControlCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QCOMPARE(cleanCellEntry(typed), stored);
    }

    // key is the id of the edited row. changes lists every cell that must take the stored text;
    // any other change in any table fails the test.
    void savingACellRewritesExactlyItsCopies_data()
    {
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<ListField>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("changes");

        using L = BasicList;
        using F = ListField;
        QTest::newRow("teacher id") << L::Teachers << F::Id << u"001"_s << u"010"_s << u"010"_s
                                    << QStringList{"tn.id@1", "pn.id@2,3", "fn.id@2,3", "tn1.id@1"};
        QTest::newRow("teacher name") << L::Teachers << F::Name << u"002"_s << u"王五"_s << u"王五"_s
                                      << QStringList{"tn.tn@2", "pn.tn@1", "fn.tn@1", "tn1.tn@2", "gkn.tn@1"};
        // The subject columns that already hold 数学 (fn.kn, pn.kn, gkn.kn) stay as they are, so
        // copies are matched by teacher columns only, not by value alone.
        QTest::newRow("teacher named like a subject")
            << L::Teachers << F::Name << u"001"_s << u"数学"_s << u"数学"_s
            << QStringList{"tn.tn@1", "pn.tn@2,3", "fn.tn@2,3", "tn1.tn@1", "gkn.tn@2"};
        // fn row 5 holds "émile" but still follows the rename of "Émile", so copies are matched
        // regardless of letter case, accented letters included.
        QTest::newRow("copy in another letter case")
            << L::Teachers << F::Name << u"004"_s << u"Emil"_s << u"Emil"_s << QStringList{"tn.tn@4", "fn.tn@5"};
        // The quote must reach the database as part of the value, in the lookup of the old name
        // and in the new text.
        QTest::newRow("name holding a quote") << L::Teachers << F::Name << u"003"_s << u"O'Neil"_s << u"O'Neil"_s
                                              << QStringList{"tn.tn@3", "fn.tn@4", "pn.tn@4"};
        QTest::newRow("subject id") << L::Subjects << F::Id << u"001"_s << u"011"_s << u"011"_s
                                    << QStringList{"kn.id@1", "fn.kd@1,3"};
        QTest::newRow("subject name") << L::Subjects << F::Name << u"001"_s << u"国语"_s << u"国语"_s
                                      << QStringList{"kn.kn@1", "fn.kn@1,3", "pn.kn@1,3", "gkn.kn@1"};
        // The cleaned text, not the typed text, is what gets written to every copy and returned.
        QTest::newRow("subject name typed with tab and second line")
            << L::Subjects << F::Name << u"002"_s << u"  高等\t数学  \r\n第二行"_s << u"高等 数学"_s
            << QStringList{"kn.kn@2", "fn.kn@2,5", "pn.kn@2", "gkn.kn@2"};
        QTest::newRow("teacher name typed with full-width blanks")
            << L::Teachers << F::Name << u"002"_s << u"\u3000赵\u3000六\u3000"_s << u"赵\u3000六"_s
            << QStringList{"tn.tn@2", "pn.tn@1", "fn.tn@1", "tn1.tn@2", "gkn.tn@1"};
        // gkn row 2 has id 002 like the class, so the class id is copied into gkn.id as well as
        // fn.cd.
        QTest::newRow("class id") << L::Classes << F::Id << u"002"_s << u"012"_s << u"012"_s
                                  << QStringList{"cn.id@2", "fn.cd@3", "gkn.id@2"};
        // The class's own-room lesson keeps the old name as its place key.
        QTest::newRow("class name") << L::Classes << F::Name << u"002"_s << u"高一3班"_s << u"高一3班"_s
                                    << QStringList{"cn.cn@2", "fn.cn@3", "pn.cn@3", "gkn.cn@2", "area@1,2"};
        // Class 005 is also unnamed but keeps its empty name, so empty names are never treated as
        // copies.
        QTest::newRow("unnamed class named") << L::Classes << F::Name << u"004"_s << u"高二1班"_s << u"高二1班"_s
                                             << QStringList{"cn.cn@4"};
        // Teachers 001 and 002 are the ones in grade 高一, hence tn rows 1 and 2.
        QTest::newRow("grade") << L::Grades << F::Name << u"001"_s << u"初一"_s << u"初一"_s
                               << QStringList{"gn.gn@1", "tn.gn@1,2"};
        QTest::newRow("grade id") << L::Grades << F::Id << u"002"_s << u"020"_s << u"020"_s << QStringList{"gn.id@2"};
        QTest::newRow("group") << L::Groups << F::Name << u"001"_s << u"文科组"_s << u"文科组"_s
                               << QStringList{"jn.jn@1", "tn.jn@1,2"};
        // Not the own-room lesson of the class 操场 (pn row 3).
        QTest::newRow("place") << L::Places << F::Name << u"001"_s << u"体育馆"_s << u"体育馆"_s
                               << QStringList{"rm.rm@1", "pn.rm@2", "pn.rmn@2"};
        QTest::newRow("place id") << L::Places << F::Id << u"001"_s << u"005"_s << u"005"_s << QStringList{"rm.id@1"};
        // Capacities are stored as whole numbers without leading zeros: "010" becomes "10", and
        // 12.5 rounds to the even 12.
        QTest::newRow("capacity without leading zero")
            << L::Places << F::Capacity << u"001"_s << u"010"_s << u"10"_s << QStringList{"rm.bs@1"};
        QTest::newRow("capacity rounded half to even")
            << L::Places << F::Capacity << u"002"_s << u"12.5"_s << u"12"_s << QStringList{"rm.bs@2"};
        QTest::newRow("activity") << L::Activities << F::Name << u"001"_s << u"外出"_s << u"外出"_s
                                  << QStringList{"jt.jt@1", "tn1.jt@1"};
        QTest::newRow("activity id") << L::Activities << F::Id << u"002"_s << u"009"_s << u"009"_s
                                     << QStringList{"jt.id@2"};
        // pn rows 1 and 3 are the Monday lessons. tn1 row 2 is 语文's unavailable Monday period. The
        // page settings in pp are not changed.
        QTest::newRow("day") << L::Days << F::Name << u"001"_s << u"周一"_s << u"周一"_s
                             << QStringList{"an.an@1", "pn.an@1,3", "gkn.an@1", "tn1.an@2", "area@1,2"};
        // Days 006 and 007 start empty, so naming them has no copies to rewrite.
        QTest::newRow("empty day slot named") << L::Days << F::Name << u"006"_s << u"星期六"_s << u"星期六"_s
                                              << QStringList{"an.an@6"};
        QTest::newRow("second empty day slot named") << L::Days << F::Name << u"007"_s << u"星期日"_s << u"星期日"_s
                                                     << QStringList{"an.an@7"};
        // The Tuesday and Monday lessons in 第二节 (pn rows 2 and 3), fixed lesson 2 and 张三's
        // unavailable period change. area is cleared as for a class rename.
        QTest::newRow("period") << L::Periods << F::Name << u"002"_s << u"第2节"_s << u"第2节"_s
                                << QStringList{"bn.bn@2", "pn.bn@2,3", "gkn.bn@2", "tn1.bn@1", "area@1,2"};
    }
    void savingACellRewritesExactlyItsCopies()
    {
        QFETCH(BasicList, list);
        QFETCH(ListField, field);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        QFETCH(QStringList, changes);

        const Snapshot before = snapshot();
        const SaveResult result = saveListCell(list, field, key, typed);
        QCOMPARE(result.message, QString());
        QCOMPARE(result.kind, SaveResult::Saved);
        QCOMPARE(result.text, stored);
        // The whole database must equal the old snapshot plus exactly the listed rewrites.
        QCOMPARE(lines(snapshot()), lines(changed(before, changes, stored)));
        // The save must have committed or rolled back its own transaction before returning.
        QVERIFY(!timetableDb.inTransaction());
    }

    // Each message is the exact text shown to the user. The rows pin down which check answers
    // first for each kind of bad input.
    void refusedEntriesWriteNothing_data()
    {
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<ListField>("field");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");

        using L = BasicList;
        using F = ListField;
        const QString nameLength = u"此处字符个数应在 20和 1 之间"_s;
        const QString idRange = u"此处数字应在 999和 1 之间"_s;
        const QString idForm = u"编号用三个数字表示，如1号应为001"_s;
        const QString notNumber = u" 输入的不是数子"_s;
        QTest::newRow("empty name") << L::Teachers << F::Name << u"001"_s << QString() << nameLength;
        // Cleaning cuts at the line break and leaves nothing, so the length check refuses it.
        QTest::newRow("blanks only") << L::Subjects << F::Name << u"001"_s << u"   \r\n语文"_s << nameLength;
        // Twenty characters is the upper bound, so 21 is refused.
        QTest::newRow("21 characters") << L::Classes << F::Name << u"001"_s << QString(21, u'班') << nameLength;
        QTest::newRow("id of letters") << L::Teachers << F::Id << u"001"_s << u"abc"_s << notNumber;
        // An empty id fails the number check before any range or form check.
        QTest::newRow("empty id") << L::Teachers << F::Id << u"001"_s << u""_s << notNumber;
        // Seven digits get their own message, while four digits ("0001") get the three-digit form
        // message.
        QTest::newRow("id of seven digits") << L::Teachers << F::Id << u"001"_s << u"0000001"_s
                                            << u" 输入的数字太多"_s;
        QTest::newRow("id of one digit") << L::Subjects << F::Id << u"001"_s << u"7"_s << idForm;
        // "+01", "1.5" and "7" may read as numbers but are refused for not being exactly three
        // digits.
        QTest::newRow("id with a sign") << L::Subjects << F::Id << u"001"_s << u"+01"_s << idForm;
        QTest::newRow("id with a fraction") << L::Subjects << F::Id << u"001"_s << u"1.5"_s << idForm;
        QTest::newRow("id of four digits") << L::Subjects << F::Id << u"001"_s << u"0001"_s << idForm;
        // 000 has the right form but lies below the range 1–999.
        QTest::newRow("id 000") << L::Teachers << F::Id << u"001"_s << u"000"_s << idRange;
        QTest::newRow("id taken") << L::Teachers << F::Id << u"001"_s << u"002"_s << u"此编号已存在"_s;
        QTest::newRow("name taken") << L::Teachers << F::Name << u"001"_s << u"语文"_s << u"此字符内容已存在"_s;
        // The name check ignores letter case: "émile" collides with teacher 004 "Émile".
        QTest::newRow("name taken in another letter case")
            << L::Teachers << F::Name << u"001"_s << u"émile"_s << u"此字符内容已存在"_s;
        QTest::newRow("name taken, typed between full-width blanks")
            << L::Subjects << F::Name << u"001"_s << u"\u3000数学\u3000"_s << u"此字符内容已存在"_s;
        QTest::newRow("name taken, typed between mixed blanks")
            << L::Teachers << F::Name << u"001"_s << u" \u3000语文 \u3000"_s << u"此字符内容已存在"_s;
        // The check does not exclude the edited row itself, so changing only the case of a name is
        // refused.
        QTest::newRow("own name in another letter case")
            << L::Teachers << F::Name << u"004"_s << u"ÉMILE"_s << u"此字符内容已存在"_s;
        QTest::newRow("period name taken") << L::Periods << F::Name << u"009"_s << u"第一节"_s
                                           << u"此字符内容已存在"_s;
        QTest::newRow("the pseudo-teacher") << L::Teachers << F::Name << u"001"_s << u"无教师"_s
                                            << u"“无教师”表示没有任课教师，不能作为教师姓名"_s;
        // Day and period ids cannot be edited at all; any typed id is refused.
        QTest::newRow("day id") << L::Days << F::Id << u"001"_s << u"008"_s << u"星期总数固定，星期编号不可编辑"_s;
        QTest::newRow("period id") << L::Periods << F::Id << u"001"_s << u"013"_s
                                   << u"节次总数固定，节次编号不可编辑"_s;
        QTest::newRow("capacity 0") << L::Places << F::Capacity << u"001"_s << u"0"_s << idRange;
        QTest::newRow("capacity 1000") << L::Places << F::Capacity << u"001"_s << u"1000"_s << idRange;
        // 9e9 parses as a number and so fails on range, while "inf" is refused as not a number.
        QTest::newRow("capacity 9e9") << L::Places << F::Capacity << u"001"_s << u"9e9"_s << idRange;
        QTest::newRow("capacity not a number") << L::Places << F::Capacity << u"001"_s << u"inf"_s << notNumber;
        // Key 099 matches no row, so the save is refused instead of writing anything.
        QTest::newRow("row gone") << L::Teachers << F::Name << u"099"_s << u"李四"_s
                                  << u"该行已不在表中，请刷新后再编辑"_s;
    }
    void refusedEntriesWriteNothing()
    {
        QFETCH(BasicList, list);
        QFETCH(ListField, field);
        QFETCH(QString, key);
        QFETCH(QString, typed);
        QFETCH(QString, message);

        const QStringList before = lines(snapshot());
        const SaveResult result = saveListCell(list, field, key, typed);
        QCOMPARE(result.kind, SaveResult::Refused);
        QCOMPARE(result.message, message);
        // A refusal must leave every table exactly as it was.
        QCOMPARE(lines(snapshot()), before);
    }

    // The typed text is compared with the stored value after cleaning, and for capacities after
    // conversion to a number. So "2.0" matches the stored 2 and comes back as "2".
    void savingTheStoredValueWritesNothing_data()
    {
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<ListField>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("same id") << BasicList::Teachers << ListField::Id << u"001"_s << u"001"_s;
        QTest::newRow("same name with blanks") << BasicList::Teachers << ListField::Name << u"  张三 "_s << u"张三"_s;
        QTest::newRow("same capacity written otherwise")
            << BasicList::Places << ListField::Capacity << u"2.0"_s << u"2"_s;
    }
    void savingTheStoredValueWritesNothing()
    {
        QFETCH(BasicList, list);
        QFETCH(ListField, field);
        QFETCH(QString, typed);
        QFETCH(QString, shown);

        const QStringList before = lines(snapshot());
        // Every row edits entry 001: teacher 张三 or place 操场 with capacity 2.
        const SaveResult result = saveListCell(list, field, u"001"_s, typed);
        QCOMPARE(result.kind, SaveResult::Unchanged);
        QCOMPARE(result.text, shown);
        QCOMPARE(lines(snapshot()), before);
    }

    // An entry such as "tn.gn@1,2" empties those cells and leaves the rows; an entry without a
    // column removes the rows.
    void deletingAnEntryRemovesItsDependentRows_data()
    {
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QStringList>("changes"); // cells emptied, rows gone

        using L = BasicList;
        // fn and pn rows 2 and 3, tn1 row 1 and gkn row 2 all belong to 张三, so they are removed
        // along with him.
        QTest::newRow("teacher") << L::Teachers << u"001"_s
                                 << QStringList{"tn@1", "fn@2,3", "pn@2,3", "tn1@1", "gkn@2"};
        QTest::newRow("teacher named like a subject")
            << L::Teachers << u"002"_s << QStringList{"tn@2", "fn@1", "pn@1", "tn1@2", "gkn@1"};
        QTest::newRow("name holding a quote") << L::Teachers << u"003"_s << QStringList{"tn@3", "fn@4", "pn@4"};
        QTest::newRow("subject") << L::Subjects << u"001"_s << QStringList{"kn@1", "fn@1,3", "pn@1,3", "gkn@1"};
        // Deleting class 操场 removes its lessons and clears both area rows. pn row 2, held in the
        // place 操场, stays.
        QTest::newRow("class named like a place")
            << L::Classes << u"002"_s << QStringList{"cn@2", "fn@3", "pn@3", "gkn@2", "area@1,2"};
        // The other unnamed class (005) stays.
        QTest::newRow("unnamed class") << L::Classes << u"004"_s << QStringList{"cn@4"};
        // Grade and group deletions empty the teachers' gn and jn cells instead of removing the
        // teachers.
        QTest::newRow("grade") << L::Grades << u"001"_s << QStringList{"gn@1", "tn.gn@1,2"};
        QTest::newRow("group") << L::Groups << u"001"_s << QStringList{"jn@1", "tn.jn@1,2"};
        // The own-room lesson of the class 操场 (pn row 3) stays.
        QTest::newRow("place named like a class") << L::Places << u"001"_s << QStringList{"rm@1", "pn@2"};
        // The unavailable period stays, with its activity cleared.
        QTest::newRow("activity") << L::Activities << u"001"_s << QStringList{"jt@1", "tn1.jt@1"};
        // The day row stays with an empty name because the number of slots is fixed; every lesson,
        // fixed lesson and unavailable period on that day is removed.
        QTest::newRow("day") << L::Days << u"001"_s
                             << QStringList{"an.an@1", "pn@1,3", "gkn@1", "tn1@2", "area@1,2"};
        // A deleted period keeps its row but loses its name and its g, ap and n1 settings.
        QTest::newRow("period") << L::Periods << u"002"_s
                                << QStringList{"bn.g@2",  "bn.ap@2", "bn.n1@2",  "bn.bn@2",
                                               "pn@2,3", "gkn@2",   "tn1@1",    "area@1,2"};
        // Deleting an unnamed slot changes nothing but still reports success.
        QTest::newRow("empty day slot") << L::Days << u"006"_s << QStringList{};
    }
    void deletingAnEntryRemovesItsDependentRows()
    {
        QFETCH(BasicList, list);
        QFETCH(QString, key);
        QFETCH(QStringList, changes);

        const Snapshot before = snapshot();
        // deleteListEntry returns true when the id exists, even if nothing depends on it.
        QVERIFY(deleteListEntry(list, key));
        QCOMPARE(lines(snapshot()), lines(changed(before, changes, QString())));
        QVERIFY(!timetableDb.inTransaction());
    }

    // A missing id gives false for ordinary lists and for the fixed slot lists alike, with no
    // writes.
    void deletingAMissingIdChangesNothing()
    {
        const QStringList before = lines(snapshot());
        QVERIFY(!deleteListEntry(BasicList::Teachers, u"099"_s));
        QVERIFY(!deleteListEntry(BasicList::Days, u"099"_s));
        QCOMPARE(lines(snapshot()), before);
    }

    // The spacing around the name differs from list to list and must match exactly; an empty name
    // leaves only the blanks.
    void deleteQuestionsNameTheEntry()
    {
        QCOMPARE(deleteQuestion(BasicList::Teachers, u"张三"_s), u"确认删除 张三  的教师吗?"_s);
        QCOMPARE(deleteQuestion(BasicList::Periods, u"第一节"_s), u"确认删除  第一节  的节次吗?"_s);
        QCOMPARE(deleteQuestion(BasicList::Classes, QString()), u"确认删除    班级吗?"_s);
        // selectionMessage is a byte string, read here as UTF-8.
        QCOMPARE(QString::fromUtf8(basicList(BasicList::Activities).selectionMessage), u"选中活动"_s);
    }

    // The new id is one above the highest existing id, in three digits, with the remaining cells
    // empty. Gaps are not filled: after 005 comes 006. An empty list starts at 001, and once 999
    // exists the add is refused.
    void addingAnEntryTakesTheNextId_data()
    {
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("row"); // the new row; empty: refused
        // Four teachers exist, so the next is 005; the new tn row has four cells.
        QTest::newRow("teacher") << BasicList::Teachers << QString() << u"005|||"_s;
        QTest::newRow("subject") << BasicList::Subjects << QString() << u"004||"_s;
        QTest::newRow("place") << BasicList::Places << QString() << u"003||"_s;
        QTest::newRow("empty list") << BasicList::Activities << u"delete from jt"_s << u"001|"_s;
        QTest::newRow("gaps stay") << BasicList::Grades << u"insert into gn (id, gn) values ('005', '高三')"_s
                                   << u"006|"_s;
        QTest::newRow("998 is followed by 999")
            << BasicList::Groups << u"insert into jn (id, jn) values ('998', '末组')"_s << u"999|"_s;
        QTest::newRow("999 is the last") << BasicList::Classes << u"insert into cn (id, cn) values ('999', '末班')"_s
                                         << QString();
    }
    void addingAnEntryTakesTheNextId()
    {
        QFETCH(BasicList, list);
        QFETCH(QString, setup);
        QFETCH(QString, row);
        // The setup statement runs after fillSchool, so it works on the filled school.
        if (!setup.isEmpty())
            TimetableFixture::exec(setup);
        // The table name comes from the list's info as a Latin-1 byte string.
        const QString select = u"select * from %1 order by rowid"_s.arg(QString::fromLatin1(basicList(list).table));
        const QStringList before = TimetableFixture::rows(select);

        const AddResult result = addListEntry(list);
        if (row.isEmpty()) {
            QVERIFY(!result.added);
            QCOMPARE(result.message, u"编号已到最大值，请将现有最大值改小后再增加。"_s);
            QCOMPARE(TimetableFixture::rows(select), before);
        } else {
            QVERIFY(result.added);
            QCOMPARE(result.id, row.section(u'|', 0, 0));
            // The new row must be appended at the end and no other row may change.
            QCOMPARE(TimetableFixture::rows(select), before + QStringList{row});
        }
    }

    // Days and periods have a fixed number of rows: adding throws AppError, and an keeps its 7
    // rows.
    void slotsTakeNoNewRows()
    {
        QVERIFY_THROWS_EXCEPTION(AppError, addListEntry(BasicList::Days));
        QVERIFY_THROWS_EXCEPTION(AppError, addListEntry(BasicList::Periods));
        QCOMPARE(TimetableFixture::rows(u"select count(*) from an"_s), QStringList{u"7"_s});
    }

    // A statement that fails inside a carried change undoes the whole change
    // and reaches the caller.
    void aFailingStatementLeavesEveryTableAsItWas_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<bool>("deleting");
        QTest::addColumn<BasicList>("list");
        QTest::addColumn<QString>("key");
        QTest::newRow("teacher rename, last copy refused")
            << u"before update on gkn"_s << false << BasicList::Teachers << u"001"_s;
        QTest::newRow("class rename, copy area refused")
            << u"before delete on area"_s << false << BasicList::Classes << u"001"_s;
        QTest::newRow("teacher delete, not-available periods refused")
            << u"before delete on tn1"_s << true << BasicList::Teachers << u"001"_s;
        QTest::newRow("period delete, lessons refused")
            << u"before delete on pn"_s << true << BasicList::Periods << u"002"_s;
    }
    // The trigger makes one statement of the change abort, partway through a save or delete.
    void aFailingStatementLeavesEveryTableAsItWas()
    {
        QFETCH(QString, trigger);
        QFETCH(bool, deleting);
        QFETCH(BasicList, list);
        QFETCH(QString, key);
        // raise(abort) fails only the statement the trigger fires on. The earlier statements of
        // the same change must still be undone, so the whole database has to match the snapshot
        // taken before.
        TimetableFixture::exec(u"create trigger refuse %1 begin select raise(abort, 'refused'); end"_s.arg(trigger));

        const QStringList before = lines(snapshot());
        if (deleting)
            QVERIFY_THROWS_EXCEPTION(AppError, deleteListEntry(list, key));
        else
            QVERIFY_THROWS_EXCEPTION(AppError, saveListCell(list, ListField::Name, key, u"新名"_s));
        // The failure must also close the transaction, not leave it open for the next write.
        QVERIFY(!timetableDb.inTransaction());
        QCOMPARE(lines(snapshot()), before);
    }

    // Checks the copy tables and the list descriptions against the real schema. A "limit 0" query
    // returns the column names without reading any rows.
    void everyCopyNamesARealColumn()
    {
        for (const ValueCopy& copy : valueCopies()) {
            const QStringList columns =
                timetableDb.query(u"select * from %1 limit 0"_s.arg(QString::fromLatin1(copy.table))).columns();
            QVERIFY2(columns.contains(QString::fromLatin1(copy.column)), copy.column);
        }
        for (const BasicListInfo& info : basicLists()) {
            const QStringList columns =
                timetableDb.query(u"select * from %1 limit 0"_s.arg(QString::fromLatin1(info.table))).columns();
            // Each list's table must have exactly columnCount columns, with its name column
            // second, after the id.
            QCOMPARE(columns.size(), info.columnCount);
            QCOMPARE(columns.at(1), QString::fromLatin1(info.nameColumn));
        }
    }
};

TEST_RUNNER(TestBasicLists)
#include "tst_basiclists.moc"
