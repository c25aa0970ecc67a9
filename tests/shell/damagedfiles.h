#pragma once
// Ways a database file of the program folder goes bad while the program
// runs, and another program's lock on one, for the shell's tests.
#include "programfolder.h"
#include "testfiles.h"

#include "platform/database.h"

#include <QFile>
#include <QStringList>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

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
// processes) until releaseAfterMs has passed or the holder goes.
class LockHolder {
public:
    LockHolder(const QString& path, const QString& key, int releaseAfterMs)
    {
        worker_ = std::thread([this, path, key, releaseAfterMs] {
            Database db;
            db.open(path, key);
            db.execute(QStringLiteral("begin exclusive"));
            locked_ = true;
            const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(releaseAfterMs);
            while (!stop_ && std::chrono::steady_clock::now() < until)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            db.execute(QStringLiteral("rollback"));
        });
        while (!locked_)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~LockHolder()
    {
        stop_ = true;
        worker_.join();
    }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    std::atomic<bool> locked_{false};
    std::atomic<bool> stop_{false};
    std::thread worker_;
};

// The system database's tables.
inline const QStringList systemTables{QStringLiteral("kb"), QStringLiteral("nowtt"), QStringLiteral("pw")};

// What the user is told of a pk.mdb that has gone, and of one that is there
// but is not this program's system database.
inline const QString systemDbMissingMessage = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
inline const QString systemDbUnreadableMessage =
    QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");
