#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The program folder: the folder of the running executable, or the folder a
// test points the program at.
QString programFolder();
void setProgramFolder(const QString& folder);
// <program folder>/<name>
QString programFile(const QString& name);
// The folder of the running executable as the program folder names it,
// read before the application object exists.
QString executableFolder();

// File operations the windows use. Errors are thrown as AppError carrying the
// OS's errno. Tests may install a subclass to inject dates, drive roots or
// failures.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    virtual bool fileExists(const QString& path);
    virtual bool folderExists(const QString& path);
    virtual void createFolder(const QString& path);
    // Removes the folder and everything in it.
    virtual void removeFolder(const QString& path);
    // File names (not paths) in the folder, hidden files included, sorted.
    virtual QStringList listFiles(const QString& folder);
    // Copies src over dst (replacing dst).
    virtual void copyFile(const QString& src, const QString& dst);
    // Copies src into a temporary file beside dst and renames it into place,
    // so dst is either the old file or the whole new one.
    virtual void copyFileAtomically(const QString& src, const QString& dst);
    // Renames; fails with EEXIST rather than replace an existing dst.
    virtual void renameNoReplace(const QString& src, const QString& dst);
    // Renames, replacing dst.
    virtual void renameReplacing(const QString& src, const QString& dst);
    virtual void removeFile(const QString& path);
    // The creation date of the file, when the file system keeps one.
    virtual std::optional<QDate> creationDate(const QString& path);
    // The root of the drive that holds path: the mount point when the user
    // may create files in it and it is not "/", else the user's home folder.
    virtual QString driveRoot(const QString& path);
};

FileSystem& files();
// Installs fs (not owned); nullptr restores the real file system.
void setFiles(FileSystem* fs);

// Whether the user running the program may create files in folder (write
// and search permission for the effective user); the check driveRoot makes.
bool folderIsWritable(const QString& folder);
// Replaces that check in driveRoot (tests run as root, whom the OS lets write
// anywhere); an empty function restores the real one.
void setFolderWritableCheck(std::function<bool(const QString&)> check);

// What tells one state of a file from another: its device and inode, size,
// and the times of its last change of contents and of its entry. Two equal
// stamps taken apart mean nothing wrote, replaced or renamed the file between
// them; none for a path that cannot be read.
struct FileStamp {
    quint64 device = 0, inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0, changedNs = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> fileStamp(const QString& path);

// Text of an errno for messages.
QString errnoText(int err);
