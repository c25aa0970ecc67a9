#pragma once
#include "platform/files.h"

#include <QDate>
#include <QPair>
#include <QTemporaryDir>
#include <QVector>
#include <functional>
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
// recorded, and every window and handle is gone when the fixture ends. The
// shared state of every layer is reset when it starts and when it ends.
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
    void recordProgramEnd() { ++endCount_; }

    TestFileSystem fs;

private:
    QTemporaryDir dir_;
    QTemporaryDir drive_;
    int endCount_ = 0;
};

// What a binary with windows adds to every program folder fixture: started
// once the folder is set, windowsClosing before the shared state is reset at
// the end, ended after it.
struct ProgramFolderHooks {
    std::function<void(ProgramFolderFixture&)> started;
    std::function<void()> windowsClosing;
    std::function<void()> ended;
};
void setProgramFolderHooks(ProgramFolderHooks hooks);

// "<folder>/<name>.mdb", a writable copy of the template; returns its path.
QString makeTimetable(const ProgramFolderFixture& folder, const QString& name);

// Reads and writes of the keyed pk.mdb from tests, each through a handle of its own.
QString systemKey();
// Rows of kb in id order.
QVector<QPair<qlonglong, QString>> kbRows(const QString& pkPath);
void addKbRow(const QString& pkPath, qlonglong id, const QString& name);
QString storedLoginPassword(const QString& pkPath);
void setStoredLoginPassword(const QString& pkPath, const QString& value);
void deleteStoredLoginPassword(const QString& pkPath);
