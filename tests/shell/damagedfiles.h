#pragma once
// Ways a database file of the program folder goes bad while the program
// runs, and another program's lock on one, for the shell's tests.
#include "programfolder.h"
#include "testfiles.h"

#include "platform/database.h"
#include "shell/filecheck.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTest>

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

// Takes one column out of a table, the rows kept (the engine has no DROP
// COLUMN): the table is made anew from the other columns.
inline void dropColumn(Database& db, const QString& table, const QString& column)
{
    QStringList kept = db.query(QStringLiteral("select * from %1 limit 0").arg(table)).columns();
    kept.removeAll(column);
    db.execute(QStringLiteral("create table dropped_column as select %1 from %2").arg(kept.join(u','), table));
    db.execute(QStringLiteral("drop table ") + table);
    db.execute(QStringLiteral("alter table dropped_column rename to ") + table);
}

// Spoils the file at path: "remove", "empty" (0 bytes), "garbage", "no tables"
// (the same key, but the given tables dropped), "no column" (each given
// "table.column" dropped), "otherkey", "plain" (a database without a key).
inline void spoilDatabaseFile(const QString& path, const QString& key, const QString& damage,
                              const QStringList& tables = {})
{
    if (damage == u"no column") {
        Database db;
        db.open(path, key);
        for (const QString& column : tables) // fixed names of the test
            dropColumn(db, column.section(u'.', 0, 0), column.section(u'.', 1));
        return;
    }
    if (damage == u"no tables") {
        Database db;
        db.open(path, key);
        for (const QString& table : tables) // fixed names of the test
            db.execute(QStringLiteral("drop table ") + table);
        return;
    }
    QVERIFY(QFile::remove(path));
    if (damage == u"empty")
        writeFile(path, QByteArray());
    else if (damage == u"garbage")
        writeFile(path, QByteArray(4096, 'x'));
    else if (damage == u"otherkey" || damage == u"plain") {
        Database db;
        db.create(path, damage == u"otherkey" ? QStringLiteral("111111") : QString());
        db.execute(QStringLiteral("create table pw (pw text)"));
        db.execute(QStringLiteral("insert into pw values ('1')"));
    }
}

// Another program's exclusive lock on a database file, held from a thread of
// its own (SQLite tells apart connections of one process as it does
// processes). While any holder lives, the program's wait for a lock asks the
// holder of the file, not the clock, whether to try again, and SQLite waits
// for no lock by itself, so that no outcome depends on how fast anything runs:
// - a Short lock lets go at the program's first try that finds it, before the
//   program decides to try again, so that the next try opens the file;
// - a lock held PastTheWait has the program try again after its first
//   triesPastTheWait - 1 tries and give up at the last one; it is let go at
//   release() or when the holder goes.
class LockHolder {
public:
    enum Length { Short, PastTheWait };
    static constexpr int triesPastTheWait = 3;

    LockHolder(const QString& path, const QString& key, Length length) : path_(path), length_(length)
    {
        worker_ = std::thread([this, key] {
            std::unique_lock lock(mutex_);
            try {
                Database db;
                db.open(path_, key);
                db.execute(QStringLiteral("begin exclusive"));
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return releasing_; });
                db.execute(QStringLiteral("rollback"));
            } catch (...) {
                failure_ = std::current_exception();
            }
            held_ = false;
            done_ = true;
            changed_.notify_all();
        });
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return held_ || done_; });
        }
        if (failure_) {
            worker_.join();
            std::rethrow_exception(failure_);
        }
        if (live().empty()) {
            setLockWaitForTests(&keepWaiting);
            programBusyTimeout() = Database::setBusyTimeoutForTests(0);
        }
        live().push_back(this);
    }
    ~LockHolder()
    {
        release();
        worker_.join();
        std::erase(live(), this);
        if (live().empty()) {
            setLockWaitForTests({});
            Database::setBusyTimeoutForTests(programBusyTimeout());
        }
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    // Lets go of the lock; returns once the file is free.
    void release()
    {
        std::unique_lock lock(mutex_);
        releasing_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return done_; });
    }
    // How many of the program's tries found the file locked.
    int lockedTries() const { return lockedTries_; }

private:
    static std::vector<LockHolder*>& live()
    {
        static std::vector<LockHolder*> holders;
        return holders;
    }
    static int& programBusyTimeout()
    {
        static int ms = 0;
        return ms;
    }
    // The program's try found path locked: by a holder, or else by something
    // no test asked for, which is not waited for.
    static bool keepWaiting(const QString& path)
    {
        for (LockHolder* holder : live())
            if (QFileInfo(holder->path_) == QFileInfo(path))
                return holder->foundLocked();
        return false;
    }
    bool foundLocked()
    {
        ++lockedTries_;
        if (length_ == PastTheWait)
            return lockedTries_ < triesPastTheWait;
        // A short lock is let go once; the file locked again is not waited for.
        if (lockedTries_ > 1)
            return false;
        release();
        return true;
    }

    const QString path_;
    const Length length_;
    int lockedTries_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
    bool releasing_ = false;
    bool done_ = false;
    std::exception_ptr failure_;
    std::thread worker_;
};

// The system database's tables.
inline const QStringList systemTables{QStringLiteral("kb"), QStringLiteral("nowtt"), QStringLiteral("pw")};

// What the user is told of a pk.mdb that has gone, and of one that is there
// but is not this program's system database.
inline const QString systemDbMissingMessage = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
inline const QString systemDbUnreadableMessage =
    QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");
