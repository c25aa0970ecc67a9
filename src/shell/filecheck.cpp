/*
 * Decides whether a database file is fit to open: a regular file that is not a symbolic link,
 * opens with its key, holds each template table with the template's columns in order, and, when
 * thorough, passes quick_check. The system file pk.mdb and timetable files differ only in key and
 * template, so both go through check. A busy or locked file is retried every 200 ms for up to five
 * seconds unless told otherwise, and a passing handle can be handed back to the caller.
 */
#include "filecheck.h"

#include "platform/database.h"
#include "platform/textcompare.h"
#include "settings.h"

#include <sqlite3.h>

#include <QElapsedTimer>

#include <QFileInfo>
#include <QThread>

namespace {

// How long a lock held by another program is waited for.
constexpr int lockWaitMs = 5000;

// Set by tests only: decides in the clock's place whether a try that found
// the file locked is followed by another.
std::function<bool(const QString&)> keepWaitingForTests;

// Each table the program uses is there with the template's columns, in the
// template's order: a file that lacks one would open and then fail on every
// write that names it.
bool holdsLayout(Database& db, const TableLayout& layout)
{
    // Table names are matched without regard to letter case; tables in the file beyond the
    // template's are allowed.
    const QStringList present = Database::tables(db);
    for (const auto& [table, columns] : layout) {
        bool found = false;
        for (const QString& p : present)
            found = found || equalsNoCase(p, table);
        if (!found)
            return false;
        // A query with limit 0 returns no rows but still reports the column names, so the layout
        // is read without scanning data.
        const QStringList held =
            db.query(QStringLiteral("select * from %1 limit 0").arg(Database::requireIdentifier(table))).columns();
        // Extra and missing columns both fail: a file with one column more than the template is
        // Damaged too.
        if (held.size() != columns.size())
            return false;
        for (qsizetype c = 0; c < columns.size(); ++c)
            if (!equalsNoCase(held.at(c), columns.at(c)))
                return false;
    }
    return true;
}

// keepOpen receives the open handle only on Good; with waitForLock false the first busy or locked
// answer is at once InUse.
FileState check(const QString& path, const QString& key, const TableLayout& layout, bool thorough,
                Database* keepOpen = nullptr, bool waitForLock = true)
{
    const QFileInfo info(path);
    // A symbolic link counts as Missing even when it points at a good file.
    if (!info.isFile() || info.isSymLink())
        return FileState::Missing;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            Database db;
            db.open(path, key);
            if (!holdsLayout(db, layout))
                return FileState::Damaged;
            if (thorough) {
                const QueryResult r = db.query(QStringLiteral("pragma quick_check"));
                // A sound file gives one row reading ok; any other answer, including several rows
                // of problems, means Damaged.
                if (r.rowCount() != 1 || r.text(0, 0) != QStringLiteral("ok"))
                    return FileState::Damaged;
            }
            if (keepOpen)
                *keepOpen = std::move(db);
            return FileState::Good;
        } catch (const AppError& e) {
            // Only the low byte is compared, so an extended SQLite result code whose primary code
            // is busy or locked is waited for too.
            const int code = e.number() & 0xff;
            if (e.source() == ErrorSource::Database && (code == SQLITE_BUSY || code == SQLITE_LOCKED)) {
                if (!waitForLock)
                    return FileState::InUse;
                const bool again = keepWaitingForTests ? keepWaitingForTests(path) : waited.elapsed() < lockWaitMs;
                if (!again)
                    return FileState::InUse;
                QThread::msleep(200);
                continue;
            }
            // Any other error from the open or the queries is Damaged at once, with no retry.
            return FileState::Damaged;
        }
    }
}

} // namespace

const TableLayout& timetableLayout()
{
    // The column list shared by cp and pn, which must both hold these sixteen columns.
    static const QStringList lesson{"cn", "ad", "an", "bd", "bn", "kn", "tn", "id",
                                    "jd", "rm", "jm", "lk", "wkn", "wk", "rmn", "zk"};
    static const TableLayout layout{
        {"an", {"id", "an"}},
        {"area", {"bq", "anbn"}},
        {"bn", {"id", "bn", "g", "ap", "n1"}},
        {"cn", {"id", "cn"}},
        {"cp", lesson},
        {"dn", {"tn"}},
        {"fn", {"cn", "kn", "tn", "id", "kd", "cd", "zk"}},
        {"gkn", {"id", "cn", "an", "bn", "kn", "tn"}},
        {"gn", {"id", "gn"}},
        {"jn", {"id", "jn"}},
        {"jt", {"id", "jt"}},
        {"kn", {"id", "kn", "spare"}},
        {"pn", lesson},
        {"pp", {"jb",     "w",      "h",      "fang",   "colname", "rowname", "bk",     "t1name",
                "t3name", "t4name", "t1left", "t1top",  "t2left",  "t2top",   "t3left", "t3top",
                "t4left", "t4top",  "bleft",  "btop",   "t1font",  "t1size",  "t1bold", "t2font",
                "t2size", "t2bold", "t3font", "t3size", "t3bold",  "bfont1",  "bsize1", "bbold1",
                "bfont2", "bsize2", "bbold2", "c1w",    "c2w",     "r1h",     "r2h",    "ww"}},
        {"rm", {"id", "rm", "bs"}},
        {"tn", {"id", "tn", "jn", "gn"}},
        {"tn1", {"id", "tn", "an", "bn", "jt"}},
    };
    return layout;
}

const TableLayout& systemDatabaseLayout()
{
    static const TableLayout layout{
        {"kb", {"id", "kb"}},
        {"nowtt", {"kb", "dbstr"}},
        {"pw", {"pw"}},
    };
    return layout;
}

const QStringList& timetableTables()
{
    static const QStringList names = [] {
        QStringList n;
        for (const auto& table : timetableLayout())
            n << table.first;
        return n;
    }();
    return names;
}

FileState checkTimetableFile(const QString& path, bool thorough, Database* keepOpen)
{
    // Timetables are opened with an empty key.
    return check(path, QString(), timetableLayout(), thorough, keepOpen);
}

FileState checkSystemDatabaseFile(const QString& path, bool thorough, Database* keepOpen, bool waitForLock)
{
    return check(path, QString::fromLatin1(settings::systemDbPassword), systemDatabaseLayout(), thorough, keepOpen,
                 waitForLock);
}

void setLockWaitForTests(std::function<bool(const QString& path)> keepWaiting)
{
    keepWaitingForTests = std::move(keepWaiting);
}

FileState checkDatabaseFile(const QString& path, bool thorough)
{
    // Chosen by file name alone: any file named pk.mdb, in whatever folder, gets the system key
    // and layout; both calls wait for a lock.
    return QFileInfo(path).fileName() == QStringLiteral("pk.mdb") ? checkSystemDatabaseFile(path, thorough)
                                                                  : checkTimetableFile(path, thorough);
}
