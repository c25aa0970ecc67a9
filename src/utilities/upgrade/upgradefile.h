#pragma once
#include <QByteArray>
#include <QString>
#include <optional>

// An upgrade file is the new main program's bytes followed by a trailer:
//
//   payload | signature (64 bytes) | payload length (8 bytes, little endian) | trailerMagic (16 bytes)
//
// The signature is Ed25519 (crypto_sign_detached) over the payload alone, so
// the bytes installed are exactly the bytes that were signed.
namespace upgradefile {
inline constexpr char trailerMagic[] = "LCPK-UPGRADE-V1\n"; // 16 bytes, no terminator used
inline constexpr int magicSize = 16;
static_assert(sizeof(trailerMagic) == magicSize + 1);
inline constexpr int signatureSize = 64;
inline constexpr int trailerSize = signatureSize + 8 + magicSize;
inline constexpr int publicKeySize = 32;
inline constexpr int secretKeySize = 64;

// The payload with its trailer appended; secretKey is libsodium's 64-byte
// Ed25519 secret key. Empty when the key has the wrong size.
QByteArray sign(const QByteArray& payload, const QByteArray& secretKey);
// The payload when file carries a whole trailer whose signature verifies
// against publicKey; nothing for an unsigned, truncated or altered file.
std::optional<QByteArray> verifiedPayload(const QByteArray& file, const QByteArray& publicKey);
// The key compiled into this installation.
QByteArray installedPublicKey();
// Hex digits (blanks and line breaks around them ignored) as bytes; empty
// when the text is not an even number of hex digits.
QByteArray fromHex(const QByteArray& text);
} // namespace upgradefile
