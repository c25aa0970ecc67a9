#pragma once
#include <QByteArray>
#include <QString>

// The keys of the installation's keyed files. The cipher library derives a
// file's key from its password with PBKDF2-HMAC-SHA1 over the file's salt
// (its first 16 bytes), 64,000 rounds, 32 bytes: the cipher settings that
// Database sets on every keyed open. That derivation takes the library
// about 30 ms and every keyed open would repeat it (the start opens pk.mdb
// twice, a timetable's activation again), so the key is derived here once a
// run for each password and salt and handed to the library as a raw key.

// PBKDF2-HMAC-SHA1 of the password over the salt, with the rounds and the
// length above.
QByteArray deriveFileKey(const QByteArray& password, const QByteArray& salt);
// The raw key ("x'…'") of the file at path for the password: derived when a
// file of that salt and password is first opened in the run, then kept.
// Empty when the file has no salt to read, which leaves the derivation to
// the library.
QByteArray rawFileKey(const QString& path, const QByteArray& password);
// How many keys this run has derived.
int fileKeyDerivations();
