#pragma once
#include <QString>

// Writes the system database (keyed, with the initial login password in its
// stored form) and the empty timetable template. Both files must not exist.
void writeSystemDatabase(const QString& path);
void writeTimetableTemplate(const QString& path);

// Brings the program folder's data files up to date: pk.mdb is written only
// when the folder has none; rq61839.mdb is written when missing and replaced
// (atomically) when its contents differ from a fresh one.
void updateProgramData(const QString& folder);
