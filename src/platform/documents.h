#pragma once
#include <QString>
#include <functional>

// Opens a help document of the program folder in the desktop's application
// for it; false when the file is missing or nothing could open it.
bool openHelpDocument(const QString& path);
// Opens the help document of that name in the program folder as above,
// telling the user when the folder has no such file or nothing could open it.
void showHelpDocument(const QString& fileName);
// Seam for tests: replaces the opening; an empty function restores it.
void setHelpDocumentOpener(std::function<bool(const QString&)> opener);
