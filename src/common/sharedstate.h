#pragma once
#include "platform/database.h"
#include "platform/files.h"

#include <QString>

// The state of the shell that lives for the whole run, under the names the
// windows and procedures share.

extern Database systemDb;    // the system database pk.mdb
extern Database timetableDb; // the open timetable (pk.mdb until one is opened)

// Four shared query slots; each query run into a slot replaces what it held.
extern QueryResult sharedRecordset1;
extern QueryResult sharedRecordset2;
extern QueryResult sharedRecordset3;
extern QueryResult sharedRecordset4;

extern qint16 failureFlag;     // 0, or -1 after a check has shown its message
extern qint16 recordExists;    // -1 when the last existence test found its value
extern QString validatedText;  // the text accepted by the last field validation
extern QString openTimetableName;
extern QString openTimetablePath;
extern qint16 timetableOpened; // -1 once a timetable has been opened in this run
extern QString systemDbPath;
extern FileSystem* fileSystem; // the file seam while a window holds it, else nullptr

// Clears every shared variable to its state at program start (tests).
void resetSharedState();
