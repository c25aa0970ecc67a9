#pragma once
#include "dberror.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;
struct sqlite3_stmt;

// A query result read completely into memory: no cursor outlives the call
// that made it, so a handle can be closed at any time.
class QueryResult {
public:
    QueryResult() = default;
    QueryResult(QStringList columns, QVector<QVector<QVariant>> rows)
        : columns_(std::move(columns)), rows_(std::move(rows)) {}

    const QStringList& columns() const { return columns_; }
    int rowCount() const { return int(rows_.size()); }
    int columnCount() const { return int(columns_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    int columnIndex(const QString& name) const; // -1 when absent, case ignored
    QVariant value(int row, int column) const { return rows_.at(row).at(column); }
    QVariant value(int row, const QString& column) const;
    // Read in place: no copy of the value on the way.
    QString text(int row, int column) const { return rows_.at(row).at(column).toString(); }
    QString text(int row, const QString& column) const { return value(row, column).toString(); }
    const QVector<QVariant>& row(int r) const { return rows_.at(r); }

private:
    QStringList columns_;
    QVector<QVector<QVariant>> rows_;
};

// One handle on one SQLite (SQLCipher) file. Values go into statements only as
// bound parameters; table and column names only from the code's own names,
// checked to be plain identifiers.
class Database {
public:
    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    Database(Database&& other) noexcept;
    Database& operator=(Database&& other) noexcept;

    // Opens an existing file for reading and writing; never creates one. A
    // non-empty key opens a keyed file. A handle that is open is closed first.
    void open(const QString& path, const QString& key = QString());
    // Creates a new, empty file; only the build tool and test fixtures do this.
    void create(const QString& path, const QString& key = QString());
    void close();
    bool isOpen() const { return db_ != nullptr; }
    const QString& path() const { return path_; }

    void execute(const QString& sql, const QVariantList& params = {});
    // Runs several statements of fixed text with no parameters (schemas).
    void executeScript(const QString& sql);
    QueryResult query(const QString& sql, const QVariantList& params = {});
    int changes() const;

    // Rewrites the given columns of the first row (in rowid order) whose
    // where-columns equal the values; returns false when no row matched.
    bool updateFirst(const QString& table, const QStringList& setColumns, const QVariantList& setValues,
                     const QStringList& whereColumns, const QVariantList& whereValues);

    // Transactions nest: an inner begin is a savepoint, released by its
    // commit and undone alone by its rollback.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    int transactionDepth() const { return depth_; }

    // Makes another existing database file readable as schema `alias`
    // (copying rows from another timetable). Never creates the file; not
    // inside a transaction.
    void attach(const QString& path, const QString& alias, const QString& key = QString());
    void detach(const QString& alias);

    // The encryption settings every keyed file of the installation is
    // written and read with, set explicitly so that a later library whose
    // defaults differ still reads the same files.
    static QStringList cipherSettings();

    // Throws unless name is a plain identifier (letters, digits, underscore).
    static const QString& requireIdentifier(const QString& name);
    static QStringList tables(Database& db);
    // True when another connection (of this or another process) holds a lock
    // on the file that keeps a writer out: a busy BEGIN EXCLUSIVE, tried on a
    // connection of its own that waits for nothing. A file that is no
    // database, or that the key does not open, counts as not locked.
    static bool isLockedElsewhere(const QString& path, const QString& key = QString());
    // The raw key ("x'…'") an open of that file with that password hands the
    // library; empty when the file has no salt to read.
    static QByteArray rawKey(const QString& path, const QString& key);
    // Tests only: how long the handles opened from now on wait for another
    // connection's lock (0: not at all) instead of the program's two seconds;
    // returns the time it replaces. The program never calls this.
    static int setBusyTimeoutForTests(int ms);

private:
    void openFile(const QString& path, const QString& key, bool create);
    [[noreturn]] void fail(int rc, const QString& where) const;

    sqlite3_stmt* prepared(const QString& sql);
    void finalizeStatements();

    sqlite3* db_ = nullptr;
    QString path_;
    int depth_ = 0;
    // The program runs a few hundred distinct statements over and over (the
    // conflict tests run per lesson); each is prepared once and kept, reset,
    // until the handle closes.
    QHash<QString, sqlite3_stmt*> statements_;
};

// "(?, ?, …)" for a bound `in` list of count values; "()" matches nothing.
QString inPlaceholders(int count);

// Rolls back on destruction unless commit() succeeded; nested inside another
// transaction it is a savepoint, so its rollback leaves the outer work.
class Transaction {
public:
    explicit Transaction(Database& db) : db_(db) { db_.begin(); }
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Database& db_;
    bool done_ = false;
};
