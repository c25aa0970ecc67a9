/*
 * Gives each test a fresh timetable file, opened as timetableDb and, when listed, also registered
 * in pk.mdb and set as the open timetable with the system database opened. exec and rows run SQL
 * on that shared timetableDb, so helpers can use them through the fixture class without an
 * instance. The marker helpers put one named teacher into a file and read it back.
 */
#include "timetablefixture.h"
#include "tablerows.h"

#include "common/sharedstate.h"
#include "platform/database.h"

void setOpenTimetable(const QString& name, const QString& path)
{
    openTimetableName = name;
    openTimetablePath = path;
    // Resets timetableOpened together with the name and path.
    timetableOpened = -1;
}

QString makeOpenTimetable(const ProgramFolderFixture& folder, const QString& name)
{
    const QString path = makeTimetable(folder, name);
    setOpenTimetable(name, path);
    return path;
}

TimetableFixture::TimetableFixture(Listing listing, const QString& name, qlonglong id)
    : name_(name), path_(makeTimetable(*this, name))
{
    if (listing == Listed) {
        const QString pk = file(QStringLiteral("pk.mdb"));
        // The kb row goes into pk.mdb before systemDb opens it with the system key.
        addKbRow(pk, id, name);
        setOpenTimetable(name, path_);
        systemDb.open(pk, systemKey());
    }
    // Opened in both cases, so an unlisted timetable can still be written and read.
    timetableDb.open(path_);
}

void TimetableFixture::exec(const QString& sql, const QVariantList& params)
{
    timetableDb.execute(sql, params);
}

QStringList TimetableFixture::rows(const QString& sql, const QVariantList& params)
{
    return queryRows(timetableDb, sql, params);
}

void writeMarker(const QString& timetablePath, const QString& marker)
{
    Database db;
    db.open(timetablePath);
    // Deleting every tn row first leaves the marker as the only teacher, with id 001.
    db.execute(QStringLiteral("delete from tn"));
    db.execute(QStringLiteral("insert into tn (id, tn, jn, gn) values ('001', ?, '', '')"), {marker});
}

QString readMarker(const QString& timetablePath)
{
    Database db;
    db.open(timetablePath);
    const QueryResult r = db.query(QStringLiteral("select tn from tn order by rowid"));
    // The first teacher by rowid, or an empty string when tn has no row.
    return r.isEmpty() ? QString() : r.text(0, 0);
}
