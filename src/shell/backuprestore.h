#pragma once
#include "backupfolder.h"

#include <QString>

// Backup and restore of every database file of the program folder (each file
// whose name ends in "mdb") to and from the folder "排课备份" at the root of
// the program folder's drive.

enum class TransferResult {
    Stopped,   // refused or answered No: nothing changed, the window stays
    Succeeded, // done and told
    Failed,    // told; the window closes
};

// Asks before replacing an earlier backup; checks every database file, writes
// each beside its old copy in the backup folder and puts them in place only
// when every one is written, so a failed backup leaves the earlier one as it
// was. Nothing else in the backup folder is touched.
TransferResult backupDatabaseFiles();
// Checks every file of the backup, asks, stages the files in the program
// folder and puts them in place. On success the handles are left closed: the
// program is to end.
TransferResult restoreDatabaseFiles();
