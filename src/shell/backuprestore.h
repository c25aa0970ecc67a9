#pragma once
#include <QString>

// Backup and restore of every database file of the program folder (each file
// whose name ends in "mdb") to and from the folder "排课备份" at the root of
// the program folder's drive.

// The drive of the program folder as the user is shown it, and the backup
// folder's path.
QString backupDrive();
QString backupFolderPath();

enum class TransferResult {
    Stopped,   // refused or answered No: nothing changed, the window stays
    Succeeded, // done and told
    Failed,    // told; the window closes
};

// Asks before replacing an earlier backup; copies every database file into a
// folder beside the backup folder and swaps it in only when every copy has
// succeeded, so a failed backup leaves the earlier one as it was.
TransferResult backupDatabaseFiles();
// Checks the backup, asks, stages the backed-up files in the program folder
// and puts them in place. On success the handles are left closed: the
// program is to end.
TransferResult restoreDatabaseFiles();
