#pragma once
#include <QString>

// The folder "排课备份" at the root of the program folder's drive, which
// backup and restore write and read.

// The drive of the program folder as the user is shown it, and the backup
// folder's path.
QString backupDrive();
QString backupFolderPath();

// Brings back a backup that an earlier version's interrupted folder swap
// left hidden at the drive root.
void repairEarlierBackupSwap();
