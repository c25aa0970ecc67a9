/*
 * Builds and checks the signed upgrade-file format with libsodium's detached Ed25519 signatures.
 * sign appends signature, length and magic to the payload. verifiedPayload checks a file in the
 * order size, magic, stated length, signature, and returns the payload only when all pass.
 * libsodium is set up once, on first use, through sodiumReady. installedPublicKey decodes the
 * compiled-in hex key; a malformed key decodes to empty, and verifiedPayload's size check then
 * rejects every file.
 */
#include "upgradefile.h"

#include "settings.h"

#include <QtEndian>
#include <sodium.h>

#include <cctype>
#include <cstring>

namespace upgradefile {
namespace {
bool sodiumReady()
{
    // A function-local static is initialised once, and thread-safely. sodium_init returns 0, or 1
    // when already set up, on success and -1 on failure.
    static const bool ready = sodium_init() >= 0;
    return ready;
}
} // namespace

QByteArray sign(const QByteArray& payload, const QByteArray& secretKey)
{
    if (secretKey.size() != secretKeySize || !sodiumReady())
        return {};
    QByteArray signature(signatureSize, '\0');
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(payload.constData()), quint64(payload.size()),
                         reinterpret_cast<const unsigned char*>(secretKey.constData()));
    char length[8];
    qToLittleEndian<quint64>(quint64(payload.size()), length);
    // Example: a 1000-byte payload gives 1000 + 64 + 8 + 16 = 1088 bytes.
    return payload + signature + QByteArray(length, 8) + QByteArray(trailerMagic, magicSize);
}

std::optional<QByteArray> verifiedPayload(const QByteArray& file, const QByteArray& publicKey)
{
    // A file shorter than 88 bytes cannot hold a trailer; a file of exactly 88 bytes carries an
    // empty payload.
    if (publicKey.size() != publicKeySize || file.size() < trailerSize || !sodiumReady())
        return std::nullopt;
    const qsizetype payloadSize = file.size() - trailerSize;
    const char* trailer = file.constData() + payloadSize;
    // The magic begins 72 bytes into the trailer, after the signature and the length.
    if (std::memcmp(trailer + signatureSize + 8, trailerMagic, magicSize) != 0)
        return std::nullopt;
    // The stated length must match what is there: a file cut short or grown
    // in front of its trailer is no upgrade file.
    if (qFromLittleEndian<quint64>(trailer + signatureSize) != quint64(payloadSize))
        return std::nullopt;
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(trailer),
                                    reinterpret_cast<const unsigned char*>(file.constData()), quint64(payloadSize),
                                    reinterpret_cast<const unsigned char*>(publicKey.constData()))
        != 0)
        return std::nullopt;
    // Exactly the bytes the signature covered.
    return file.left(payloadSize);
}

QByteArray installedPublicKey()
{
    return fromHex(QByteArray(settings::upgradePublicKey));
}

QByteArray fromHex(const QByteArray& text)
{
    // Only blanks at the ends are dropped; any inner blank fails the digit check below.
    const QByteArray digits = text.trimmed();
    if (digits.isEmpty() || digits.size() % 2 != 0)
        return {};
    // QByteArray::fromHex skips characters that are not hex digits, so a malformed key is rejected
    // here instead. Example: "0aFF" gives the bytes 0x0A and 0xFF, while "abc" is empty because
    // its digit count is odd.
    for (char c : digits)
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return {};
    return QByteArray::fromHex(digits);
}
} // namespace upgradefile
