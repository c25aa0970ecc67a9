#pragma once
#include <QString>
#include <QTemporaryDir>

// Makes the file permissions count for the test's own thread while it lives:
// the tests run as root, whom the OS lets write into a read-only folder or
// file. The capabilities that override permissions are dropped from the
// thread's effective set and given back at the end.
class PermissionsEnforced {
public:
    PermissionsEnforced();
    ~PermissionsEnforced();
    PermissionsEnforced(const PermissionsEnforced&) = delete;
    PermissionsEnforced& operator=(const PermissionsEnforced&) = delete;
    // False where the thread's capabilities could not be read or changed.
    bool active() const { return active_; }

private:
    bool active_ = false;
    unsigned effective_[2] = {0, 0};
};

// A folder on a volume of its own, a few kilobytes large, so that a write
// into it meets a full disk (ENOSPC). Needs the right to mount.
class FullVolume {
public:
    explicit FullVolume(int kilobytes = 64);
    ~FullVolume();
    FullVolume(const FullVolume&) = delete;
    FullVolume& operator=(const FullVolume&) = delete;
    bool mounted() const { return mounted_; }
    QString path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

// Whether the file's immutable flag could be set (or cleared): a file set so
// cannot be written even through a handle opened before, by anyone.
bool setImmutable(const QString& path, bool on);
