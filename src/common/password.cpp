#include "password.h"
#include "platform/dberror.h"

#include <sodium.h>

namespace {
void initSodium()
{
    static const int rc = sodium_init();
    if (rc < 0)
        throw AppError(-1, QStringLiteral("密码组件不能初始化"));
}
} // namespace

QString storedPasswordForm(const QString& password)
{
    initSodium();
    const QByteArray utf8 = password.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), quint64(utf8.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw AppError(-1, QStringLiteral("内存不足，不能保存密码"));
    return QString::fromLatin1(out);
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
    const QByteArray hash = stored.toLatin1();
    const QByteArray utf8 = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
}
