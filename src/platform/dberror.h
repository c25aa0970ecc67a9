#pragma once
#include <QString>
#include <stdexcept>

// The one error type of the database layer and of the file seam: a number the
// user may be shown (SQLite's result code, or the OS's errno) and a text.
class AppError : public std::runtime_error {
public:
    AppError(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number), text_(text) {}
    int number() const { return number_; }
    const QString& text() const { return text_; }

private:
    int number_;
    QString text_;
};

using DbError = AppError;
