#pragma once
#include <QString>

// Writes the system database (keyed, with the initial login password in its
// stored form) and the empty timetable template. Both files must not exist.
void writeSystemDatabase(const QString& path);
void writeTimetableTemplate(const QString& path);
