#pragma once
#include "filecheck.h"

#include <QString>

#include <functional>

// What the user is told when pk.mdb is missing, there but unreadable, or held
// by another program.
extern const QString systemDbMissingText;
extern const QString systemDbUnreadableText;
extern const QString systemDbInUseText;
// What a second start in the same program folder is told.
extern const QString alreadyRunningText;

// Opens pk.mdb with the installation's key into systemDb and, a second time,
// into timetableDb, and empties the shared query slots. Errors go to the caller.
void openSystemDatabase();
// Starts checking and opening the folder's pk.mdb (its key derived) on a
// thread while the toolkit starts and the login window is built; the next
// openCheckedSystemDatabase takes both handles when the file was good and
// has not changed since, and checks anew (telling the user) otherwise.
void openSystemDatabaseAhead(const QString& programFolder);
// Tests only: returns once the work started by openSystemDatabaseAhead is
// done, so that a test changes pk.mdb after the thread has read it.
void waitForSystemDatabaseAheadForTests();
// Tests only: the next openSystemDatabaseAhead's thread calls hold when its
// work is done, before it ends, so that a test can keep it alive.
void holdSystemDatabaseAheadForTests(std::function<void()> hold);
// Closes the shared query slots, timetableDb and systemDb; whatever is not
// open is passed over.
// Gives the open timetable the indexes of the current template that it lacks
// (a file made by an older version); a file that cannot take them is left as it is.
void addMissingIndexes();

void closeAllData();

// The message for a pk.mdb in that state; empty for a good one.
QString systemDbProblemText(FileState state);
// Checks pk.mdb (waiting a few seconds for another program's lock) before it
// is opened, so that a file that is gone, in use, or not this program's
// system database is told apart from a fault of the work. On any of these,
// every handle is closed, the user is told and the result is false; the
// caller ends the program, which cannot go on without its system database.
// openCheckedSystemDatabase opens it as openSystemDatabase does;
// reopenCheckedSystemDb reopens systemDb alone.
bool openCheckedSystemDatabase();
bool reopenCheckedSystemDb();
// After a step of the work on pk.mdb failed: true when pk.mdb has gone or is
// no longer this program's system database, in which case every handle is
// closed and the user told as by the checked opens; the caller ends the
// program. A pk.mdb that is fit, or only held by another program, leaves the
// failure to the caller's own message.
bool tellLostSystemDatabase();

// Takes the program folder's lock for this run. False, after telling the
// user, when another 栎澄排课 already runs from the same folder.
bool claimProgramFolder();
