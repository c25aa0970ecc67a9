/*
 * Runs one SQLite connection behind Database: opening or creating a file, keying it with
 * sqlite3_key, replacing NOCASE and LIKE with Unicode-folding versions, and running single
 * statements through a per-connection cache of prepared statements whose rows come back as a
 * QueryResult. Transactions nest: the first begin is a real BEGIN, deeper ones are savepoints
 * named by depth, and Transaction rolls back on destruction unless it was committed. Failures are
 * thrown as DbError, and fail() reduces SQLite's codes to their primary value.
 */
#include "database.h"
#include "keyderivation.h"
#include "textcompare.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <utility>

namespace {

// SQLite's own NOCASE folds ASCII only; this one folds all of Unicode. It is
// registered for UTF-8, the files' encoding, so that it replaces the built-in.
int unicodeNoCase(void*, int n1, const void* s1, int n2, const void* s2)
{
    // The lengths are byte counts and the strings need not end in a NUL; the sign of the result
    // orders the two as SQLite expects of a collation.
    return compareNoCaseUtf8(QByteArrayView(static_cast<const char*>(s1), n1),
                             QByteArrayView(static_cast<const char*>(s2), n2));
}

// LIKE with % and _ whose letters match ignoring case over all of Unicode.
bool likeMatch(const QString& pattern, qsizetype p, const QString& text, qsizetype t, QChar escape)
{
    // Walks pattern and text together from p and t: a literal or _ consumes one character of text,
    // and an escape makes the next pattern character literal. A match needs the text used up
    // exactly when the pattern ends.
    while (p < pattern.size()) {
        const QChar c = pattern.at(p);
        // An escape as the last pattern character has nothing to quote and is compared as a
        // literal by the last branch.
        if (!escape.isNull() && c == escape && p + 1 < pattern.size()) {
            if (t >= text.size() || !equalsNoCase(QString(pattern.at(p + 1)), QString(text.at(t))))
                return false;
            p += 2;
            ++t;
        } else if (c == u'%') {
            // A run of % acts as one, and a trailing % matches whatever text is left.
            while (p < pattern.size() && pattern.at(p) == u'%')
                ++p;
            if (p == pattern.size())
                return true;
            // Every split point is tried, the end of the text included. For pattern "a%c" and text
            // "abc", after the a the split at "bc" fails and the split at "c" matches.
            for (qsizetype k = t; k <= text.size(); ++k)
                if (likeMatch(pattern, p, text, k, escape))
                    return true;
            return false;
        } else if (c == u'_') {
            if (t >= text.size())
                return false;
            ++p;
            ++t;
        } else {
            if (t >= text.size() || !equalsNoCase(QString(c), QString(text.at(t))))
                return false;
            ++p;
            ++t;
        }
    }
    return t == text.size();
}

void unicodeLike(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    // A NULL operand gives NULL, as the built-in LIKE does.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    // SQLite passes the pattern first: text LIKE pattern arrives as like(pattern, text).
    const QString pattern = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[0])));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])));
    QChar escape;
    // Three arguments mean LIKE ... ESCAPE, whose escape must be exactly one character.
    if (argc == 3) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e.at(0);
    }
    sqlite3_result_int(ctx, likeMatch(pattern, 0, text, 0, escape) ? 1 : 0);
}

struct Statement {
    // Holds a newly prepared statement until prepared() hands it to the cache; if an error is
    // thrown first, the destructor finalizes it.
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

void bindValue(sqlite3_stmt* stmt, int index, const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Bool:
        // Yes/no values keep the -1/0 of the files' origin.
        sqlite3_bind_int(stmt, index, v.toBool() ? -1 : 0);
        return;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        // All integer types are bound as 64-bit values.
        sqlite3_bind_int64(stmt, index, v.toLongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(stmt, index, v.toDouble());
        return;
    case QMetaType::QByteArray: {
        const QByteArray b = v.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, since the local array dies on return.
        sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return;
    }
    default: {
        // A missing or null text is stored as '' , never as NULL.
        const QString s = v.isValid() ? v.toString() : QString();
        // Every other type, QString among them, is bound as the UTF-8 of its toString().
        const QByteArray u = s.toUtf8();
        sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        return;
    }
    }
}

QVariant columnValue(sqlite3_stmt* stmt, int col)
{
    switch (sqlite3_column_type(stmt, col)) {
    case SQLITE_INTEGER:
        // Integers come back as qlonglong, so a stored yes/no reads as -1 or 0, and a NULL comes
        // back as an invalid QVariant.
        return QVariant(qlonglong(sqlite3_column_int64(stmt, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(stmt, col));
    case SQLITE_TEXT:
        // The byte count is read after the text and passed on, so the whole value is kept even if
        // it holds a NUL.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, col)),
                                          sqlite3_column_bytes(stmt, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, col)),
                                   sqlite3_column_bytes(stmt, col)));
    default:
        return QVariant();
    }
}

