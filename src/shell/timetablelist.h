#pragma once
#include <QString>

// The actions of the timetable list on the system database (systemDb, table
// kb and nowtt) and the timetable files of the program folder. Each shows its
// own refusal or failure through the dialogs seam and returns false then.
// Each opens pk.mdb anew before it reads or writes it; a pk.mdb that has gone
// or is no longer the system database is told as at the list's activation,
// every handle is closed, the program folder is left as it was, and the
// program ends.

// A typed name as it is kept: white space and invisible format characters
// trimmed at both ends, in Unicode NFC.
QString normalizedTimetableName(const QString& typed);
// The refusal text for a name typed for a new or renamed timetable (already
// trimmed), or an empty text when the name can be used.
QString timetableNameProblem(const QString& name);
bool timetableListed(const QString& name);
QString timetableFilePath(const QString& name);
// The id of a new kb row: one more than the largest, 1 for an empty list.
qlonglong nextTimetableId();

bool createTimetable(const QString& typedName);
bool renameTimetable(const QString& selectedName, const QString& typedName);
bool deleteTimetable(const QString& selectedName);
// Sets the open timetable and rewrites nowtt; the caller then closes the work
// windows and shows the main menu.
bool openTimetable(const QString& selectedName);
