#pragma once
#include <QString>
#include <QStringList>

class Database;

// What a database file of the program folder (or of the backup folder) is
// fit for, checked before it is opened for work, copied or put in place.
enum class FileState {
    Good,
    Missing, // no such regular file
    InUse,   // another program holds a lock on it past a short wait
    Damaged, // not a database, the key does not open it, its tables are missing, or it fails the check
};

// The tables every timetable (and the template) holds.
const QStringList& timetableTables();

// A timetable or the template: opens without a key and holds every
// timetable table. thorough adds SQLite's quick_check of every page.
FileState checkTimetableFile(const QString& path, bool thorough = false);
// The system database: opens with the installation's key and holds kb,
// nowtt and pw. With keepOpen, a good file is left open there (whatever it
// held is closed): the key is derived once for the check and the work.
FileState checkSystemDatabaseFile(const QString& path, bool thorough = false, Database* keepOpen = nullptr);
// Either, by the file's name (pk.mdb is the system database).
FileState checkDatabaseFile(const QString& path, bool thorough = false);