// How long a statement waits for another connection's lock before it fails
// with SQLITE_BUSY; only tests change it. Read by every open, on any thread.
std::atomic<int> busyTimeoutMs{2000};

} // namespace

int Database::setBusyTimeoutForTests(int ms)
{
    // Returns the previous value so that a test can restore it; the change reaches only
    // connections opened afterwards.
    return busyTimeoutMs.exchange(ms);
}

QByteArray Database::rawKey(const QString& path, const QString& key)
{
    return key.isEmpty() ? QByteArray() : rawFileKey(path, key.toUtf8());
}

int QueryResult::columnIndex(const QString& name) const
{
    // Column names match without regard to case; the first match wins.
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant QueryResult::value(int row, const QString& column) const
{
    const int c = columnIndex(column);
    // An unknown column name throws rather than giving an empty value.
    if (c < 0)
        throw DbError(3265, QStringLiteral("查询结果中没有字段 %1").arg(column));
    return rows_.at(row).at(c);
}

Database::~Database()
{
    close();
}

Database::Database(Database&& other) noexcept
    : db_(other.db_), path_(std::move(other.path_)), depth_(other.depth_), statements_(std::move(other.statements_))
{
    // The moved-from object is left closed, with no cached statements, so its destructor's close()
    // does nothing.
    other.db_ = nullptr;
    other.depth_ = 0;
    other.statements_.clear();
}

Database& Database::operator=(Database&& other) noexcept
{
    if (this != &other) {
        // The connection already held here is closed before it is replaced.
        close();
        db_ = other.db_;
        path_ = std::move(other.path_);
        depth_ = other.depth_;
        statements_ = std::move(other.statements_);
        other.db_ = nullptr;
        other.depth_ = 0;
        other.statements_.clear();
    }
    return *this;
}

void Database::open(const QString& path, const QString& key)
{
    openFile(path, key, false);
}

void Database::create(const QString& path, const QString& key)
{
    // Refusing an existing path keeps create from ever opening a file that is already there.
    if (QFileInfo::exists(path))
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("文件已存在：%1").arg(path), ErrorSource::Database);
    openFile(path, key, true);
}

void Database::openFile(const QString& path, const QString& key, bool create)
{
    close();
    // A directory or a missing file is refused before SQLite is asked, so that
    // no file ever appears as a side effect of opening.
    const QFileInfo info(path);
    if (!create && !info.isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("数据库文件不存在：%1").arg(path), ErrorSource::Database);

    sqlite3* handle = nullptr;
    // Without SQLITE_OPEN_CREATE, SQLite opens only an existing file.
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite may hand back a handle even when the open fails; its message is read before the
        // handle is closed.
        const QString msg = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString();
        const int sys = handle ? sqlite3_system_errno(handle) : 0;
        sqlite3_close(handle);
        throw DbError(rc, QStringLiteral("不能打开数据库 %1：%2").arg(path, msg), ErrorSource::Database, sys);
    }
    // db_ is set before keying because fail() and query() below need it; the catch block undoes
    // this on any failure.
    db_ = handle;
    path_ = path;
    try {
        if (!key.isEmpty()) {
            // For an existing file the key derived by rawFileKey from the path and passphrase is
            // tried first, and the passphrase's own bytes are used when it gives none; a new file
            // is keyed with the passphrase bytes.
            QByteArray k = create ? QByteArray() : rawFileKey(path, key.toUtf8());
            if (k.isEmpty())
                k = key.toUtf8();
            rc = sqlite3_key(db_, k.constData(), int(k.size()));
            if (rc != SQLITE_OK)
                fail(rc, QStringLiteral("sqlite3_key"));
            // The cipher settings run after keying and before anything reads the file.
            for (const QString& setting : cipherSettings())
                query(setting);
        }
        sqlite3_busy_timeout(db_, busyTimeoutMs);
        rc = sqlite3_create_collation_v2(db_, "NOCASE", SQLITE_UTF8, nullptr, unicodeNoCase, nullptr);
        if (rc != SQLITE_OK)
            fail(rc, QStringLiteral("collation"));
        // Both the two- and three-argument forms are replaced; otherwise LIKE ... ESCAPE would
        // still use the built-in.
        for (int argc : {2, 3}) {
            rc = sqlite3_create_function_v2(db_, "like", argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            unicodeLike, nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK)
                fail(rc, QStringLiteral("like"));
        }
        // Reading the schema proves the key (or its absence) fits the file.
        query(QStringLiteral("select count(*) from sqlite_master"));
        // A cache that holds the whole file (up to 64 MB): the lesson scans of
        // a large school then read each page from disk once, not once per
        // scan through a cache smaller than the file.
        const qint64 fileKiB = info.exists() ? info.size() / 1024 : 0;
        // A negative cache_size is in KiB. A 10000 KiB file gets 12500 KiB of cache, and a 60000
        // KiB file gets 75000 capped to 65536; files of up to 2000 KiB keep SQLite's default.
        if (fileKiB > 2000)
            query(QStringLiteral("pragma cache_size = -%1").arg(std::min<qint64>(fileKiB + fileKiB / 4, 65536)));
        if (!create)
            query(QStringLiteral("pragma journal_mode=DELETE"));
    } catch (const DbError& e) {
        // Any failure leaves the object closed; SQLITE_NOTADB is reworded as a bad file or wrong
        // password, and other errors pass on unchanged.
        sqlite3_close(db_);
        db_ = nullptr;
        path_.clear();
        if (e.number() == SQLITE_NOTADB)
            throw DbError(e.number(), QStringLiteral("%1 不是有效的数据库文件，或密码不符").arg(path), ErrorSource::Database);
        throw;
    }
}

