#pragma once
#include <QString>

// The stored form of a login password: an Argon2id hash with its salt and
// parameters in one text, recognised by its "$argon2id$" prefix.
QString storedPasswordForm(const QString& password);
bool isStoredPasswordForm(const QString& stored);
// True when typed is the password kept in stored. A stored value that is not
// in the stored form is a plain password and must match exactly.
bool passwordMatches(const QString& stored, const QString& typed);
