/*
 * Test helpers that make the OS refuse file writes. PermissionsEnforced reads the calling thread's
 * capabilities, drops the permission-override ones and puts the old effective set back when it
 * ends. FullVolume mounts a small tmpfs over a temporary folder and lazily unmounts it.
 * setImmutable switches the immutable inode flag on one file.
 */
#include "filelimits.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <linux/capability.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The raw call changes the calling thread only, which is what the tests want.
bool capabilities(bool set, unsigned (&effective)[2], unsigned (&permitted)[2], unsigned (&inheritable)[2])
{
    // Version 3 uses two 32-bit words per set, hence the arrays of two; pid 0 means the calling
    // thread.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2]{};
    if (set) {
        for (int i = 0; i < 2; ++i)
            data[i] = {effective[i], permitted[i], inheritable[i]};
        // On set, the permitted and inheritable sets are written back unchanged along with the new
        // effective set.
        return ::syscall(SYS_capset, &header, data) == 0;
    }
    if (::syscall(SYS_capget, &header, data) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        effective[i] = data[i].effective;
        permitted[i] = data[i].permitted;
        inheritable[i] = data[i].inheritable;
    }
    return true;
}

// The capability's bit within its 32-bit word; the caller picks the word.
constexpr unsigned bit(int cap) { return 1u << (cap % 32); }
} // namespace

PermissionsEnforced::PermissionsEnforced()
{
    unsigned permitted[2];
    unsigned inheritable[2];
    if (!capabilities(false, effective_, permitted, inheritable))
        return;
    // The three capabilities are numbered below 32, so only word 0 is masked and word 1 is kept as
    // read.
    unsigned lowered[2] = {effective_[0] & ~(bit(CAP_DAC_OVERRIDE) | bit(CAP_DAC_READ_SEARCH) | bit(CAP_FOWNER)),
                           effective_[1]};
    // active_ stays false if the drop failed, and the destructor then restores nothing.
    active_ = capabilities(true, lowered, permitted, inheritable);
}

PermissionsEnforced::~PermissionsEnforced()
{
    if (!active_)
        return;
    unsigned now[2];
    unsigned permitted[2];
    unsigned inheritable[2];
    // The current permitted and inheritable sets are reread so that only the effective set changes
    // back to the one saved in effective_.
    if (capabilities(false, now, permitted, inheritable))
        capabilities(true, effective_, permitted, inheritable);
}

FullVolume::FullVolume(int kilobytes)
{
    const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k,mode=0777";
    // mounted_ is true only if the temporary folder exists and the mount succeeded; mode 0777 lets
    // any user write up to the size.
    mounted_ = dir_.isValid()
               && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0, options.constData()) == 0;
}

FullVolume::~FullVolume()
{
    // The destructor body runs before dir_ is destroyed, so the mount is gone before the folder is
    // removed; MNT_DETACH lets it go even while files on it are still open.
    if (mounted_)
        ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
}

bool setImmutable(const QString& path, bool on)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    // Flags are read first so that only the immutable bit changes; false if the file cannot be
    // opened or either ioctl fails, and the descriptor is closed after any successful open.
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (done) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(fd);
    return done;
}
