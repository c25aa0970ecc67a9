#pragma once
#include "programfolder.h"

#include <QHash>
#include <cerrno>

// A file system that fails one chosen call: the nth call (counted from 1) of
// an operation throws AppError with the chosen errno and the OS's text for
// it, as the real one would; every other call does the real work. Calls are
// counted per operation whether or not a failure is armed; only the calls the
// program makes count, not those one operation makes of another (the atomic
// copy renames its temporary file).
class FailingFileSystem : public TestFileSystem {
public:
    enum Operation {
        Copy,         // copyFile
        AtomicCopy,   // copyFileAtomically
        Rename,       // renameNoReplace and renameReplacing
        Remove,       // removeFile and removeFolder
        CreateFolder, // createFolder
    };

    // Takes the creation date and drive root of base, which install() replaces
    // and uninstall() and the destructor put back.
    explicit FailingFileSystem(TestFileSystem& base);
    ~FailingFileSystem() override;
    FailingFileSystem(const FailingFileSystem&) = delete;
    FailingFileSystem& operator=(const FailingFileSystem&) = delete;

    void failAt(Operation op, int nth, int err = ENOSPC);
    int calls(Operation op) const { return calls_.value(op); }
    void install();
    void uninstall();

    void copyFile(const QString& src, const QString& dst) override;
    void copyFileAtomically(const QString& src, const QString& dst) override;
    void renameNoReplace(const QString& src, const QString& dst) override;
    void renameReplacing(const QString& src, const QString& dst) override;
    void removeFile(const QString& path) override;
    void removeFolder(const QString& path) override;
    void createFolder(const QString& path) override;

private:
    // Counts (and may fail) the call unless it is made from inside another.
    class Outermost {
    public:
        Outermost(FailingFileSystem& fs, Operation op);
        ~Outermost();

    private:
        FailingFileSystem& fs_;
    };
    void count(Operation op);

    TestFileSystem& base_;
    QHash<int, int> calls_;
    QHash<int, QPair<int, int>> failures_; // operation -> (nth call, errno)
    int depth_ = 0;
};
