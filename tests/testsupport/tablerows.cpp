/*
 * Turns query results and files back into plain text and bytes for comparison in tests. queryRows
 * is the one formatter, joining each row's cells with "|"; fileRows and tableContents read whole
 * tables in rowid order, from another file or from the open timetable, and the pn helpers show
 * lessons as text or as SQLite storage type and bytes.
 */
#include "tablerows.h"

#include "common/sharedstate.h"

#include <QFile>

using namespace Qt::StringLiterals;

QStringList queryRows(Database& db, const QString& sql, const QVariantList& params)
{
    const QueryResult r = db.query(sql, params);
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c)
            cells << r.text(i, c);
        // A cell holding "|" cannot be told from two cells in the joined text.
        out << cells.join(u'|');
    }
    return out;
}

QStringList fileRows(const QString& path, const QString& table)
{
    Database db;
    db.open(path);
    // The table name is concatenated into SQL, so it passes requireIdentifier first.
    return queryRows(db, u"select * from "_s + Database::requireIdentifier(table) + u" order by rowid"_s);
}

QMap<QString, QStringList> tableContents(const QStringList& tables)
{
    QMap<QString, QStringList> contents;
    for (const QString& table : tables)
        contents[table] =
            queryRows(timetableDb, u"select * from "_s + Database::requireIdentifier(table) + u" order by rowid"_s);
    return contents;
}

QStringList lessonRows()
{
    return queryRows(timetableDb, u"select rowid, * from pn order by rowid"_s);
}

QStringList storedLessons()
{
    QStringList columns;
    for (const QString& c : {u"cn"_s, u"ad"_s, u"an"_s, u"bd"_s, u"bn"_s, u"kn"_s, u"tn"_s, u"id"_s, u"jd"_s, u"rm"_s,
                             u"jm"_s, u"lk"_s, u"wkn"_s, u"wk"_s, u"rmn"_s, u"zk"_s})
        columns << u"typeof(%1) || ':' || hex(%1)"_s.arg(c);
    return queryRows(timetableDb, u"select rowid, "_s + columns.join(u", "_s) + u" from pn order by rowid"_s);
}

QByteArray timetableFileBytes()
{
    QFile file(timetableDb.path());
    // An unreadable file gives an empty array rather than a failure.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
