#pragma once
#include "platform/forms.h"

#include <QStringList>

// The work of the main menu, apart from its window.

enum class MenuReopen {
    Open,               // systemDb and timetableDb as the work windows need them
    TimetableForgotten, // the open timetable is gone, damaged or in use: no timetable is open now
    SystemDbUnusable,   // pk.mdb is gone, damaged or in use: every handle is closed
};
// Reopens pk.mdb into systemDb, then the open timetable
// (openTimetablePath, no key) into timetableDb. Each file is checked first;
// nothing is ever created in its place. A timetable that is not fit for work
// is forgotten (openTimetableName and openTimetablePath emptied, timetableDb
// closed) and the user told why; timetableOpened stays, since a timetable
// was opened in this run and the menu stays loaded. An unusable pk.mdb is
// told as well; the caller ends the program.
MenuReopen reopenMenuDatabases();
// Composes "<name>—菜单栏"; the name is isolated so that a right-to-left
// name does not turn the caption around.
QString menuCaption(const QString& name);

// Asks the upgrade question and, on Yes, starts <program folder>/upfresh.EXE.
// True only when the upgrade program has been started; a missing or failed
// program is reported and the caller goes on.
bool startUpgradeProgram();

// Opens the maker's web page; a failure is reported.
void openMakerWebPage();

// Unloads each loaded window of toClose, then shows the window name in the
// given state. Nothing is shown when one of them refused to close, so at most
// one work window stays open.
void closeOthersAndShow(const QStringList& toClose, const QString& name, WindowShow state);
