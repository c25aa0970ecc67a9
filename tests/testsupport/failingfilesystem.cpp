/*
 * Wraps a TestFileSystem so that a chosen call of one operation kind throws an AppError carrying a
 * given errno. failAt records the call number and error per operation, and install puts this
 * object in place as the global file system until uninstall or the destructor restores base. Each
 * override opens an Outermost guard before deferring to TestFileSystem.
 */
#include "failingfilesystem.h"

#include "platform/dberror.h"

FailingFileSystem::FailingFileSystem(TestFileSystem& base) : base_(base)
{
    injectedCreationDate = base.injectedCreationDate;
    injectedDriveRoot = base.injectedDriveRoot;
}

FailingFileSystem::~FailingFileSystem()
{
    uninstall();
}

void FailingFileSystem::failAt(Operation op, int nth, int err)
{
    // A second failAt for the same operation replaces the first.
    failures_.insert(op, {nth, err});
}

void FailingFileSystem::install()
{
    setFiles(this);
}

void FailingFileSystem::uninstall()
{
    // Base is restored only while this object is still installed, so a later replacement is left
    // alone.
    if (&files() == this)
        setFiles(&base_);
}

FailingFileSystem::Outermost::Outermost(FailingFileSystem& fs, Operation op) : fs_(fs)
{
    // Only calls at depth zero are counted, so operations made while another runs are not counted.
    // If count throws, depth_ stays unchanged because this constructor never finishes.
    if (fs_.depth_ == 0)
        fs_.count(op);
    ++fs_.depth_;
}

FailingFileSystem::Outermost::~Outermost()
{
    --fs_.depth_;
}

void FailingFileSystem::count(Operation op)
{
    const int n = ++calls_[op];
    const auto failure = failures_.constFind(op);
    // Calls are numbered from 1: failAt(Rename, 2, e) lets the first rename through, throws on the
    // second and lets later ones pass.
    if (failure != failures_.cend() && failure->first == n)
        throw AppError(failure->second, errnoText(failure->second), ErrorSource::File);
}

void FailingFileSystem::copyFile(const QString& src, const QString& dst)
{
    const Outermost outermost(*this, Copy);
    TestFileSystem::copyFile(src, dst);
}

void FailingFileSystem::copyFileAtomically(const QString& src, const QString& dst)
{
    const Outermost outermost(*this, AtomicCopy);
    TestFileSystem::copyFileAtomically(src, dst);
}

void FailingFileSystem::renameNoReplace(const QString& src, const QString& dst)
{
    const Outermost outermost(*this, Rename);
    TestFileSystem::renameNoReplace(src, dst);
}

void FailingFileSystem::renameReplacing(const QString& src, const QString& dst)
{
    const Outermost outermost(*this, Rename);
    TestFileSystem::renameReplacing(src, dst);
}

void FailingFileSystem::removeFile(const QString& path)
{
    const Outermost outermost(*this, Remove);
    TestFileSystem::removeFile(path);
}

void FailingFileSystem::removeFolder(const QString& path)
{
    const Outermost outermost(*this, Remove);
    TestFileSystem::removeFolder(path);
}

void FailingFileSystem::createFolder(const QString& path)
{
    const Outermost outermost(*this, CreateFolder);
    TestFileSystem::createFolder(path);
}
