#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QApplication;

// Starts reading the system's font configuration on a thread of its own,
// before the application object exists: the first window with text needs it
// and it takes several milliseconds, which it then spends while the toolkit
// connects to the display. setUpApplication waits for it.
void readFontConfigurationAhead();

// Application-wide set-up of the GUI programs: Chinese texts of Qt's own
// dialogs, font substitutes for the Windows font names, no quit on the last
// window (each program ends explicitly where it ends).
void setUpApplication(QApplication& app);

// Ends the program at once: the event loop stops and no window's close
// steps run. Tests install a handler that only records the end.
void endProgram();
void setProgramEndHandler(std::function<void()> handler);

// Starts another program in its own process; false when it could not start.
bool startProgram(const QString& path, const QStringList& arguments = {});
// Opens an address in the desktop's browser; false on failure.
bool openWebPage(const QString& address);
// Seams for tests of the two above.
void setProgramStarter(std::function<bool(const QString&, const QStringList&)> starter);
void setWebPageOpener(std::function<bool(const QString&)> opener);

// One running main program per program folder. The lock is an flock on
// "<program folder>/.栎澄排课.lock", taken for the life of the process: the
// OS drops it when the process ends, however it ends, and programs this one
// starts do not inherit it.
enum class ProgramLock {
    Acquired,      // this process holds it (also when it already did)
    HeldElsewhere, // another process holds it
    Unavailable,   // the lock file can neither be made nor opened
};
QString programLockPath();
ProgramLock acquireProgramLock();
// True when another process holds the lock; never creates the lock file.
bool programLockHeldElsewhere();
// Gives the lock up (tests, and a hand-over that must let the next program in).
void releaseProgramLock();
