#pragma once
#include <QList>
#include <QStringList>

// The school of the scheduling report's tests (the lesson fixture's school,
// classes 初一1班 001, 初一2班 002, Class'A 003): flagged lessons stored out
// of order, of which 张三's two lessons on Tuesday's first period really
// conflict, 李四's lesson of 初一2班 on Monday's second period carries a
// stale teacher flag, and 初一2班's 数学 on Wednesday carries a stale teacher
// flag beside a place conflict that still holds; fixed lessons, two of them
// not placed; not-available periods, one of them taken by a lesson.
void writeReportSchool();

// What the report lists for that school.
QList<QStringList> reportSchoolConflictList();
QList<QStringList> reportSchoolUnplacedFixedLessons();
QList<QStringList> reportSchoolUnavailableLessons();

// Sets both flags of every lesson to "y": no lesson is flagged.
void clearAllFlags();

// Every row of pn with its rowid, each value as its storage type and bytes.
QStringList storedLessons();
// The whole timetable file as it lies on disk.
QByteArray timetableFileBytes();
