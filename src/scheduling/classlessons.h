#pragma once
#include <QString>

class Database;

// Changes to all lessons of one class or one teacher, each in one
// transaction on db. Names are compared as the database compares names.

// Deletes every lesson of the class, locked ones included; returns how many.
int deleteClassLessons(Database& db, const QString& className);
// Sets the lock flag lk ("y" locked, "n" unlocked) on every lesson of the
// class, or of the teacher in all classes; returns how many lessons.
int setClassLessonsLock(Database& db, const QString& className, const QString& flag);
int setTeacherLessonsLock(Database& db, const QString& teacherName, const QString& flag);
