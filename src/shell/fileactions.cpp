#include "fileactions.h"
#include "backupfolder.h"
#include "filecheck.h"

#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/files.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QFile>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

namespace {

std::function<void(const QString&, int)> stepHook;
std::function<void(const QString&, int)> journalSaveHook;
int stepsDone = 0;
int journalSaves = 0;

QString journalPath()
{
    return programFile(actionFiles::journal);
}

[[noreturn]] void journalFailed(int err, const QString& path)
{
    throw AppError(err, QStringLiteral("不能写入 %1：%2").arg(path, errnoText(err)), ErrorSource::File);
}

// The new text goes into a temporary file beside the journal, which is then
// renamed over it: the journal is always one whole record, the old or the new.
void writeJournal(const ActionRecord& r)
{
    QJsonObject o;
    o.insert(QStringLiteral("action"), r.action);
    o.insert(QStringLiteral("phase"), r.phase);
    o.insert(QStringLiteral("args"), QJsonArray::fromStringList(r.args));
    const QByteArray bytes = QJsonDocument(o).toJson(QJsonDocument::Compact);
    const QByteArray target = QFile::encodeName(journalPath());
    QByteArray temp = target + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
        journalFailed(errno, journalPath());
    int err = 0;
    for (qsizetype done = 0; done < bytes.size() && !err;) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno != EINTR)
            err = errno;
        else if (n > 0)
            done += n;
    }
    if (!err && ::fsync(fd) != 0)
        err = errno;
    if (::close(fd) != 0 && !err)
        err = errno;
    ++journalSaves;
    if (!err && journalSaveHook)
        journalSaveHook(r.action, journalSaves);
    if (!err && ::rename(temp.constData(), target.constData()) != 0)
        err = errno;
    if (err) {
        ::unlink(temp.constData());
        journalFailed(err, journalPath());
    }
}

// A journal that outlives its action costs only a check at the next start,
// which finds the action complete.
void removeJournal()
{
    QFile f(journalPath());
    if (f.exists() && !f.remove())
        qWarning("cannot remove %s: %s", qPrintable(journalPath()), qPrintable(f.errorString()));
}

QString timetablePath(const QString& name)
{
    return programFile(name + QStringLiteral(".mdb"));
}

void removeIfPresent(const QString& path)
{
    if (files().fileExists(path))
        files().removeFile(path);
}

// Whether the repair follows a failure of this run or an action that an
// earlier run left unfinished.
enum class RepairAfter { Failure, Interruption };

// The kb list of pk.mdb, names exactly as stored (a rename may change only
// their letter case). Right after a failed step, a pk.mdb that has gone or
// is no longer the system database kept no change of the action (the step
// that failed was the change of the list, or one before it): it lists
// nothing. After an interruption what it held is not known, and a pk.mdb
// that cannot be read fails the repair, as does one held by another program
// past the wait; the next start tries again.
class TimetableList {
public:
    explicit TimetableList(RepairAfter after)
    {
        const QString path = programFile(QStringLiteral("pk.mdb"));
        const FileState state = checkSystemDatabaseFile(path, false, &db_);
        if (state == FileState::InUse)
            throw AppError(SQLITE_BUSY, QStringLiteral("%1 正被其他程序使用").arg(path), ErrorSource::Database);
        if (state != FileState::Good && after == RepairAfter::Interruption)
            throw AppError(SQLITE_CANTOPEN, QStringLiteral("%1 不能读出课表列表").arg(path), ErrorSource::Database);
    }
    // False when the list could not be read.
    bool readable() const { return db_.isOpen(); }
    bool lists(const QString& name)
    {
        if (!readable())
            return false;
        const QueryResult r = db_.query(QStringLiteral("select kb from kb"));
        for (int i = 0; i < r.rowCount(); ++i)
            if (r.text(i, 0) == name)
                return true;
        return false;
    }
    void add(const QString& name)
    {
        const QueryResult last = db_.query(QStringLiteral("select id from kb order by id desc limit 1"));
        const qlonglong id = last.isEmpty() ? 1 : last.value(0, 0).toLongLong() + 1;
        db_.execute(QStringLiteral("insert into kb (id, kb) values (?, ?)"), {id, name});
    }

private:
    Database db_;
};

// A new timetable is listed or gone: its file was made by the action (the
// name was free when it began), so an unlisted one is removed.
void repairCreate(const QStringList& args, RepairAfter after)
{
    const QString name = args.value(0);
    removeIfPresent(programFile(actionFiles::newTimetable));
    if (!TimetableList(after).lists(name))
        removeIfPresent(timetablePath(name));
}

// The file follows whichever name the list holds.
void repairRename(const QStringList& args, RepairAfter after)
{
    const QString from = timetablePath(args.value(0));
    const QString to = timetablePath(args.value(1));
    if (TimetableList(after).lists(args.value(1))) {
        if (!files().fileExists(to) && files().fileExists(from))
            files().renameNoReplace(from, to);
    } else if (files().fileExists(to) && !files().fileExists(from)) {
        files().renameNoReplace(to, from);
    }
}

