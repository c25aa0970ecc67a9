#pragma once
#include <QString>
#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class Database;

// What a database file of the program folder (or of the backup folder) is
// fit for, checked before it is opened for work, copied or put in place.
enum class FileState {
    Good,
    Missing, // no such regular file
    InUse,   // another program holds a lock on it past a short wait
    Damaged, // not a database, the key does not open it, a table or a column is missing, or it fails the check
};

// Tables by name, each with its columns in order.
using TableLayout = QList<QPair<QString, QStringList>>;

// The tables and columns of the empty timetable template, which every
// timetable holds.
const TableLayout& timetableLayout();
// Those of the system database pk.mdb.
const TableLayout& systemDatabaseLayout();
// The timetable's table names, sorted.
const QStringList& timetableTables();

// A timetable or the template: opens without a key and holds every
// timetable table with the template's columns. thorough adds SQLite's quick_check of every page.
// With keepOpen, a good file is left open there (whatever it held is closed).
FileState checkTimetableFile(const QString& path, bool thorough = false, Database* keepOpen = nullptr);
// The system database: opens with the installation's key and holds kb,
// nowtt and pw with their columns. With keepOpen, a good file is left open there (whatever it
// held is closed): the key is derived once for the check and the work.
// Without waitForLock, a file locked by another program is InUse at once.
FileState checkSystemDatabaseFile(const QString& path, bool thorough = false, Database* keepOpen = nullptr,
                                  bool waitForLock = true);
// Either, by the file's name (pk.mdb is the system database).
FileState checkDatabaseFile(const QString& path, bool thorough = false);

// Tests only: while keepWaiting is set, it alone decides, each time a waiting
// check finds the file locked by another program, whether to try again (after
// the usual pause) or to give up; an empty function puts back the program's
// own wait of a few seconds. The program never calls this.
void setLockWaitForTests(std::function<bool(const QString& path)> keepWaiting);
