/*
 * Turns login passwords into Argon2id stored forms with libsodium and checks typed passwords
 * against the first row of pw in systemDb. initSodium runs sodium_init once per process before any
 * hash or verify. opsLimit and memLimit are shared file-scope costs, read at each new hash.
 * checkLoginPassword reads the stored value, compares it, and reports whether a matching value was
 * plain text, so the caller can rewrite it through storeLoginPassword.
 */
#include "password.h"
#include "sharedstate.h"
#include "platform/dberror.h"

#include <sodium.h>

namespace {
// The cost of each new hash; only tests lower it.
unsigned long long opsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
size_t memLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

void initSodium()
{
    // The static local runs sodium_init only on the first call and keeps its result, so a failed
    // start throws on every later call too.
    static const int rc = sodium_init();
    if (rc < 0)
        throw AppError(-1, QStringLiteral("密码组件不能初始化"));
}
} // namespace

QString storedPasswordForm(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    // crypto_pwhash_STRBYTES is the buffer size libsodium requires for the NUL-terminated stored
    // string.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), opsLimit, memLimit) != 0)
        throw AppError(-1, QStringLiteral("内存不足，不能保存密码"));
    // The stored form is ASCII, so Latin-1 keeps it byte for byte.
    return QString::fromLatin1(out);
}

void setPasswordHashCostForTests(PasswordHashCost cost)
{
    const bool minimal = cost == PasswordHashCost::Minimal;
    opsLimit = minimal ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE;
    memLimit = minimal ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE;
}

bool isStoredPasswordForm(const QString& stored)
{
    return stored.startsWith(QStringLiteral("$argon2id$"));
}

bool passwordMatches(const QString& stored, const QString& typed)
{
    if (!isStoredPasswordForm(stored))
        return stored == typed;
    initSodium();
    // Latin-1 back to bytes reverses the conversion made in storedPasswordForm.
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}

std::optional<QString> readLoginPassword()
{
    const QueryResult r = systemDb.query(QStringLiteral("select pw from pw order by rowid limit 1"));
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, 0);
}

LoginPasswordCheck checkLoginPassword(const QString& typed)
{
    const std::optional<QString> stored = readLoginPassword();
    if (!stored)
        return {};
    if (!passwordMatches(*stored, typed))
        return {LoginPasswordCheck::Wrong, false};
    // plain is true only for a match against a value without the "$argon2id$" prefix.
    return {LoginPasswordCheck::Right, !isStoredPasswordForm(*stored)};
}

void storeLoginPassword(const QString& password)
{
    // Only the row with the smallest rowid is updated, the same row readLoginPassword reads; an
    // empty table stays empty.
    systemDb.execute(QStringLiteral("update pw set pw = ? where rowid = (select min(rowid) from pw)"),
                     {storedPasswordForm(password)});
}