void Database::close()
{
    if (!db_)
        return;
    // Cached statements are finalized first, so that sqlite3_close_v2 can free the connection at
    // once rather than keep it until they are.
    finalizeStatements();
    sqlite3_close_v2(db_);
    db_ = nullptr;
    path_.clear();
    depth_ = 0;
}

QStringList Database::cipherSettings()
{
    // The values of the files this installation has always written. A library
    // that does not know one of these pragmas ignores it and already uses
    // that value as its default. The rounds and the algorithm of the key's
    // derivation are those of the raw keys of keyderivation.h.
    return {QStringLiteral("pragma cipher_page_size = 1024"), QStringLiteral("pragma kdf_iter = 64000"),
            QStringLiteral("pragma cipher_hmac_algorithm = HMAC_SHA1"),
            QStringLiteral("pragma cipher_kdf_algorithm = PBKDF2_HMAC_SHA1")};
}

void Database::fail(int rc, const QString& where) const
{
    // The open connection's message is used when there is one, else SQLite's generic text for the
    // code.
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString::fromUtf8(sqlite3_errstr(rc));
    const int sys = db_ ? sqlite3_system_errno(db_) : 0;
    // rc & 0xff keeps the primary result code: the extended SQLITE_BUSY_SNAPSHOT (517) is reported
    // as SQLITE_BUSY (5).
    throw DbError(rc & 0xff, QStringLiteral("数据库错误 %1（errno %2）（%3）：%4").arg(rc & 0xff).arg(sys).arg(where, msg),
                  ErrorSource::Database, sys);
}

void Database::finalizeStatements()
{
    for (sqlite3_stmt* stmt : std::as_const(statements_))
        sqlite3_finalize(stmt);
    statements_.clear();
}

sqlite3_stmt* Database::prepared(const QString& sql)
{
    // Statements are cached by their exact SQL text, so repeating a text reuses its prepared
    // statement.
    if (sqlite3_stmt* kept = statements_.value(sql))
        return kept;
    Statement s;
    const QByteArray text = sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &s.stmt, &tail);
    if (rc != SQLITE_OK)
        fail(rc, sql);
    // Text that holds no statement, such as blanks only, prepares to nothing, and query() then
    // returns an empty result.
    if (!s.stmt)
        return nullptr;
    // Anything but blanks after the first statement is refused; the Statement's destructor
    // finalizes what was prepared.
    if (tail && QByteArray(tail).trimmed().size() > 0)
        throw DbError(SQLITE_MISUSE, QStringLiteral("一次只能执行一条语句：%1").arg(sql));
    // Statements built from varying text (bound lists of any length) would
    // otherwise grow the store without end.
    if (statements_.size() >= 256)
        finalizeStatements();
    // The cache takes ownership: std::exchange empties s, so its destructor does not finalize the
    // kept statement.
    statements_.insert(sql, std::exchange(s.stmt, nullptr));
    return statements_.value(sql);
}

