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

FileState check(const QString& path, const QString& key, const QStringList& tables, bool thorough,
                Database* keepOpen = nullptr)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.isSymLink())
        return FileState::Missing;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        try {
            Database db;
            db.open(path, key);
            const QStringList present = Database::tables(db);
            for (const QString& t : tables) {
                bool found = false;
                for (const QString& p : present)
                    found = found || equalsNoCase(p, t);
                if (!found)
                    return FileState::Damaged;
            }
            if (thorough) {
                const QueryResult r = db.query(QStringLiteral("pragma quick_check"));
                if (r.rowCount() != 1 || r.text(0, 0) != QStringLiteral("ok"))
                    return FileState::Damaged;
            }
            if (keepOpen)
                *keepOpen = std::move(db);
            return FileState::Good;
        } catch (const AppError& e) {
            const int code = e.number() & 0xff;
            if (e.source() == ErrorSource::Database && (code == SQLITE_BUSY || code == SQLITE_LOCKED)) {
                if (waited.elapsed() >= lockWaitMs)
                    return FileState::InUse;
                QThread::msleep(200);
                continue;
            }
            return FileState::Damaged;
        }
    }
}

} // namespace

const QStringList& timetableTables()
{
    static const QStringList names{"an", "area", "bn", "cn", "cp", "dn", "fn", "gkn", "gn",
                                   "jn", "jt", "kn", "pn", "pp", "rm", "tn", "tn1"};
    return names;
}

FileState checkTimetableFile(const QString& path, bool thorough)
{
    return check(path, QString(), timetableTables(), thorough);
}

FileState checkSystemDatabaseFile(const QString& path, bool thorough, Database* keepOpen)
{
    static const QStringList tables{"kb", "nowtt", "pw"};
    return check(path, QString::fromLatin1(settings::systemDbPassword), tables, thorough, keepOpen);
}

FileState checkDatabaseFile(const QString& path, bool thorough)
{
    return QFileInfo(path).fileName() == QStringLiteral("pk.mdb") ? checkSystemDatabaseFile(path, thorough)
                                                                  : checkTimetableFile(path, thorough);
}
