/*
 * Turns a block pasted from a spreadsheet into names and appends the new ones to one basic list.
 * firstColumnCells splits the block into first-column cells. importNames checks their length,
 * stages the non-empty cells in the dn table and asks SQL for duplicates. It then compares them
 * with the list's own names in a case-ignoring set and inserts the rest with consecutive ids.
 * Every refusal goes through refused, which also sets the shared failureFlag.
 */
#include "nameimport.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"
#include "platform/textcompare.h"

#include <set>

using namespace Qt::StringLiterals;

namespace {

constexpr int longestName = 20;

// Orders names by compareNoCase, so the std::set below treats names that differ only in letter
// case as one entry.
struct NoCaseLess {
    bool operator()(const QString& a, const QString& b) const { return compareNoCase(a, b) < 0; }
};

// Sets failureFlag to -1 before returning, so callers that read the flag see the refusal as well
// as the result.
NameImportResult refused(const QString& message)
{
    failureFlag = -1;
    return {false, 0, message};
}

const QString idLimitMessage = u"现有的编号已到最大值，改小后再导入。"_s;

} // namespace

QStringList firstColumnCells(const QString& block)
{
    QStringList cells;
    qsizetype start = 0;
    const qsizetype size = block.size();
    // A trailing line end adds no empty cell, because start then equals size; "a\n\nb" gives the
    // cells "a", "" and "b".
    while (start < size && cells.size() < importRowLimit) {
        qsizetype end = start;
        while (end < size && block.at(end) != u'\r' && block.at(end) != u'\n')
            ++end;
        const QStringView row = QStringView(block).mid(start, end - start);
        const qsizetype tab = row.indexOf(u'\t');
        // Only the text before the first tab is kept; a row without a tab is taken whole.
        cells << trimNameBlanks((tab < 0 ? row : row.left(tab)).toString());
        // One line end: CR LF, or a CR or LF alone.
        if (end < size && block.at(end) == u'\r' && end + 1 < size && block.at(end + 1) == u'\n')
            ++end;
        // For "a\r\nb", end stops at 1, moves to 2 past the LF, and start becomes 3 at "b".
        start = end + 1;
    }
    return cells;
}

NameImportResult importNames(BasicList list, const QString& block)
{
    const BasicListInfo& info = basicList(list);
    const QString table = QString::fromLatin1(info.table);
    const QString nameColumn = QString::fromLatin1(info.nameColumn);
    failureFlag = 0;

    const QStringList cells = firstColumnCells(block);
    for (const QString& cell : cells)
        if (characterCount(cell) > longestName)
            return refused(u"字符数大于20,导入失败!"_s);

    Transaction transaction(timetableDb);
    // dn is emptied first, so the duplicate query sees only this block's names.
    deleteAllRows(u"dn"_s);
    QList<QVariantList> names;
    for (const QString& cell : cells)
        if (!cell.isEmpty())
            names.append({cell});
    insertRows(u"dn"_s, 1, names);

    // dn.tn compares with letter case ignored, so names differing only in
    // case group together.
    sharedRecordset1 =
        timetableDb.query(u"select tn from dn group by tn having count(*) >= 2 order by tn limit 1"_s);
    if (!sharedRecordset1.isEmpty())
        return refused(sharedRecordset1.text(0, 0) + u"名称有相同的!"_s);

    sharedRecordset1 = timetableDb.query(u"select tn from dn order by rowid"_s);
    const QueryResult staged = sharedRecordset1;
    if (list == BasicList::Teachers)
        for (int r = 0; r < staged.rowCount(); ++r)
            if (equalsNoCase(staged.text(r, 0), u"无教师"_s))
                return refused(u"“无教师”表示没有任课教师，不能作为教师姓名"_s);

    // next is the id the first new name would get; above 999 not even one name fits.
    const int next = nextTableId(table);
    if (next > 999)
        return refused(idLimitMessage);

    std::set<QString, NoCaseLess> held;
    // Reads every name the list already holds, so staged names already present are skipped rather
    // than refused.
    const QueryResult existing =
        timetableDb.query(u"select %1 from %2"_s.arg(Database::requireIdentifier(nameColumn), table));
    for (int r = 0; r < existing.rowCount(); ++r)
        held.insert(existing.text(r, 0));
    QStringList added;
    for (int r = 0; r < staged.rowCount(); ++r)
        if (!held.count(staged.text(r, 0)))
            added << staged.text(r, 0);
    // With next 998 and 3 new names the ids would run 998, 999, 1000; 1000 passes 999, so the
    // whole import is refused.
    if (next + added.size() - 1 > 999)
        return refused(idLimitMessage);

    QList<QVariantList> rows;
    for (int i = 0; i < added.size(); ++i)
        rows.append({formatId3(next + i), added.at(i)});
    insertRows(table, info.columnCount, rows);
    // Every earlier return comes before this commit.
    transaction.commit();
    failureFlag = 0;
    return {true, int(added.size()), QString()};
}