QueryResult Database::query(const QString& sql, const QVariantList& params)
{
    // Querying a closed database throws.
    if (!db_)
        throw DbError(3420, QStringLiteral("数据库没有打开"));
    sqlite3_stmt* stmt = prepared(sql);
    if (!stmt)
        return {};
    // A kept statement goes back unbound and reset, however this call ends.
    const auto release = qScopeGuard([stmt] {
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    });
    // The number of parameters must match the statement's placeholders exactly.
    if (sqlite3_bind_parameter_count(stmt) != params.size())
        throw DbError(SQLITE_RANGE, QStringLiteral("参数个数不符：%1").arg(sql));
    for (int i = 0; i < params.size(); ++i)
        bindValue(stmt, i + 1, params.at(i));

    // Column names are read before stepping, so a result with no rows still names its columns.
    QStringList columns;
    const int n = sqlite3_column_count(stmt);
    for (int c = 0; c < n; ++c)
        columns << QString::fromUtf8(sqlite3_column_name(stmt, c));
    QVector<QVector<QVariant>> rows;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVector<QVariant> row;
        row.reserve(n);
        for (int c = 0; c < n; ++c)
            row << columnValue(stmt, c);
        rows << std::move(row);
    }
    // A step that ends in anything but SQLITE_DONE throws, and the rows read so far are dropped.
    if (rc != SQLITE_DONE)
        fail(rc, sql);
    return QueryResult(std::move(columns), std::move(rows));
}

void Database::execute(const QString& sql, const QVariantList& params)
{
    // Runs through the same statement cache and error handling as query(), with the rows
    // discarded.
    query(sql, params);
}

void Database::executeScript(const QString& sql)
{
    if (!db_)
        throw DbError(3420, QStringLiteral("数据库没有打开"));
    char* err = nullptr;
    // sqlite3_exec runs every statement of the text, without parameters and without the statement
    // cache.
    const int rc = sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err);
    if (rc != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "");
        sqlite3_free(err);
        throw DbError(rc, QStringLiteral("数据库错误 %1：%2").arg(rc).arg(msg), ErrorSource::Database,
                      sqlite3_system_errno(db_));
    }
}

int Database::changes() const
{
    return db_ ? sqlite3_changes(db_) : 0;
}

const QString& Database::requireIdentifier(const QString& name)
{
    // Names are put into the SQL text, where values could be bound but names cannot, so only plain
    // ASCII identifiers pass.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!plain.match(name).hasMatch())
        throw DbError(SQLITE_MISUSE, QStringLiteral("不是有效的表名或字段名：%1").arg(name));
    return name;
}

bool Database::updateFirst(const QString& table, const QStringList& setColumns, const QVariantList& setValues,
                           const QStringList& whereColumns, const QVariantList& whereValues)
{
    if (setColumns.size() != setValues.size() || whereColumns.size() != whereValues.size() || setColumns.isEmpty())
        throw DbError(SQLITE_MISUSE, QStringLiteral("字段与值的个数不符"));
    QStringList assignments;
    for (const QString& c : setColumns)
        assignments << requireIdentifier(c) + " = ?";
    QString where;
    for (const QString& c : whereColumns)
        where += (where.isEmpty() ? QStringLiteral(" where ") : QStringLiteral(" and ")) + requireIdentifier(c) + " = ?";
    // The row with the lowest rowid among those matching every where column is the only one
    // updated; with no where columns it is the table's first row. The result is false when no row
    // matches.
    const QueryResult found = query(QStringLiteral("select rowid from %1%2 order by rowid limit 1")
                                        .arg(requireIdentifier(table), where),
                                    whereValues);
    if (found.isEmpty())
        return false;
    QVariantList params = setValues;
    params << found.value(0, 0);
    execute(QStringLiteral("update %1 set %2 where rowid = ?").arg(table, assignments.join(", ")), params);
    return true;
}

bool Database::inTransaction() const
{
    // With autocommit off, a transaction is open on the connection.
    return db_ && sqlite3_get_autocommit(db_) == 0;
}

namespace {
QString savepointName(int depth)
{
    // Depth 1 gives "nested1", the savepoint made by the second begin.
    return QStringLiteral("nested%1").arg(depth);
}
} // namespace

void Database::begin()
{
    // SQLite may roll back the whole transaction itself after an error; the count then starts
    // again from a real BEGIN.
    if (depth_ > 0 && !inTransaction())
        depth_ = 0; // the engine ended the transaction on an error
    // The first begin issues BEGIN and sets depth 1; a second issues "savepoint nested1" and sets
    // depth 2, which commit or rollback later release by that same name.
    execute(depth_ == 0 ? QStringLiteral("begin") : QStringLiteral("savepoint ") + savepointName(depth_));
    ++depth_;
}

