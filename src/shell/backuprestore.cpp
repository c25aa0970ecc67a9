#include "backuprestore.h"
#include "backupfolder.h"
#include "datastore.h"
#include "fileactions.h"
#include "filecheck.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <functional>
#include <optional>

namespace {

const QString systemDbName = QStringLiteral("pk.mdb");
const QString foreignSystemDb = QStringLiteral("排课备份文件夹中的pk.mdb不是本程序的系统数据库，不能恢复。");

// A database file of the program lies in use by another program.
struct FileInUse {};
// A file to be copied is no sound database of the program.
struct DamagedFile {
    QString name;
};

// Database files are the regular files whose names end in "mdb", lower-case
// only; the engine's journals never match, and neither do the hidden work
// files of an action. Symbolic links and other special files are passed over.
QStringList databaseFiles(const QString& folder)
{
    QStringList names;
    for (const QString& name : files().listFiles(folder)) {
        const QFileInfo info(QDir(folder).filePath(name));
        if (name.endsWith(QStringLiteral("mdb")) && !name.startsWith(u'.') && info.isFile() && !info.isSymLink())
            names << name;
    }
    return names;
}

// Every file is checked before anything is replaced: one that is damaged,
// no database of the program or held by another program stops the whole
// transfer.
void requireSound(const QString& folder, const QStringList& names)
{
    for (const QString& name : names) {
        switch (checkDatabaseFile(QDir(folder).filePath(name), true)) {
        case FileState::Good:
            break;
        case FileState::InUse:
            throw FileInUse{};
        case FileState::Missing:
        case FileState::Damaged:
            throw DamagedFile{name};
        }
    }
}

QString keyFor(const QString& name)
{
    return name == systemDbName ? QString::fromLatin1(settings::systemDbPassword) : QString();
}

void requireNotInUse(const QString& folder, const QStringList& names)
{
    for (const QString& name : names)
        if (Database::isLockedElsewhere(QDir(folder).filePath(name), keyFor(name)))
            throw FileInUse{};
}

QString comparablePath(const QString& path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

// Replacing the backup folder, or copying its files onto themselves, would
// destroy the program's own files.
bool programFolderInsideBackupFolder()
{
    const QString program = comparablePath(programFolder());
    const QString backup = comparablePath(backupFolderPath());
    return program == backup || program.startsWith(backup + QLatin1Char('/'));
}

void reopenAll()
{
    openSystemDatabase();
    if (!openTimetablePath.isEmpty())
        timetableDb.open(openTimetablePath);
}

// After a failure the user is told about the failure, not about the reopening.
void reopenQuietly()
{
    try {
        reopenAll();
    } catch (const AppError&) {
    }
}

// After a failure: the action, if it began, is finished or undone as the
// next start would (then onceRepaired runs), and the data are reopened.
void undoAfterFailure(std::optional<FileAction>& action, const std::function<void()>& onceRepaired = {})
{
    if (action && action->repair() && onceRepaired)
        onceRepaired();
    reopenQuietly();
}

// The end of a failed transfer: undone as above, and the user told.
TransferResult transferFailed(std::optional<FileAction>& action, const QString& message,
                              const std::function<void()>& onceRepaired = {})
{
    undoAfterFailure(action, onceRepaired);
    dialogs().inform(message);
    return TransferResult::Failed;
}

} // namespace

TransferResult backupDatabaseFiles()
{
    if (programFolderInsideBackupFolder()) {
        dialogs().inform(QStringLiteral("程序文件夹在排课备份文件夹之中，不能备份。"));
        return TransferResult::Stopped;
    }
    const QString target = backupFolderPath();
    const bool hadBackup = files().folderExists(target);
    if (hadBackup && !dialogs().askCritical(QStringLiteral("已有排课备份!您确认覆盖吗?")))
        return TransferResult::Stopped;

    closeAllData();
    std::optional<FileAction> action;
    try {
        const QString source = programFolder();
        const QStringList names = databaseFiles(source);
        requireNotInUse(source, names);
        requireSound(source, names);
        // The files go into the folder that is really there (a link to
        // another disk is followed); nothing else in it is touched.
        if (!hadBackup)
            files().createFolder(target);
        const QString folder = resolvedFolder(target);
        action.emplace(QStringLiteral("backup"), QStringList{folder} + names);
        for (const QString& name : names) {
            files().copyFile(QDir(source).filePath(name), QDir(folder).filePath(u'.' + name + QStringLiteral(".part")));
            action->step();
        }
        // Every file is written: now each takes the place of its old copy.
        action->phase(1);
        for (const QString& name : names) {
            files().renameReplacing(QDir(folder).filePath(u'.' + name + QStringLiteral(".part")),
                                    QDir(folder).filePath(name));
            action->step();
        }
        action->finish();
    } catch (const FileInUse&) {
        return transferFailed(action, QStringLiteral("备份失败，有文件打开，请您先关闭。"));
    } catch (const DamagedFile& bad) {
        return transferFailed(action,
                              QStringLiteral("备份失败：文件“%1”已损坏，不能备份。原来的排课备份没有改动。").arg(bad.name));
    } catch (const AppError& e) {
        logError(e);
        const auto removeMadeFolder = [&target] {
            // The folder this backup made holds nothing now.
            try {
                files().removeFolder(target);
            } catch (const AppError& left) {
                logError(left);
            }
        };
        return transferFailed(action,
                              QStringLiteral("备份失败，请重新备份或上报出错,出错号码：") + QString::number(e.number()),
                              hadBackup ? std::function<void()>() : removeMadeFolder);
    } catch (...) {
        undoAfterFailure(action);
        throw;
    }

    dialogs().inform(QStringLiteral("备份成功!"));
    reopenAll();
    return TransferResult::Succeeded;
}

TransferResult restoreDatabaseFiles()
{
    if (programFolderInsideBackupFolder()) {
        dialogs().inform(QStringLiteral("程序文件夹在排课备份文件夹之中，不能恢复。"));
        return TransferResult::Stopped;
    }
    const QString source = backupFolderPath();
    if (!files().folderExists(source)) {
        dialogs().inform(QStringLiteral("请将 排课备份文件夹复制到") + backupDrive() + QStringLiteral("盘下。"));
        return TransferResult::Stopped;
    }
    const QString sourcePk = QDir(source).filePath(systemDbName);
    if (!files().fileExists(sourcePk) || QFileInfo(sourcePk).isSymLink()) {
        dialogs().inform(QStringLiteral("出错 有一关键文件不存在"));
        return TransferResult::Stopped;
    }
    // A system database of another installation would lock the user out.
    if (checkSystemDatabaseFile(sourcePk, true) == FileState::Damaged) {
        dialogs().inform(foreignSystemDb);
        return TransferResult::Stopped;
    }
    if (!dialogs().askCritical(QStringLiteral("选择是 现有的排课数据将被以前的备份替代!您确认吗?")))
        return TransferResult::Stopped;

    closeAllData();
    const QString target = programFolder();
    // Staged in the program folder itself, so that putting each file in place
    // is a rename on one file system.
    const QString staging = programFile(actionFiles::restoreStaging);
    std::optional<FileAction> action;
    try {
        QStringList names = databaseFiles(source);
        // The system database goes in last: until then the installation keeps
        // its own list and password.
        names.removeAll(systemDbName);
        names.append(systemDbName);
        requireNotInUse(source, names);
        requireSound(source, names);
        QStringList replaced;
        for (const QString& name : names)
            if (files().fileExists(QDir(target).filePath(name)))
                replaced << name;
        requireNotInUse(target, replaced);

        if (files().folderExists(staging))
            files().removeFolder(staging);
        action.emplace(QStringLiteral("restore"), QStringList{source} + names);
        files().createFolder(staging);
        for (const QString& name : names) {
            files().copyFile(QDir(source).filePath(name), QDir(staging).filePath(name));
            action->step();
        }
        // Every file is staged: from here on the restore is finished, also by
        // the next start if this run does not survive it.
        action->phase(1);
        for (const QString& name : names) {
            files().renameReplacing(QDir(staging).filePath(name), QDir(target).filePath(name));
            action->step();
        }
        files().removeFolder(staging);
        action->finish();
    } catch (const FileInUse&) {
        return transferFailed(action, QStringLiteral("排课备份文件夹中有文件打开，请您先关闭。"));
    } catch (const DamagedFile& bad) {
        return transferFailed(
            action,
            QStringLiteral("恢复失败：排课备份文件夹中的文件“%1”已损坏，不能恢复。现有的排课数据没有改动。").arg(bad.name));
    } catch (const AppError& e) {
        logError(e);
        return transferFailed(action,
                              QStringLiteral("恢复失败，请重新恢复或上报出错,出错号码：") + QString::number(e.number()));
    } catch (...) {
        undoAfterFailure(action);
        throw;
    }

    reopenQuietly();
    dialogs().inform(QStringLiteral("数据恢复成功,请重启排课(输入原来的密码)."));
    closeAllData();
    return TransferResult::Succeeded;
}
