/*
 * Carries out the program's file operations on POSIX calls, and reports each failure as an
 * AppError carrying errno and a message naming the path. files() returns the FileSystem a test
 * installed, or the built-in one when none is set. A test may also override the program folder and
 * the writability check that driveRoot uses. copyContents does the byte copying for both the plain
 * and the atomic copy, and the atomic copy then finishes with a replacing rename.
 */
#include "files.h"
#include "dberror.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/syscall.h>
#ifndef RENAME_NOREPLACE
// Supplies the flag's value when the system headers lack it; the syscall is issued directly.
#define RENAME_NOREPLACE (1 << 0)
#endif
#endif

namespace {

QString folderOverride;
FileSystem realFileSystem;
// Not owned; null selects realFileSystem.
FileSystem* currentFiles = nullptr;

// Paths go to the OS with native separators and in the local 8-bit file name encoding.
QByteArray native(const QString& path)
{
    return QFile::encodeName(QDir::toNativeSeparators(path));
}

[[noreturn]] void raise(int err, const QString& what, const QString& path)
{
    // The message reads what failed, the path, and the OS's text for err.
    throw AppError(err, QStringLiteral("%1 %2：%3").arg(what, path, errnoText(err)), ErrorSource::File);
}

// createFlags is O_TRUNC to overwrite dst, or O_EXCL to fail when dst already exists.
void copyContents(const QString& src, const QString& dst, int createFlags)
{
    const int in = ::open(native(src).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        raise(errno, QStringLiteral("不能读取"), src);
    const int out = ::open(native(dst).constData(), O_WRONLY | O_CREAT | O_CLOEXEC | createFlags, 0644);
    if (out < 0) {
        // errno is saved first, since close may change it.
        const int err = errno;
        ::close(in);
        raise(err, QStringLiteral("不能写入"), dst);
    }
    char buffer[1 << 16];
    int err = 0;
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            err = errno;
            break;
        }
        if (n == 0)
            break;
        // write may take only part of the buffer, so it loops until all n bytes are written.
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buffer + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                err = errno;
                break;
            }
            done += w;
        }
        if (err)
            break;
    }
    // The data is flushed to disk before success is reported; an error from close counts only when
    // nothing failed earlier.
    if (!err && ::fsync(out) != 0)
        err = errno;
    if (::close(out) != 0 && !err)
        err = errno;
    ::close(in);
    if (err) {
        ::unlink(native(dst).constData());
        raise(err, QStringLiteral("不能复制"), src);
    }
}

} // namespace

QString programFolder()
{
    if (!folderOverride.isEmpty())
        return folderOverride;
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString& folder)
{
    folderOverride = folder;
}

QString executableFolder()
{
    // What the application object reads for its own folder: the target of
    // the process's executable link, every link resolved.
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath()).path();
}

std::optional<FileStamp> fileStamp(const QString& path)
{
    struct stat st {};
    if (::stat(native(path).constData(), &st) != 0)
        return std::nullopt;
    // Times become nanoseconds: 1 s plus 5 ns gives 1000000005.
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}

QString programFile(const QString& name)
{
    return QDir(programFolder()).filePath(name);
}

FileSystem& files()
{
    return currentFiles ? *currentFiles : realFileSystem;
}

void setFiles(FileSystem* fs)
{
    currentFiles = fs;
}

QString errnoText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

bool FileSystem::fileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool FileSystem::folderExists(const QString& path)
{
    return QFileInfo(path).isDir();
}

void FileSystem::createFolder(const QString& path)
{
    if (::mkdir(native(path).constData(), 0755) != 0)
        raise(errno, QStringLiteral("不能建立文件夹"), path);
}

void FileSystem::removeFolder(const QString& path)
{
    QDir dir(path);
    if (!dir.exists())
        return;
    // removeRecursively gives no errno, so EACCES is reported.
    if (!dir.removeRecursively())
        raise(EACCES, QStringLiteral("不能删除文件夹"), path);
}

QStringList FileSystem::listFiles(const QString& folder)
{
    QDir dir(folder);
    if (!dir.exists())
        raise(ENOENT, QStringLiteral("没有文件夹"), folder);
    // Lists files only, not folders, sorted by name.
    return dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

void FileSystem::copyFile(const QString& src, const QString& dst)
{
    copyContents(src, dst, O_TRUNC);
}

void FileSystem::copyFileAtomically(const QString& src, const QString& dst)
{
    const QFileInfo target(dst);
    // The temporary file sits in the same folder as dst, so the final rename stays within one file
    // system: /d/a.db is copied through /d/.a.db.part.
    const QString temp = target.dir().filePath(QStringLiteral(".%1.part").arg(target.fileName()));
    ::unlink(native(temp).constData());
    copyContents(src, temp, O_EXCL);
    try {
        renameReplacing(temp, dst);
    } catch (...) {
        ::unlink(native(temp).constData());
        throw;
    }
}

void FileSystem::renameNoReplace(const QString& src, const QString& dst)
{
    const QByteArray a = native(src);
    const QByteArray b = native(dst);
#ifdef __linux__
    if (::syscall(SYS_renameat2, AT_FDCWD, a.constData(), AT_FDCWD, b.constData(), RENAME_NOREPLACE) == 0)
        return;
    // EINVAL or ENOSYS means the kernel or the file system lacks renameat2, and the hard-link
    // fallback runs; any other error, EEXIST among them, is raised.
    if (errno != EINVAL && errno != ENOSYS)
        raise(errno, QStringLiteral("不能改名"), src);
#endif
    // A file system without the no-replace rename: a hard link fails on an
    // existing target, and the old name is then removed.
    if (::link(a.constData(), b.constData()) != 0)
        raise(errno, QStringLiteral("不能改名"), src);
    // If this unlink fails, the file is left under both names.
    if (::unlink(a.constData()) != 0)
        raise(errno, QStringLiteral("不能改名"), src);
}

void FileSystem::renameReplacing(const QString& src, const QString& dst)
{
    if (::rename(native(src).constData(), native(dst).constData()) != 0)
        raise(errno, QStringLiteral("不能改名"), src);
}

void FileSystem::removeFile(const QString& path)
{
    if (::unlink(native(path).constData()) != 0)
        raise(errno, QStringLiteral("不能删除"), path);
}

std::optional<QDate> FileSystem::creationDate(const QString& path)
{
    const QDateTime born = QFileInfo(path).birthTime();
    // The time is invalid when the file system records no birth time.
    if (!born.isValid())
        return std::nullopt;
    return born.date();
}

namespace {
// Empty means driveRoot uses folderIsWritable.
std::function<bool(const QString&)> writableCheck;
} // namespace

bool folderIsWritable(const QString& folder)
{
    // The effective user is the one whose files the backup would create; a
    // read-only mount fails here too (EROFS).
    return ::faccessat(AT_FDCWD, native(folder).constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

void setFolderWritableCheck(std::function<bool(const QString&)> check)
{
    writableCheck = std::move(check);
}

QString FileSystem::driveRoot(const QString& path)
{
    const QStorageInfo storage(QFileInfo(path).absolutePath());
    const QString root = storage.rootPath();
    // The root "/", an empty root, a read-only mount or a root the user cannot write all fall back
    // to the home folder.
    if (storage.isValid() && !storage.isReadOnly() && root != QStringLiteral("/") && !root.isEmpty()
        && (writableCheck ? writableCheck(root) : folderIsWritable(root)))
        return root;
    return QDir::homePath();
}
