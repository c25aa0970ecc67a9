#pragma once
#include <QString>

// The timetable the main program opened last, as pk.mdb's `nowtt` row names it.
struct ReportedTimetable {
    bool systemDbRead = false; // pk.mdb could be opened and read
    bool hasRow = false;       // `nowtt` held a row
    QString name;              // `kb`
    QString path;              // `dbstr`
};

// Opens pk.mdb of the program folder, reads the first row of `nowtt` and
// closes it again: nothing stays open while the window waits.
ReportedTimetable readReportedTimetable();

// "<folder>/<name>.mdb"
QString reportTarget(const QString& folder, const QString& name);

enum class ReportOutcome {
    Saved,
    SystemDbUnreadable, // pk.mdb missing, damaged or keyed otherwise
    NoTimetable,        // no timetable opened yet
    FileMissing,        // the timetable's file is gone
    SameFile,           // the chosen folder is the timetable's own folder
    ProgramRunning,     // the main program holds its folder's lock
    Failed,             // the copy failed (folder gone, read-only…); logged only
};

// Copies the timetable's file (and its journal, when one lies beside it) into
// folder as "<name>.mdb", each into a temporary file renamed into place.
ReportOutcome saveErrorReport(const ReportedTimetable& timetable, const QString& folder);
