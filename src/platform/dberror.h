#pragma once
#include <QString>
#include <stdexcept>

// Where an error comes from, which says what its number means.
enum class ErrorSource {
    Program,  // the program's own numbers (3265 no such field, 381 no such cell, 482 printer)
    File,     // the OS's errno
    Database, // SQLite's result code
};

// The one error type of the database layer and of the file seam: a number the
// user may be shown, and a text for the log (it may hold paths, SQL and the
// OS's or SQLite's own words, so it is never shown as it stands).
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& text, ErrorSource source = ErrorSource::Program, int systemErrno = 0)
        : std::runtime_error(text.toStdString()), number_(number), text_(text), source_(source),
          systemErrno_(systemErrno) {}
    int number() const { return number_; }
    const QString& text() const { return text_; }
    ErrorSource source() const { return source_; }
    // For a database error: the OS's errno behind a failed read, write or
    // open of the file (0 when none is known), which tells a file that cannot
    // be written from a broken disk.
    int systemErrno() const { return systemErrno_; }

private:
    int number_;
    QString text_;
    ErrorSource source_;
    int systemErrno_;
};

using DbError = AppError;

// A short Chinese description of the kind of error, for a message box.
QString errorKindText(const AppError& error);
// Writes the error's full text to the log (standard error).
void logError(const AppError& error);
