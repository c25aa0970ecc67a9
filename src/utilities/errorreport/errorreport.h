#pragma once
#include "platform/dberror.h"

#include <QString>
#include <optional>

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
    Failed,             // the copy failed (folder gone, read-only, full…)
};

struct ReportResult {
    ReportOutcome outcome;
    std::optional<AppError> error; // why the copy failed
};

// Copies the timetable's file (and its journal, when one lies beside it) into
// folder as "<name>.mdb": both are written to temporary files first and
// renamed into place, so a failed copy leaves no part of itself behind.
ReportResult saveErrorReport(const ReportedTimetable& timetable, const QString& folder);
