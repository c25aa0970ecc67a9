#pragma once
#include "platform/dberror.h"

#include <QByteArray>
#include <QString>
#include <optional>

// The file-name part of a path: the text after its last "/", the whole text
// when it has none.
QString fileNamePart(const QString& path);

// <program folder>/栎澄排课.EXE, the executable an upgrade replaces.
QString installedProgramPath();

enum class UpgradeOutcome {
    Cancelled,      // no path: the dialog was cancelled; nothing is said
    NothingChosen,  // a path naming no file
    NotUpgradeFile, // wrong name, no valid signature of the maker, or the installed program itself
    ProgramRunning, // the main program holds its folder's lock
    Failed,         // reading the file or writing the program failed
    Installed,
};

struct UpgradeResult {
    UpgradeOutcome outcome;
    std::optional<AppError> error; // why it failed
};

// Checks the file at path and, when it is a signed upgrade, installs its
// payload over the installed program. Nothing is written unless it verified;
// a failed install leaves the installed program as it was and no work file.
UpgradeResult registerUpgradeFile(const QString& path);

// The whole file, read once; throws AppError with the OS's errno.
QByteArray readWholeFile(const QString& path);

// Writes bytes into a temporary file beside target, makes it executable
// (0755) and renames it over target: target is the old program or the whole
// new one, never a part. Throws AppError with the OS's errno.
void installProgram(const QByteArray& bytes, const QString& target);
