/*
 * Locates the backup folder at the root of the program folder's drive. It also gives that drive in
 * the form shown to the user and tidies up what an interrupted folder swap left behind.
 */
#include "backupfolder.h"

#include "platform/dberror.h"
#include "platform/files.h"

#include <QDir>

namespace {

const QString backupFolderName = QStringLiteral("排课备份");

QString driveRootPath()
{
    return files().driveRoot(programFolder());
}

} // namespace

QString backupDrive()
{
    QString root = QDir::toNativeSeparators(QDir::cleanPath(driveRootPath()));
    // Trailing separators are cut, but a one-character root stays: "C:\" becomes "C:", while "/"
    // is kept.
    while (root.size() > 1 && root.endsWith(QDir::separator()))
        root.chop(1);
    return root;
}

QString backupFolderPath()
{
    return QDir(driveRootPath()).filePath(backupFolderName);
}

void repairEarlierBackupSwap()
{
    // An earlier version swapped whole folders: a backup it hid as
    // ".排课备份.old" comes back, a half-made ".排课备份.new" goes.
    const QDir drive(driveRootPath());
    const QString target = backupFolderPath();
    const QString staging = drive.filePath(QLatin1Char('.') + backupFolderName + QStringLiteral(".new"));
    const QString previous = drive.filePath(QLatin1Char('.') + backupFolderName + QStringLiteral(".old"));
    try {
        // A hidden backup is brought back only when no backup folder exists, and the rename never
        // replaces one.
        if (!files().folderExists(target) && files().folderExists(previous))
            files().renameNoReplace(previous, target);
        if (files().folderExists(staging))
            files().removeFolder(staging);
    } catch (const AppError& e) {
        logError(e);
    }
}
