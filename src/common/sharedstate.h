#pragma once
#include "platform/database.h"
#include "platform/files.h"

#include <QString>
#include <functional>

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

// Empties the four shared query slots.
void clearSharedRecordsets();

// Each layer registers one function that puts its shared variables back to
// their state at program start, beside the variables themselves:
//     const bool registered = registerStateReset([] { editRow = 0; });
// The shell's variables above are registered here. Returns true, so the
// registration can initialise a file-scope constant.
bool registerStateReset(std::function<void()> reset);
// Runs every registered reset, the latest registered first (tests).
void resetAllState();
