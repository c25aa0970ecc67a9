/*
 * Imports the basic data of another timetable file into the open timetable. importBasicData
 * refuses the open timetable's own file and checks the source thoroughly. It then attaches the
 * source to timetableDb as schema "source" and compares each copied table's column layout. Only
 * then does it empty and refill the tables in one transaction, and it always detaches afterwards.
 * Each refusal or error becomes a returned message rather than an exception. otherTimetableNames
 * supplies the names the user can pick from.
 */
#include "timetableimport.h"
#include "filecheck.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"
#include "platform/dberror.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

const QString sourceAlias = u"source"_s;

// Emptied in this order; everything that names a basic entry goes with them.
const QStringList emptiedTables{u"an"_s, u"bn"_s, u"tn"_s, u"fn"_s,  u"cn"_s, u"kn"_s,   u"gkn"_s, u"tn1"_s,
                                u"jt"_s, u"rm"_s, u"gn"_s, u"jn"_s, u"pn"_s, u"area"_s, u"pp"_s};
// Then filled from the source, in this order.
const QStringList copiedTables{u"tn"_s, u"cn"_s, u"kn"_s, u"jn"_s, u"gn"_s,
                               u"pp"_s, u"rm"_s, u"an"_s, u"bn"_s, u"jt"_s};

// Asks for no rows (limit 0) only to learn the column names, joined with commas. Both names pass
// through requireIdentifier before entering the SQL text.
QString columnsOf(const QString& schema, const QString& table)
{
    return timetableDb
        .query(u"select * from %1.%2 limit 0"_s.arg(Database::requireIdentifier(schema),
                                                     Database::requireIdentifier(table)))
        .columns()
        .join(u',');
}

// The rows are copied column by column in table order, so the source's
// tables must have the open timetable's columns in the same order.
bool sameLayout()
{
    // The comparison ignores letter case, so source columns "a,B" match "a,b", but the same
    // columns in another order do not.
    for (const QString& table : copiedTables)
        if (columnsOf(sourceAlias, table).compare(columnsOf(u"main"_s, table), Qt::CaseInsensitive) != 0)
            return false;
    return true;
}

void replaceBasicData()
{
    Transaction transaction(timetableDb);
    // Every table in emptiedTables is cleared before any copy, including gkn, tn1 and area, which
    // are never refilled. An exception before commit leaves the transaction uncommitted.
    for (const QString& table : emptiedTables)
        deleteAllRows(table);
    for (const QString& table : copiedTables)
        timetableDb.execute(u"insert into main.%1 select * from %2.%1"_s.arg(Database::requireIdentifier(table),
                                                                             sourceAlias));
    transaction.commit();
}

const QString unchanged = u"现有课表未改变。"_s;

} // namespace

QStringList otherTimetableNames()
{
    // With collate nocase the open timetable is left out whatever its letter case. id desc puts
    // the newest first, and rowid orders equal ids.
    sharedRecordset1 = systemDb.query(u"select * from kb where kb <> ? collate nocase order by id desc, rowid"_s,
                                      {openTimetableName});
    const QueryResult rows = sharedRecordset1;
    QStringList names;
    const int column = rows.columnIndex(u"kb"_s);
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.text(r, column);
    return names;
}

BasicDataImportResult importBasicData(const QString& sourcePath)
{
    const QFileInfo source(sourcePath);
    // The exists() test comes first because canonicalFilePath is empty for a missing file, which
    // would match an equally missing open path.
    if (source.exists() && source.canonicalFilePath() == QFileInfo(openTimetablePath).canonicalFilePath())
        return {false, u"所选课表就是现在打开的课表，不能从它导入。"_s};
    switch (checkTimetableFile(sourcePath, true)) {
    case FileState::Good:
        break;
    case FileState::Missing:
        return {false, u"所选课表的文件已不存在，不能导入。"_s + unchanged};
    case FileState::InUse:
        return {false, u"所选课表的文件正被其他程序使用，请关闭该程序后再导入。"_s + unchanged};
    case FileState::Damaged:
        return {false, u"所选课表的文件已损坏或缺少数据表，不能导入。"_s + unchanged};
    }

    try {
        // Attaching happens only after the check passes; an attach failure returns before anything
        // is changed or needs detaching.
        timetableDb.attach(sourcePath, sourceAlias);
    } catch (const AppError& e) {
        logError(e);
        return {false, u"所选课表的文件不能读取（出错号码：%1）：%2。"_s.arg(e.number()).arg(errorKindText(e)) +
                           unchanged};
    }
    BasicDataImportResult result{true, QString()};
    try {
        // A layout mismatch is reported as damage. Neither a mismatch nor an error thrown while
        // replacing skips the detach below.
        if (sameLayout())
            replaceBasicData();
        else
            result = {false, u"所选课表的文件已损坏或缺少数据表，不能导入。"_s + unchanged};
    } catch (const AppError& e) {
        logError(e);
        result = {false, u"导入失败（出错号码：%1）：%2。"_s.arg(e.number()).arg(errorKindText(e)) + unchanged};
    }
    try {
        // A failed detach is only logged, and the result already decided is returned.
        timetableDb.detach(sourceAlias);
    } catch (const AppError& e) {
        logError(e);
    }
    return result;
}
