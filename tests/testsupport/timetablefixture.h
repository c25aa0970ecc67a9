#pragma once
#include "programfolder.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/dberror.h"

#include <QStringList>
#include <QVariantList>

// Makes name/path the open timetable, as the timetable list does before it
// shows the menu; the menu's activation opens the databases.
void setOpenTimetable(const QString& name, const QString& path);
// makeTimetable, then setOpenTimetable; returns the path.
QString makeOpenTimetable(const ProgramFolderFixture& folder, const QString& name);

// A fresh program folder with one timetable made from the template and open
// in timetableDb. Listed, it is also listed in kb under the id and opened as
// the main menu's activation opens it: the open timetable of the shared
// state, with systemDb on pk.mdb.
class TimetableFixture : public ProgramFolderFixture {
public:
    enum Listing { Unlisted, Listed };
    explicit TimetableFixture(Listing listing = Unlisted, const QString& name = QStringLiteral("测试课表"),
                              qlonglong id = 1);

    QString timetableName() const { return name_; }
    QString timetablePath() const { return path_; }

    // Runs a statement of fixed text with bound values on timetableDb.
    static void exec(const QString& sql, const QVariantList& params = {});
    // Each row of the query on timetableDb as its values joined by "|".
    static QStringList rows(const QString& sql, const QVariantList& params = {});

private:
    QString name_;
    QString path_;
};

// A teacher row that tells the contents of two timetable files apart.
void writeMarker(const QString& timetablePath, const QString& marker);
QString readMarker(const QString& timetablePath);
