#include "datastore.h"
#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "platform/program.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <future>
#include <optional>
#include <utility>

const QString systemDbMissingText = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
const QString systemDbUnreadableText =
    QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");
const QString systemDbInUseText = QStringLiteral("系统数据库文件pk.mdb正被其他程序使用，请关闭该程序后再启动本程序。");
const QString alreadyRunningText = QStringLiteral("栎澄排课已经在运行，不能再次启动。");

namespace {

QString systemDbFile()
{
    return programFile(QStringLiteral("pk.mdb"));
}

QString systemKey()
{
    return QString::fromLatin1(settings::systemDbPassword);
}

// pk.mdb checked and opened on a thread of its own while the login window
// is built: the key's derivation and the opens are most of the time before
// the window can be shown. Stamps of the file from before and after tell
// whether anything changed it while it was read.
struct AheadOpen {
    QString path;
    FileState state = FileState::Damaged;
    Database system;
    Database timetable;
    std::optional<FileStamp> before, after;
};
std::future<AheadOpen> aheadOpen;
std::function<void()> aheadHoldForTests;

// The first checked open of both handles takes what was opened ahead, when
// pk.mdb is still as the thread found it (the repairs of an interrupted
// action, run before it, may have replaced or written it).
std::optional<AheadOpen> takeAheadOpen()
{
    if (!aheadOpen.valid())
        return std::nullopt;
    AheadOpen ahead = aheadOpen.get();
    if (ahead.state != FileState::Good || ahead.path != systemDbFile() || ahead.before != ahead.after ||
        fileStamp(ahead.path) != ahead.after)
        return std::nullopt;
    return ahead;
}

bool checkedOpen(bool bothHandles)
{
    if (bothHandles) {
        if (std::optional<AheadOpen> ahead = takeAheadOpen()) {
            systemDb = std::move(ahead->system);
            timetableDb = std::move(ahead->timetable);
            clearSharedRecordsets();
            return true;
        }
    }
    // The check's own handle becomes systemDb: each keyed open derives the
    // key again, which is most of the time an open takes.
    const FileState state = checkSystemDatabaseFile(systemDbFile(), false, &systemDb);
    QString problem = systemDbProblemText(state);
    if (problem.isEmpty()) {
        try {
            if (bothHandles) {
                timetableDb.open(systemDbFile(), systemKey());
                clearSharedRecordsets();
            }
            return true;
        } catch (const AppError&) {
            // The file changed between the check and the open.
            problem = systemDbUnreadableText;
        }
    }
    closeAllData();
    dialogs().inform(problem);
    return false;
}

} // namespace

void openSystemDatabaseAhead(const QString& folder)
{
    aheadOpen = std::async(std::launch::async, [path = QDir(folder).filePath(QStringLiteral("pk.mdb")),
                                                key = systemKey(), hold = std::exchange(aheadHoldForTests, {})] {
        AheadOpen ahead;
        ahead.path = path;
        ahead.before = fileStamp(path);
        // A file held by another program is left to the check that tells the user.
        ahead.state = checkSystemDatabaseFile(path, false, &ahead.system, false);
        if (ahead.state == FileState::Good) {
            try {
                ahead.timetable.open(path, key);
            } catch (const AppError&) {
                ahead.state = FileState::Damaged;
            }
        }
        ahead.after = fileStamp(path);
        if (hold)
            hold();
        return ahead;
    });
}

void holdSystemDatabaseAheadForTests(std::function<void()> hold)
{
    aheadHoldForTests = std::move(hold);
}

void waitForSystemDatabaseAheadForTests()
{
    if (aheadOpen.valid())
        aheadOpen.wait();
}

void openSystemDatabase()
{
    const QString path = systemDbFile();
    systemDb.open(path, systemKey());
    timetableDb.open(path, systemKey());
    clearSharedRecordsets();
}

void addMissingIndexes()
{
    // The script and the names of the indexes it makes, read once a run.
    static const QString script = [] {
        QFile file(QStringLiteral(":/timetable/indexes.sql"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }();
    static const QStringList names = [] {
        QStringList found;
        static const QRegularExpression create(QStringLiteral(R"(create index if not exists (\w+))"),
                                               QRegularExpression::CaseInsensitiveOption);
        for (auto it = create.globalMatch(script); it.hasNext();)
            found << it.next().captured(1);
        return found;
    }();
    if (script.isEmpty())
        return;
    try {
        // A timetable that has them all (every one this program made) needs
        // no write transaction at each opening.
        const QueryResult present =
            timetableDb.query(QStringLiteral("select name from sqlite_master where type = 'index'"));
        QSet<QString> have;
        for (int r = 0; r < present.rowCount(); ++r)
            have.insert(present.text(r, 0).toLower());
        if (!names.isEmpty() && std::all_of(names.begin(), names.end(),
                                            [&have](const QString& name) { return have.contains(name.toLower()); }))
            return;
        Transaction tx(timetableDb);
        timetableDb.executeScript(script);
        tx.commit();
    } catch (const AppError& error) {
        // A timetable that cannot take them (a read-only file) still works, only slower.
        logError(error);
    }
}

void closeAllData()
{
    // What was opened ahead and not taken goes too.
    if (aheadOpen.valid())
        aheadOpen.get();
    clearSharedRecordsets();
    timetableDb.close();
    systemDb.close();
}

QString systemDbProblemText(FileState state)
{
    switch (state) {
    case FileState::Good:
        return QString();
    case FileState::Missing:
        return systemDbMissingText;
    case FileState::InUse:
        return systemDbInUseText;
    case FileState::Damaged:
        break;
    }
    return systemDbUnreadableText;
}

bool openCheckedSystemDatabase()
{
    return checkedOpen(true);
}

bool reopenCheckedSystemDb()
{
    return checkedOpen(false);
}

bool tellLostSystemDatabase()
{
    const FileState state = checkSystemDatabaseFile(systemDbFile(), false, nullptr, false);
    if (state != FileState::Missing && state != FileState::Damaged)
        return false;
    closeAllData();
    dialogs().inform(systemDbProblemText(state));
    return true;
}

bool claimProgramFolder()
{
    switch (acquireProgramLock()) {
    case ProgramLock::Acquired:
        return true;
    case ProgramLock::HeldElsewhere:
        dialogs().inform(alreadyRunningText);
        return false;
    case ProgramLock::Unavailable:
        // A folder where not even the lock file can be made or read cannot
        // hold a second start's changes either; pk.mdb's own checks speak.
        return true;
    }
    return true;
}
