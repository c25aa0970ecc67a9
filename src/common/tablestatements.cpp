/*
 * Builds and runs generic statements on timetableDb tables: deletes and updates keyed by equality
 * with collate nocase, inserts into the first columns of a table, and the next three-digit id.
 * Every table and column name passes Database::requireIdentifier before it enters the statement
 * text, while values go in as bound parameters. nextTableId and setFieldByKey leave a table in
 * sharedRecordset1, and nextTableId reports an exhausted id range through failureFlag.
 */
#include "tablestatements.h"
#include "sharedstate.h"

#include <QStringList>

namespace {

// "c1 = ? collate nocase and c2 = ? collate nocase": the equality of the
// whole program even where a column was declared without the collation.
QString whereEqual(const QStringList& columns)
{
    // Each column adds one placeholder, so the caller's values must come in the same order as the
    // columns.
    QStringList terms;
    for (const QString& c : columns)
        terms << Database::requireIdentifier(c) + QStringLiteral(" = ? collate nocase");
    return terms.join(QStringLiteral(" and "));
}

void deleteWhere(const QString& table, const QStringList& columns, const QStringList& values)
{
    QVariantList params;
    for (const QString& v : values)
        params << v;
    timetableDb.execute(
        QStringLiteral("delete from %1 where %2").arg(Database::requireIdentifier(table), whereEqual(columns)), params);
}

bool isThreeDigitId(const QString& id)
{
    // "007" passes; "7", "0070" and "00a" fail.
    if (id.size() != 3)
        return false;
    for (const QChar c : id)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

int nextTableId(const QString& table)
{
    // Reset first, so a -1 afterwards comes from this call alone.
    failureFlag = 0;
    sharedRecordset1 = timetableDb.query(
        QStringLiteral("select * from %1 order by id desc, rowid").arg(Database::requireIdentifier(table)));
    // Ids that are not three ASCII digits ("1000", "12", "０１２") are no
    // basic-list ids and must not decide the next one.
    const QueryResult rows = sharedRecordset1;
    int largest = 0;
    const int idColumn = rows.columnIndex(QStringLiteral("id"));
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString id = rows.text(r, idColumn);
        if (isThreeDigitId(id))
            largest = std::max(largest, id.toInt());
    }
    // With no valid id, largest stays 0 and the next id is 1; with "999" present it is 1000, which
    // sets failureFlag to -1 but is still returned, and formatId3 gives an empty text for it.
    const int next = largest + 1;
    if (next > 999)
        failureFlag = -1;
    return next;
}

QString formatId3(int number)
{
    // 7 gives "007" and 999 gives "999"; 0 and 1000 give an empty string.
    if (number < 1 || number > 999)
        return QString();
    return QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0'));
}

namespace {
// The insert of the first count columns of the table, in their declared order.
QString insertStatement(const QString& table, int count)
{
    const QString& name = Database::requireIdentifier(table);
    // limit 0 reads no rows but still yields the column names in declared order.
    const QStringList tableColumns = timetableDb.query(QStringLiteral("select * from %1 limit 0").arg(name)).columns();
    // Asking for more columns than the table has throws DbError 3265 and runs no insert.
    if (tableColumns.size() < count)
        throw DbError(3265, QStringLiteral("表 %1 没有 %2 个字段").arg(name).arg(count));
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < count; ++i) {
        columns << Database::requireIdentifier(tableColumns.at(i));
        marks << QStringLiteral("?");
    }
    return QStringLiteral("insert into %1 (%2) values (%3)").arg(name, columns.join(u','), marks.join(u','));
}

// Every value is stored as text: a number as its decimal digits.
QVariantList textParams(int count, const QVariantList& values)
{
    QVariantList params;
    // values.value(i) is invalid past the end and becomes an empty text, so a short row is padded
    // with empty strings.
    for (int i = 0; i < count; ++i)
        params << QVariant(values.value(i).toString());
    return params;
}
} // namespace

void insertRowValues(const QString& table, int count, const QVariant& value1, const QVariant& value2,
                     const QVariant& value3, const QVariant& value4, const QVariant& value5, const QVariant& value6,
                     const QVariant& value7)
{
    // A count outside 1 to 7 does nothing and raises no error.
    if (count < 1 || count > 7)
        return;
    timetableDb.execute(insertStatement(table, count),
                        textParams(count, {value1, value2, value3, value4, value5, value6, value7}));
}

void insertRows(const QString& table, int count, const QList<QVariantList>& rows)
{
    if (count < 1 || count > 7 || rows.isEmpty())
        return;
    // The statement is built once and reused for each row.
    const QString statement = insertStatement(table, count);
    for (const QVariantList& row : rows)
        timetableDb.execute(statement, textParams(count, row));
}

void setFieldByKey(const QString& table, const QString& keyColumn, const QString& keyValue, const QString& column,
                   const QVariant& newValue)
{
    const QString& name = Database::requireIdentifier(table);
    // Only the first matching row by rowid is updated; without a match nothing changes, but the
    // slot below is still refreshed.
    const QueryResult found =
        timetableDb.query(QStringLiteral("select rowid from %1 where %2 order by rowid limit 1").arg(name, whereEqual({keyColumn})),
                          {keyValue});
    if (!found.isEmpty())
        timetableDb.execute(
            QStringLiteral("update %1 set %2 = ? where rowid = ?").arg(name, Database::requireIdentifier(column)),
            {newValue, found.value(0, 0)});
    // The slot shows the table as it now stands, the edited row included.
    sharedRecordset1 = timetableDb.query(QStringLiteral("select * from %1").arg(name));
}

void addToFieldWhere(const QString& table, const QString& keyColumn, const QString& keyValue, const QString& column,
                     int amount)
{
    const QString& c = Database::requireIdentifier(column);
    // The column appears twice so it adds amount to its own value in every matching row; amount
    // binds before keyValue, in placeholder order.
    timetableDb.execute(QStringLiteral("update %1 set %2 = %2 + ? where %3")
                            .arg(Database::requireIdentifier(table), c, whereEqual({keyColumn})),
                        {amount, keyValue});
}

void renameValue(const QString& table, const QString& column, const QString& oldValue, const QString& newValue)
{
    const QString& c = Database::requireIdentifier(column);
    // The old value is matched with collate nocase, so renaming "abc" also renames a stored "ABC".
    timetableDb.execute(
        QStringLiteral("update %1 set %2 = ? where %3").arg(Database::requireIdentifier(table), c, whereEqual({c})),
        {newValue, oldValue});
}

void deleteAllRows(const QString& table)
{
    timetableDb.execute(QStringLiteral("delete from %1").arg(Database::requireIdentifier(table)));
}

void deleteRowsWhereField(const QString& table, const QString& column, const QString& value)
{
    deleteWhere(table, {column}, {value});
}

void deleteRowsWhereTwoFields(const QString& table, const QString& column1, const QString& value1,
                              const QString& column2, const QString& value2)
{
    deleteWhere(table, {column1, column2}, {value1, value2});
}

void deleteRowsWhereThreeFields(const QString& table, const QString& column1, const QString& value1,
                                const QString& column2, const QString& value2, const QString& column3,
                                const QString& value3)
{
    deleteWhere(table, {column1, column2, column3}, {value1, value2, value3});
}

void deleteRowsWhereFourFields(const QString& table, const QString& column1, const QString& value1,
                               const QString& column2, const QString& value2, const QString& column3,
                               const QString& value3, const QString& column4, const QString& value4)
{
    deleteWhere(table, {column1, column2, column3, column4}, {value1, value2, value3, value4});
}
