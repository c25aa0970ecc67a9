#include "keyderivation.h"

// The digest's block function and its state are what the derivation below
// needs; OpenSSL 3 marks them as old interfaces, still supported.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/crypto.h>
#include <openssl/sha.h>

#include <QCryptographicHash>
#include <QFile>
#include <QHash>

#include <cstring>
#include <future>
#include <mutex>

namespace {

constexpr int saltBytes = 16;
constexpr int derivedKeyBytes = 32;
constexpr int derivationRounds = 64000;
int derivations = 0;

// HMAC-SHA1 keyed by one password, for messages of one digest's length: the
// states after the key's inner and outer pads are kept, and each message
// takes one compression per side on a block padded once (a 20-byte message
// after the 64-byte pad: 0x80, zeros, the length of 84 bytes in bits). The
// generic HMAC calls cost several times the two compressions themselves.
class ShortHmacSha1 {
public:
    explicit ShortHmacSha1(const QByteArray& password)
    {
        unsigned char key[SHA_CBLOCK] = {};
        if (password.size() > SHA_CBLOCK)
            SHA1(reinterpret_cast<const unsigned char*>(password.constData()), size_t(password.size()), key);
        else
            std::memcpy(key, password.constData(), size_t(password.size()));
        unsigned char pad[SHA_CBLOCK];
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = key[i] ^ 0x36;
        SHA1_Init(&inner_);
        SHA1_Update(&inner_, pad, SHA_CBLOCK);
        for (int i = 0; i < SHA_CBLOCK; ++i)
            pad[i] = key[i] ^ 0x5c;
        SHA1_Init(&outer_);
        SHA1_Update(&outer_, pad, SHA_CBLOCK);
        OPENSSL_cleanse(key, sizeof key);
        OPENSSL_cleanse(pad, sizeof pad);
        block_[SHA_DIGEST_LENGTH] = 0x80;
        const unsigned bits = (SHA_CBLOCK + SHA_DIGEST_LENGTH) * 8;
        block_[SHA_CBLOCK - 2] = static_cast<unsigned char>(bits >> 8);
        block_[SHA_CBLOCK - 1] = static_cast<unsigned char>(bits);
    }
    ~ShortHmacSha1()
    {
        OPENSSL_cleanse(&inner_, sizeof inner_);
        OPENSSL_cleanse(&outer_, sizeof outer_);
        OPENSSL_cleanse(block_, sizeof block_);
    }
    ShortHmacSha1(const ShortHmacSha1&) = delete;
    ShortHmacSha1& operator=(const ShortHmacSha1&) = delete;

    // The MAC of a message of any length (the first round's salt and index).
    void mac(const unsigned char* message, size_t length, unsigned char out[SHA_DIGEST_LENGTH]) const
    {
        SHA_CTX c = inner_;
        SHA1_Update(&c, message, length);
        SHA1_Final(out, &c);
        c = outer_;
        SHA1_Update(&c, out, SHA_DIGEST_LENGTH);
        SHA1_Final(out, &c);
        OPENSSL_cleanse(&c, sizeof c);
    }
    // The MAC of a digest-long message, in place.
    void macDigest(unsigned char digest[SHA_DIGEST_LENGTH])
    {
        std::memcpy(block_, digest, SHA_DIGEST_LENGTH);
        SHA_CTX c = inner_;
        SHA1_Transform(&c, block_);
        putState(c, block_);
        c = outer_;
        SHA1_Transform(&c, block_);
        putState(c, digest);
    }

private:
    static void putState(const SHA_CTX& c, unsigned char* out)
    {
        for (const unsigned word : {c.h0, c.h1, c.h2, c.h3, c.h4}) {
            *out++ = static_cast<unsigned char>(word >> 24);
            *out++ = static_cast<unsigned char>(word >> 16);
            *out++ = static_cast<unsigned char>(word >> 8);
            *out++ = static_cast<unsigned char>(word);
        }
    }
    SHA_CTX inner_, outer_;
    unsigned char block_[SHA_CBLOCK] = {};
};

// Block `index` (from 1) of PBKDF2-HMAC-SHA1.
void derivationBlock(const QByteArray& password, const QByteArray& salt, unsigned index,
                     unsigned char out[SHA_DIGEST_LENGTH])
{
    ShortHmacSha1 hmac(password);
    QByteArray first = salt;
    for (const int shift : {24, 16, 8, 0})
        first.append(char(index >> shift));
    unsigned char u[SHA_DIGEST_LENGTH];
    hmac.mac(reinterpret_cast<const unsigned char*>(first.constData()), size_t(first.size()), u);
    std::memcpy(out, u, SHA_DIGEST_LENGTH);
    for (int round = 1; round < derivationRounds; ++round) {
        hmac.macDigest(u);
        for (int i = 0; i < SHA_DIGEST_LENGTH; ++i)
            out[i] ^= u[i];
    }
    OPENSSL_cleanse(u, sizeof u);
}

QByteArray deriveRawKey(const QByteArray& password, const QByteArray& salt)
{
    QByteArray key = deriveFileKey(password, salt);
    const QByteArray raw = "x'" + key.toHex() + "'";
    OPENSSL_cleanse(key.data(), size_t(key.size()));
    return raw;
}

// The keys derived, by password and salt: each is derived once a run, when a
// file of that salt and password is first opened.
std::mutex keysMutex;
QHash<QByteArray, std::shared_future<QByteArray>> derivedKeys;

std::shared_future<QByteArray> keyFor(const QString& path, const QByteArray& password)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray salt = file.read(saltBytes);
    if (salt.size() != saltBytes)
        return {};
    const QByteArray id = QCryptographicHash::hash(password + '\0' + salt, QCryptographicHash::Sha256);
    const std::lock_guard lock(keysMutex);
    const auto found = derivedKeys.constFind(id);
    if (found != derivedKeys.constEnd())
        return *found;
    ++derivations;
    std::shared_future<QByteArray> key = std::async(std::launch::deferred, deriveRawKey, password, salt).share();
    derivedKeys.insert(id, key);
    return key;
}

} // namespace

QByteArray deriveFileKey(const QByteArray& password, const QByteArray& salt)
{
    // Both blocks on the calling thread: the start derives pk.mdb's key on
    // a thread of its own beside the toolkit's start, and a further thread
    // for the second block slowed that start more than it gained.
    unsigned char blocks[2][SHA_DIGEST_LENGTH];
    derivationBlock(password, salt, 1, blocks[0]);
    derivationBlock(password, salt, 2, blocks[1]);
    static_assert(derivedKeyBytes <= 2 * SHA_DIGEST_LENGTH);
    const QByteArray key(reinterpret_cast<const char*>(blocks), derivedKeyBytes);
    OPENSSL_cleanse(blocks, sizeof blocks);
    return key;
}

QByteArray rawFileKey(const QString& path, const QByteArray& password)
{
    const std::shared_future<QByteArray> key = keyFor(path, password);
    return key.valid() ? key.get() : QByteArray();
}

int fileKeyDerivations()
{
    const std::lock_guard lock(keysMutex);
    return derivations;
}
