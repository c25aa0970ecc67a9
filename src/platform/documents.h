#pragma once
#include <QString>
#include <functional>

// Opens a help document of the program folder in the desktop's application
// for it; false when the file is missing or nothing could open it.
bool openHelpDocument(const QString& path);
// Seam for tests: replaces the opening; an empty function restores it.
void setHelpDocumentOpener(std::function<bool(const QString&)> opener);
