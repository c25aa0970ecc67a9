#pragma once
#include <QFont>
#include <QString>
#include <optional>

class QWidget;

// Every modal exchange with the user goes through this seam, so tests can
// script the answers and read back exactly what was shown.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // Information message titled "提示".
    virtual void inform(const QString& text) = 0;
    // Yes/No question titled "提示" with the critical icon; true for Yes.
    virtual bool askCritical(const QString& text) = 0;
    // Plain Yes/No question titled "提示" without an icon; true for Yes.
    virtual bool askPlain(const QString& text) = 0;
    // Open-file picker; an empty text when cancelled.
    virtual QString openFile(const QString& title, const QString& filter, const QString& startFolder) = 0;
    // Folder picker; an empty text when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder) = 0;
    // Font picker; nothing when cancelled.
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
};

// The dialogs in force; real Qt dialogs unless a test installed others.
Dialogs& dialogs();
// Installs d (not owned); nullptr restores the real dialogs.
void setDialogs(Dialogs* d);
