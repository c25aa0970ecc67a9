/*
 * Answers find-first questions about the open timetable through small queries whose result stays
 * in sharedRecordset3. findFirstRow runs a whole query and compares its rows in code with letter
 * case ignored. The id look-ups build a one-row query per table through idOfFirst and firstText.
 * The existence tests return -1 for found and 0 for not found, and valueExistsInTable also stores
 * that answer in recordExists.
 */
#include "lookups.h"
#include "sharedstate.h"

#include "platform/textcompare.h"

#include <QStringList>

int findFirstRow(const QString& select, const QStringList& columns, const QStringList& values)
{
    // Values pair with columns by position, so the two counts must match before anything is read.
    if (columns.size() != values.size())
        throw DbError(3265, QStringLiteral("字段与值的个数不符"));
    // The select runs without bound values; only its own text decides which rows come back.
    sharedRecordset3 = timetableDb.query(select);
    const QueryResult rows = sharedRecordset3;
    QList<int> indexes;
    for (const QString& c : columns) {
        // All columns are resolved before any row is compared, so a missing column throws even
        // when the result has no rows.
        const int i = rows.columnIndex(c);
        if (i < 0)
            throw DbError(3265, QStringLiteral("查询结果中没有字段 %1").arg(c));
        indexes << i;
    }
    // Returns the result's row index, not an id: with columns {tn} and values {"abc"}, a first row
    // holding "ABC" gives 0.
    for (int r = 0; r < rows.rowCount(); ++r) {
        bool all = true;
        for (int k = 0; k < indexes.size() && all; ++k)
            all = equalsNoCase(rows.text(r, indexes.at(k)), values.at(k));
        if (all)
            return r;
    }
    return -1;
}

namespace {

// The column of the first row of a find-first query of fixed text, run into
// sharedRecordset3; "" when it found none. Each query below is answered
// from an index of the template (the name column, then id), so a look-up
// reads one row however large the table.
QString firstText(const QString& select, const QVariantList& values, const QString& column)
{
    sharedRecordset3 = timetableDb.query(select, values);
    // An empty result gives "".
    return sharedRecordset3.isEmpty() ? QString() : sharedRecordset3.text(0, column);
}

QString idOfFirst(const QString& table, const QString& nameColumn, const QString& name)
{
    // Text columns compare with the Unicode NOCASE collation, so "=" ignores
    // letter case as the names' own comparison does.
    return firstText(QStringLiteral("select * from %1 where %2 = ? order by id, rowid limit 1")
                         .arg(Database::requireIdentifier(table), Database::requireIdentifier(nameColumn)),
                     {name}, QStringLiteral("id"));
}

} // namespace

QString teacherIdByName(const QString& teacherName)
{
    // The exact text is tested here, so another letter-case spelling of it goes on to the tn
    // look-up.
    if (teacherName == QStringLiteral("无教师"))
        return QStringLiteral("000");
    return idOfFirst(QStringLiteral("tn"), QStringLiteral("tn"), teacherName);
}

QString periodIdByName(const QString& periodName)
{
    return idOfFirst(QStringLiteral("bn"), QStringLiteral("bn"), periodName);
}

QString dayIdByName(const QString& dayName)
{
    return idOfFirst(QStringLiteral("an"), QStringLiteral("an"), dayName);
}

QString findAssignedTeacher(const QString& className, const QString& subjectName)
{
    // Matches class and subject by the names stored in fn, not by their ids.
    return firstText(QStringLiteral("select * from fn where cn = ? and kn = ? order by rowid limit 1"),
                     {className, subjectName}, QStringLiteral("tn"));
}

int assignmentExists(const QString& className, const QString& subjectName)
{
    sharedRecordset3 = timetableDb.query(QStringLiteral("select * from fn where cn = ? and kn = ? order by rowid limit 1"),
                                         {className, subjectName});
    // Found is -1 and not found is 0, as in valueExistsInTable.
    return sharedRecordset3.isEmpty() ? 0 : -1;
}

int fixedLessonExists(const QString& className, const QString& dayName, const QString& periodName,
                      const QString& subjectName)
{
    sharedRecordset3 = timetableDb.query(
        QStringLiteral("select * from gkn where cn = ? and an = ? and bn = ? and kn = ? order by rowid limit 1"),
        {className, dayName, periodName, subjectName});
    return sharedRecordset3.isEmpty() ? 0 : -1;
}

QString subjectIdByName(const QString& subjectName)
{
    return idOfFirst(QStringLiteral("kn"), QStringLiteral("kn"), subjectName);
}

QString classIdByName(const QString& className)
{
    return idOfFirst(QStringLiteral("cn"), QStringLiteral("cn"), className);
}

qint16 valueExistsInTable(const QString& table, const QString& field, const QVariant& value)
{
    // recordExists is reset first, so it holds 0 even when the query throws.
    recordExists = 0;
    sharedRecordset3 = timetableDb.query(QStringLiteral("select * from %1 where %2 = ? order by rowid limit 1")
                                             .arg(Database::requireIdentifier(table), Database::requireIdentifier(field)),
                                         {value});
    // Only the presence of a row counts; which row it is does not matter, as the query stops at
    // one.
    if (!sharedRecordset3.isEmpty())
        recordExists = -1;
    return recordExists;
}
