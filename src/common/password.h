#pragma once
#include <QString>
#include <optional>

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

// The login password of the system database systemDb: the pw of the first
// row of pw, as it is stored; nothing when the table has no row.
std::optional<QString> readLoginPassword();

// A typed login password against the stored one.
struct LoginPasswordCheck {
    enum Outcome { Missing, Wrong, Right };
    Outcome outcome = Missing; // Missing: pw has no row
    bool plain = false;        // Right, and stored as plain text by an older installation
};
LoginPasswordCheck checkLoginPassword(const QString& typed);

// Keeps password as the login password, in its stored form, in the first row
// of pw. A database error is thrown as AppError.
void storeLoginPassword(const QString& password);