// Still listed, or no list to tell: the file comes back; no longer listed:
// the set-aside file goes.
void repairDelete(const QStringList& args, RepairAfter after)
{
    const QString aside = programFile(actionFiles::deletedTimetable);
    const QString file = timetablePath(args.value(0));
    TimetableList list(after);
    if (!list.readable() || list.lists(args.value(0))) {
        if (files().fileExists(aside) && !files().fileExists(file))
            files().renameNoReplace(aside, file);
    } else {
        removeIfPresent(aside);
    }
}

// A copy in place is listed (the user asked for it); a half-written one goes.
void repairCopy(const QStringList& args, RepairAfter after)
{
    const QString name = args.value(0);
    removeIfPresent(programFile(QLatin1Char('.') + name + QStringLiteral(".mdb.part")));
    if (files().fileExists(timetablePath(name))) {
        TimetableList list(after);
        if (!list.lists(name))
            list.add(name);
    }
}

QString backupPart(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(QLatin1Char('.') + name + QStringLiteral(".part"));
}

// Before every file was written the old backup stands: the new parts go.
// After, every part still waiting is put in place.
void repairBackup(const ActionRecord& r)
{
    const QString folder = r.args.value(0);
    for (const QString& name : r.args.mid(1)) {
        const QString part = backupPart(folder, name);
        if (!files().fileExists(part))
            continue;
        if (r.phase >= 1)
            files().renameReplacing(part, QDir(folder).filePath(name));
        else
            files().removeFile(part);
    }
}

// The same for a restore, whose staged files wait in the program folder;
// pk.mdb is the last name, so the list and password change last.
void repairRestore(const ActionRecord& r)
{
    const QString staging = programFile(actionFiles::restoreStaging);
    if (r.phase >= 1) {
        for (const QString& name : r.args.mid(1)) {
            const QString staged = QDir(staging).filePath(name);
            if (files().fileExists(staged))
                files().renameReplacing(staged, programFile(name));
        }
    }
    if (files().folderExists(staging))
        files().removeFolder(staging);
}

void repair(const ActionRecord& r, RepairAfter after)
{
    if (r.action == u"create")
        repairCreate(r.args, after);
    else if (r.action == u"rename")
        repairRename(r.args, after);
    else if (r.action == u"delete")
        repairDelete(r.args, after);
    else if (r.action == u"copy")
        repairCopy(r.args, after);
    else if (r.action == u"backup")
        repairBackup(r);
    else if (r.action == u"restore")
        repairRestore(r);
}

// Work files that only a running action needs; with no journal naming an
// action they are leftovers. A journal is saved through a temporary file
// ("<journal>.XXXXXX") renamed into place; one cut short before its rename
// stays behind.
void removeLeftovers()
{
    for (const QString& name : {actionFiles::newTimetable, actionFiles::deletedTimetable})
        removeIfPresent(programFile(name));
    const QString journalTemporary = actionFiles::journal + QLatin1Char('.');
    for (const QString& name : files().listFiles(programFolder()))
        if (name.startsWith(journalTemporary))
            removeIfPresent(programFile(name));
    const QString staging = programFile(actionFiles::restoreStaging);
    if (files().folderExists(staging))
        files().removeFolder(staging);
}

} // namespace

FileAction::FileAction(const QString& action, const QStringList& args)
{
    record_.action = action;
    record_.args = args;
    stepsDone = 0;
    journalSaves = 0;
    writeJournal(record_);
}

void FileAction::phase(int phase)
{
    record_.phase = phase;
    writeJournal(record_);
}

void FileAction::step()
{
    ++stepsDone;
    if (stepHook)
        stepHook(record_.action, stepsDone);
}

void FileAction::finish()
{
    removeJournal();
}

bool FileAction::repair()
{
    try {
        ::repair(record_, RepairAfter::Failure);
        removeJournal();
        return true;
    } catch (const AppError& e) {
        // The journal stays: the next start tries again.
        logError(e);
        return false;
    }
}

std::optional<ActionRecord> pendingAction()
{
    QFile f(journalPath());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonObject o = QJsonDocument::fromJson(f.readAll()).object();
    ActionRecord r;
    r.action = o.value(QStringLiteral("action")).toString();
    r.phase = o.value(QStringLiteral("phase")).toInt();
    for (const QJsonValue& v : o.value(QStringLiteral("args")).toArray())
        r.args << v.toString();
    return r;
}

void repairInterruptedActions()
{
    try {
        if (const std::optional<ActionRecord> r = pendingAction()) {
            qWarning("finishing an interrupted %s", qPrintable(r->action));
            repair(*r, RepairAfter::Interruption);
            removeJournal();
        }
        removeLeftovers();
    } catch (const AppError& e) {
        logError(e);
    }
    repairEarlierBackupSwap();
}

void setActionStepHook(std::function<void(const QString&, int)> hook)
{
    stepHook = std::move(hook);
}

void setJournalSaveHook(std::function<void(const QString&, int)> hook)
{
    journalSaveHook = std::move(hook);
}

QString resolvedFolder(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
}
