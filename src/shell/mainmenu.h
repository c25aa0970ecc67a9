#pragma once
#include "platform/forms.h"

#include <QStringList>

// The work of the main menu, apart from its window.

// Reopens pk.mdb into systemDb and timetableDb, then the open timetable
// (openTimetablePath, no key) into timetableDb. A timetable file that has gone
// or cannot be opened is never created: timetableDb is left closed and the
// user is told. False when the timetable is not open afterwards.
bool reopenMenuDatabases();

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
