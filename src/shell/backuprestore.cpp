#include "backuprestore.h"
#include "datastore.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString backupFolderName = QStringLiteral("排课备份");
const QString systemDbName = QStringLiteral("pk.mdb");
const QString foreignSystemDb = QStringLiteral("排课备份文件夹中的pk.mdb不是本程序的系统数据库，不能恢复。");

// A database file of the program lies in use by another program.
struct FileInUse {};
// The staged system database is not this installation's.
struct ForeignSystemDb {};

QString driveRootPath()
{
    return files().driveRoot(programFolder());
}

// Database files are those whose names end in "mdb", lower-case only; the
// engine's journals never match.
QStringList databaseFiles(const QString& folder)
{
    QStringList names;
    for (const QString& name : files().listFiles(folder))
        if (name.endsWith(QStringLiteral("mdb")))
            names << name;
    return names;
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

bool opensAsSystemDatabase(const QString& path)
{
    try {
        Database db;
        db.open(path, QString::fromLatin1(settings::systemDbPassword));
        db.query(QStringLiteral("select count(*) from kb"));
        db.query(QStringLiteral("select count(*) from pw"));
        return true;
    } catch (const AppError&) {
        return false;
    }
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

void discardFolder(const QString& path)
{
    try {
        files().removeFolder(path);
    } catch (const AppError&) {
    }
}

} // namespace

QString backupDrive()
{
    QString root = QDir::toNativeSeparators(QDir::cleanPath(driveRootPath()));
    while (root.size() > 1 && root.endsWith(QDir::separator()))
        root.chop(1);
    return root;
}

QString backupFolderPath()
{
    return QDir(driveRootPath()).filePath(backupFolderName);
}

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
    const QDir drive(driveRootPath());
    const QString staging = drive.filePath(QLatin1Char('.') + backupFolderName + QStringLiteral(".new"));
    const QString previous = drive.filePath(QLatin1Char('.') + backupFolderName + QStringLiteral(".old"));
    try {
        const QString source = programFolder();
        const QStringList names = databaseFiles(source);
        requireNotInUse(source, names);
        files().removeFolder(staging); // left by an interrupted backup
        files().createFolder(staging);
        for (const QString& name : names)
            files().copyFile(QDir(source).filePath(name), QDir(staging).filePath(name));
        // Every copy is made: the new backup takes the place of the old one.
        if (hadBackup) {
            files().removeFolder(previous);
            files().renameReplacing(target, previous);
        }
        try {
            files().renameReplacing(staging, target);
        } catch (const AppError&) {
            if (hadBackup) {
                try {
                    files().renameReplacing(previous, target);
                } catch (const AppError&) {
                }
            }
            throw;
        }
    } catch (const FileInUse&) {
        discardFolder(staging);
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败，有文件打开，请您先关闭。"));
        return TransferResult::Failed;
    } catch (const AppError& e) {
        discardFolder(staging);
        reopenQuietly();
        dialogs().inform(QStringLiteral("备份失败，请重新备份或上报出错,出错号码：") + QString::number(e.number()));
        return TransferResult::Failed;
    } catch (...) {
        discardFolder(staging);
        reopenQuietly();
        throw;
    }
    // An old backup that cannot be removed now is removed by the next backup.
    discardFolder(previous);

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
    if (!files().fileExists(QDir(source).filePath(systemDbName))) {
        dialogs().inform(QStringLiteral("出错 有一关键文件不存在"));
        return TransferResult::Stopped;
    }
    // A system database of another installation would lock the user out.
    if (!opensAsSystemDatabase(QDir(source).filePath(systemDbName))) {
        dialogs().inform(foreignSystemDb);
        return TransferResult::Stopped;
    }
    if (!dialogs().askCritical(QStringLiteral("选择是 现有的排课数据将被以前的备份替代!您确认吗?")))
        return TransferResult::Stopped;

    closeAllData();
    const QString target = programFolder();
    // Staged in the program folder itself, so that putting each file in place
    // is a rename on one file system.
    const QString staging = QDir(target).filePath(QStringLiteral(".排课恢复"));
    try {
        QStringList names = databaseFiles(source);
        // The system database goes in last: until then the installation keeps
        // its own list and password.
        names.removeAll(systemDbName);
        names.append(systemDbName);
        requireNotInUse(source, names);
        QStringList replaced;
        for (const QString& name : names)
            if (files().fileExists(QDir(target).filePath(name)))
                replaced << name;
        requireNotInUse(target, replaced);

        files().removeFolder(staging);
        files().createFolder(staging);
        for (const QString& name : names)
            files().copyFile(QDir(source).filePath(name), QDir(staging).filePath(name));
        if (!opensAsSystemDatabase(QDir(staging).filePath(systemDbName)))
            throw ForeignSystemDb{};
        for (const QString& name : names)
            files().renameReplacing(QDir(staging).filePath(name), QDir(target).filePath(name));
    } catch (const FileInUse&) {
        discardFolder(staging);
        reopenQuietly();
        dialogs().inform(QStringLiteral("排课备份文件夹中有文件打开，请您先关闭。"));
        return TransferResult::Failed;
    } catch (const ForeignSystemDb&) {
        discardFolder(staging);
        reopenQuietly();
        dialogs().inform(foreignSystemDb);
        return TransferResult::Failed;
    } catch (const AppError& e) {
        discardFolder(staging);
        reopenQuietly();
        dialogs().inform(QStringLiteral("恢复失败，请重新恢复或上报出错,出错号码：") + QString::number(e.number()));
        return TransferResult::Failed;
    } catch (...) {
        discardFolder(staging);
        reopenQuietly();
        throw;
    }
    discardFolder(staging);

    reopenQuietly();
    dialogs().inform(QStringLiteral("数据恢复成功,请重启排课(输入原来的密码)."));
    closeAllData();
    return TransferResult::Succeeded;
}
