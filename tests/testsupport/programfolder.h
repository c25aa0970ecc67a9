#pragma once
#include "platform/files.h"

#include <QDate>
#include <QTemporaryDir>
#include <optional>

// A file system whose creation dates and drive roots tests choose.
class TestFileSystem : public FileSystem {
public:
    std::optional<QDate> creationDate(const QString& path) override;
    QString driveRoot(const QString& path) override;

    std::optional<QDate> injectedCreationDate; // nothing: the file has no creation date
    QString injectedDriveRoot;
};

// A fresh program folder in a temporary directory holding the pk.mdb and the
// template the build writes; the program is pointed at it, its end is only
// recorded, and every window and handle is gone when the fixture ends.
class ProgramFolderFixture {
public:
    ProgramFolderFixture();
    ~ProgramFolderFixture();
    ProgramFolderFixture(const ProgramFolderFixture&) = delete;
    ProgramFolderFixture& operator=(const ProgramFolderFixture&) = delete;

    QString folder() const { return dir_.path(); }
    QString file(const QString& name) const;
    QString driveRoot() const { return fs.injectedDriveRoot; }
    bool programEnded() const { return endCount_ > 0; }
    int programEndCount() const { return endCount_; }

    TestFileSystem fs;

private:
    QTemporaryDir dir_;
    QTemporaryDir drive_;
    int endCount_ = 0;
};

// Reads and writes of the keyed pk.mdb from tests.
QString storedLoginPassword(const QString& pkPath);
void setStoredLoginPassword(const QString& pkPath, const QString& value);
void deleteStoredLoginPassword(const QString& pkPath);
