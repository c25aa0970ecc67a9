#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Find-first look-ups on the open timetable. Each runs one indexed query into
// sharedRecordset3 and leaves its answer there (the found row, or no row);
// names compare with letter case ignored. A name that no row holds gives ""
// (or 0), and nothing changes.

// Opens select (a statement of fixed text) into sharedRecordset3 and returns
// the index of its first row whose columns equal the values, letter case
// ignored; -1 when none does. The duplicate and existence checks of the
// lists stand on this.
int findFirstRow(const QString& select, const QStringList& columns, const QStringList& values);

// "000" for "无教师" (without reading tn); else the id of the first teacher of
// that name in id order.
QString teacherIdByName(const QString& teacherName);
// The id of the first period slot (bn) of that name in id order.
QString periodIdByName(const QString& periodName);
// The id of the first day slot (an) of that name in id order.
QString dayIdByName(const QString& dayName);

// The teacher (fn.tn) assigned to the class and subject; "" when none.
QString findAssignedTeacher(const QString& className, const QString& subjectName);
// -1 when fn holds a row for the class and subject, else 0.
int assignmentExists(const QString& className, const QString& subjectName);
// -1 when gkn holds a fixed lesson of exactly that class, day, period and
// subject, else 0.
int fixedLessonExists(const QString& className, const QString& dayName, const QString& periodName,
                      const QString& subjectName);
// The id of the first subject (kn) / class (cn) of that name in id order.
QString subjectIdByName(const QString& subjectName);
QString classIdByName(const QString& className);

// The one "is this value in that table" test: recordExists becomes -1 when a
// row of table holds value in field (letter case ignored for text), else 0;
// returns recordExists. sharedRecordset3 holds that row, or none. table and
// field are the caller's fixed names.
qint16 valueExistsInTable(const QString& table, const QString& field, const QVariant& value);
// The name the scheduling code knows it by.
inline qint16 findValueInTable(const QString& table, const QString& field, const QVariant& value)
{
    return valueExistsInTable(table, field, value);
}