void Database::commit()
{
    if (depth_ <= 1) {
        // A failed COMMIT leaves the transaction open (and the depth as it
        // was), so the caller's rollback still undoes it.
        execute(QStringLiteral("commit"));
        depth_ = 0;
        return;
    }
    // Below the outermost level, commit only releases the savepoint made at this depth; the outer
    // transaction stays open.
    execute(QStringLiteral("release ") + savepointName(depth_ - 1));
    --depth_;
}

void Database::rollback()
{
    // With no transaction open there is nothing to undo, and the count is reset.
    if (!inTransaction()) {
        depth_ = 0;
        return;
    }
    if (depth_ <= 1) {
        // The depth is cleared before the rollback runs, so it reads 0 even if the rollback
        // throws.
        depth_ = 0;
        execute(QStringLiteral("rollback"));
        return;
    }
    const QString name = savepointName(depth_ - 1);
    --depth_;
    // ROLLBACK TO keeps the savepoint on the stack, so it is released as well to close this level.
    execute(QStringLiteral("rollback to ") + name);
    execute(QStringLiteral("release ") + name);
}

void Database::attach(const QString& path, const QString& alias, const QString& key)
{
    // SQLite refuses ATTACH while a transaction is open; the check gives a clearer message.
    if (inTransaction())
        throw DbError(SQLITE_MISUSE, QStringLiteral("事务中不能附加数据库"));
    // ATTACH creates a missing file; refuse it first, as open does.
    if (!QFileInfo(path).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("数据库文件不存在：%1").arg(path), ErrorSource::Database);
    // The path and key are bound as values; only the checked alias is placed in the text.
    execute(QStringLiteral("attach database ? as %1 key ?").arg(requireIdentifier(alias)), {path, key});
    try {
        // Reading the attached schema proves the file and key fit; on failure the alias is
        // detached again, so it stays free.
        query(QStringLiteral("select count(*) from %1.sqlite_master").arg(alias));
    } catch (const DbError&) {
        detach(alias);
        throw;
    }
}

void Database::detach(const QString& alias)
{
    execute(QStringLiteral("detach database %1").arg(requireIdentifier(alias)));
}

QString inPlaceholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    // inPlaceholders(3) gives "(?, ?, ?)"; a count of zero gives "()".
    return u'(' + marks.join(QStringLiteral(", ")) + u')';
}

QStringList Database::tables(Database& db)
{
    QStringList names;
    const QueryResult r = db.query(QStringLiteral("select name from sqlite_master where type = 'table' order by name"));
    for (int i = 0; i < r.rowCount(); ++i)
        names << r.text(i, 0);
    return names;
}

bool Database::isLockedElsewhere(const QString& path, const QString& key)
{
    if (!QFileInfo(path).isFile())
        return false;
    sqlite3* handle = nullptr;
    // A separate short-lived connection probes the file, so the object's own connection is
    // untouched.
    int rc = sqlite3_open_v2(path.toUtf8().constData(), &handle, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_close(handle);
        // A failed open counts as locked only when the cause is SQLITE_BUSY.
        return (rc & 0xff) == SQLITE_BUSY;
    }
    if (!key.isEmpty()) {
        const QByteArray k = key.toUtf8();
        sqlite3_key(handle, k.constData(), int(k.size()));
        for (const QString& setting : cipherSettings())
            sqlite3_exec(handle, setting.toUtf8().constData(), nullptr, nullptr, nullptr);
    }
    // With no busy wait, BEGIN EXCLUSIVE fails at once if another connection holds a lock; a lock
    // that is won is dropped again straight away.
    sqlite3_busy_timeout(handle, 0);
    rc = sqlite3_exec(handle, "begin exclusive", nullptr, nullptr, nullptr);
    const bool locked = (rc & 0xff) == SQLITE_BUSY || (rc & 0xff) == SQLITE_LOCKED;
    if (rc == SQLITE_OK)
        sqlite3_exec(handle, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    return locked;
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            // Errors are swallowed because the destructor may run while another exception is
            // unwinding.
            db_.rollback();
        } catch (...) {
        }
    }
}

void Transaction::commit()
{
    db_.commit();
    // done_ is set only after commit succeeds, so a commit that throws still leaves the destructor
    // to roll back.
    done_ = true;
}
