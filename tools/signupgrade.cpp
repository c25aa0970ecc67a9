// Signs a new main program for upfresh:
//   signupgrade <secret key hex file> <input> <output>
// The key file holds libsodium's 64-byte Ed25519 secret key as hex digits.
// The output is the input followed by the signature trailer upfresh checks.
#include "utilities/upgrade/upgradefile.h"

#include <QFile>
#include <QString>

#include <cstdio>

namespace {
bool readAll(const QString& path, QByteArray& content)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    content = file.readAll();
    return file.error() == QFileDevice::NoError;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: signupgrade <secret key hex file> <input> <output>\n");
        return 2;
    }
    QByteArray keyText;
    QByteArray payload;
    if (!readAll(QString::fromLocal8Bit(argv[1]), keyText)) {
        std::fprintf(stderr, "signupgrade: cannot read the key file %s\n", argv[1]);
        return 1;
    }
    const QByteArray secretKey = upgradefile::fromHex(keyText);
    if (secretKey.size() != upgradefile::secretKeySize) {
        std::fprintf(stderr, "signupgrade: the key file must hold 128 hex digits (a 64-byte Ed25519 secret key)\n");
        return 1;
    }
    if (!readAll(QString::fromLocal8Bit(argv[2]), payload)) {
        std::fprintf(stderr, "signupgrade: cannot read %s\n", argv[2]);
        return 1;
    }
    const QByteArray signedFile = upgradefile::sign(payload, secretKey);
    QFile out(QString::fromLocal8Bit(argv[3]));
    if (signedFile.isEmpty() || !out.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || out.write(signedFile) != signedFile.size() || !out.flush()) {
        std::fprintf(stderr, "signupgrade: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
