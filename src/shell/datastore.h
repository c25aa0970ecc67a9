#pragma once

// Opens pk.mdb with the installation's key into systemDb and, a second time,
// into timetableDb, and empties the shared query slots. Errors go to the caller.
void openSystemDatabase();
// Closes the shared query slots, timetableDb and systemDb; whatever is not
// open is passed over.
void closeAllData();
