#pragma once
#include <QSet>
#include <QString>

// The teacher and place tests of a lesson against the placed lessons of pn.
// They only answer (-1 conflict, 0 none); the caller writes the answer into
// the lesson's flags. The lesson under test must not be among the rows of
// pn that the test reads.

// -1 when the teacher has a lesson in that day and period whose weeks overlap
// and whose place key differs (the same teacher in the same place is one
// combined lesson of several classes). "无教师" never conflicts.
int teacherConflict(const QString& teacher, const QString& day, const QString& period, const QString& weeks,
                    const QString& placeKey);

// -1 when the place has a lesson of another teacher in that day and period
// whose weeks overlap, or when the overlapping lessons and this one exceed
// its capacity. A key that is no place (a class's own room) is never tested.
int placeConflict(const QString& teacher, const QString& placeKey, const QString& day, const QString& period,
                  const QString& weeks);

// The capacity text bs of the first place (rowid order) of that name; ""
// when there is none.
QString placeCapacity(const QString& placeName);

// The same two tests with some lessons of pn (by rowid) left out: the
// lessons that a swap is moving, which must not count against themselves.
using RowIds = QSet<qint64>;
int teacherConflictExcept(const QString& teacher, const QString& day, const QString& period, const QString& weeks,
                          const QString& placeKey, const RowIds& leftOut);
int placeConflictExcept(const QString& teacher, const QString& placeKey, const QString& day, const QString& period,
                        const QString& weeks, const RowIds& leftOut);
