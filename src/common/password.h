#pragma once
#include <QString>

// The stored form of a login password: an Argon2id hash with its salt and
// parameters in one text, recognised by its "$argon2id$" prefix.
QString storedPasswordForm(const QString& password);

enum class PasswordHashCost { Interactive, Minimal };
// Tests only: the Argon2id cost of the hashes made from now on. The minimal
// cost makes a hash in microseconds instead of a good part of a second; the
// parameters travel in the stored form, so passwordMatches reads either.
// The program and the build tool never call this and keep the interactive cost.
void setPasswordHashCostForTests(PasswordHashCost cost);

bool isStoredPasswordForm(const QString& stored);
// True when typed is the password kept in stored. A stored value that is not
// in the stored form is a plain password and must match exactly.
bool passwordMatches(const QString& stored, const QString& typed);
