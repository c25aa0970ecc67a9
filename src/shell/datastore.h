#pragma once
#include <QString>

// What the user is told when pk.mdb is missing, or there but unreadable.
extern const QString systemDbMissingText;
extern const QString systemDbUnreadableText;

// Opens pk.mdb with the installation's key into systemDb and, a second time,
// into timetableDb, and empties the shared query slots. Errors go to the caller.
void openSystemDatabase();
// Closes the shared query slots, timetableDb and systemDb; whatever is not
// open is passed over.
void closeAllData();
