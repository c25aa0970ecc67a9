/*
 * Verifies an upgrade file and installs its payload as the main program's executable.
 * registerUpgradeFile first filters on the chosen file's name, then reads the bytes once with
 * readWholeFile and passes them to verifiedPayload. If verification succeeds and the main
 * program's lock is free, installProgram writes the payload beside the target and renames it into
 * place. Failing system calls become AppError through raise; registerUpgradeFile catches them,
 * logs them and returns Failed with the error.
 */
#include "upgrade.h"

#include "upgradefile.h"

#include "platform/dberror.h"
#include "platform/files.h"
#include "platform/program.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {
[[noreturn]] void raise(int err, const QString& what, const QString& path)
{
    // Example message: "<what>: /path/file: <errno text>", tagged as a file error.
    throw AppError(err, what + u": "_s + path + u": "_s + errnoText(err), ErrorSource::File);
}

bool sameFile(const QString& a, const QString& b)
{
    const QFileInfo fa(a);
    const QFileInfo fb(b);
    // For a missing file canonicalFilePath is empty, so both must exist or two missing paths would
    // compare equal. Symlinks are resolved, so a link to the installed program counts as the same
    // file.
    return fa.exists() && fb.exists() && fa.canonicalFilePath() == fb.canonicalFilePath();
}
} // namespace

QString fileNamePart(const QString& path)
{
    // lastIndexOf gives -1 when there is no "/", and +1 turns that into 0, so the whole text is
    // returned. "/a/b/" gives an empty name.
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString installedProgramPath()
{
    return programFile(u"栎澄排课.EXE"_s);
}

QByteArray readWholeFile(const QString& path)
{
    // O_CLOEXEC keeps the descriptor out of any program started later.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        raise(errno, u"不能读取"_s, path);
    QByteArray content;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A read interrupted by a signal is retried rather than treated as a failure.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // errno is saved before close, which may change it.
            const int err = errno;
            ::close(fd);
            raise(err, u"不能读取"_s, path);
        }
        if (n == 0)
            break;
        content.append(buffer, n);
    }
    ::close(fd);
    return content;
}

UpgradeResult registerUpgradeFile(const QString& path)
{
    if (path.isEmpty())
        return {UpgradeOutcome::Cancelled, {}};
    const QString name = fileNamePart(path);
    // An empty name means the path ends in "/".
    if (name.isEmpty())
        return {UpgradeOutcome::NothingChosen, {}};
    // The name must match exactly, case included, while the installed program's name ends in
    // upper-case ".EXE". Picking the installed program itself, even through a link, is refused.
    if (name != u"栎澄排课.exe"_s || sameFile(path, installedProgramPath()))
        return {UpgradeOutcome::NotUpgradeFile, {}};

    try {
        // The bytes checked are the bytes installed: the file is read once,
        // so a change on disk after the check cannot slip in.
        const QByteArray content = readWholeFile(path);
        const auto payload = upgradefile::verifiedPayload(content, upgradefile::installedPublicKey());
        // A file that fails verification counts as not an upgrade file, not as a failed install.
        if (!payload)
            return {UpgradeOutcome::NotUpgradeFile, {}};
        // The main program holds its folder's lock for its whole run; its
        // executable is not replaced under it.
        if (programLockHeldElsewhere())
            return {UpgradeOutcome::ProgramRunning, {}};
        installProgram(*payload, installedProgramPath());
    } catch (const AppError& e) {
        logError(e);
        return {UpgradeOutcome::Failed, e};
    }
    return {UpgradeOutcome::Installed, {}};
}

void installProgram(const QByteArray& bytes, const QString& target)
{
    const QFileInfo info(target);
    // The temporary file is hidden and sits in the target's folder, so the rename stays within one
    // file system and replaces the target in a single step.
    const QString temp = info.dir().filePath(u".%1.part"_s.arg(info.fileName()));
    const QByteArray nativeTemp = QFile::encodeName(temp);
    ::unlink(nativeTemp.constData());
    const int fd = ::open(nativeTemp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0700);
    if (fd < 0)
        raise(errno, u"不能写入"_s, temp);
    int err = 0;
    for (qsizetype done = 0; done < bytes.size() && !err;) {
        // A short write moves done forward and the loop writes the rest; EINTR is retried, and any
        // other error ends the loop with err set.
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            if (errno != EINTR)
                err = errno;
            continue;
        }
        done += n;
    }
    // The mode is set on the open file, so the umask does not decide it.
    if (!err && ::fchmod(fd, 0755) != 0)
        err = errno;
    // The contents must be on disk before the name points at them, or a crash could leave a target
    // with missing bytes.
    if (!err && ::fsync(fd) != 0)
        err = errno;
    // A close error is recorded only when no earlier error is.
    if (::close(fd) != 0 && !err)
        err = errno;
    if (!err && ::rename(nativeTemp.constData(), QFile::encodeName(target).constData()) != 0)
        err = errno;
    // Any failure removes the temporary file. The rename has not happened or has failed, so target
    // still holds the old program.
    if (err) {
        ::unlink(nativeTemp.constData());
        raise(err, u"不能写入"_s, target);
    }
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(QFile::encodeName(info.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure here is ignored, because the new program is already in place.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}
