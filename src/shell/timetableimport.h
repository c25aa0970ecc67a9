#pragma once
#include <QString>
#include <QStringList>

// Replacing the basic data and page settings of the open timetable
// (timetableDb) by those of another timetable file.

// The names of the listed timetables (kb) other than the open one, the most
// recently created first. The rows are left in sharedRecordset1.
QStringList otherTimetableNames();

struct BasicDataImportResult {
    bool imported;
    QString message; // not imported: what the user is told
};

// Empties the basic lists, the assignments, the fixed lessons, the
// not-available periods, the placed lessons, the copy area and the page
// settings of the open timetable, then copies every row of the source's
// basic lists and page settings into it. The source is checked first
// (missing, in use, damaged, not laid out as a timetable) and read through
// ATTACH; the emptying and the copying run in one transaction, so on a
// refusal or an error the open timetable is left exactly as it was. The
// scratch tables dn and cp are not touched.
BasicDataImportResult importBasicData(const QString& sourcePath);
