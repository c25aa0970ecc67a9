#pragma once
#include <QList>
#include <QString>
#include <QStringList>

class FlexGrid;
struct TeacherGroup;

// The scheduling conditions of the open timetable (fixed lessons in gkn, the
// teachers' not-available periods in tn1) and the assignment list (fn), as
// the assignment window lists, adds, deletes and clears them.

// The three lists, each a title row and one row per record, every column
// left-aligned, rows 300 twips high.
// fn by teacher id, class id, subject id; equal teacher ids and, within
// them, equal names show as one cell.
void fillAssignmentListGrid(FlexGrid* grid);
// gkn by class id, then class name; one class's rows as stored.
void fillFixedLessonGrid(FlexGrid* grid);
// tn1 by teacher id, day name, period name (names as text): every row, or
// only those of teachers whose group is the given one.
void fillTeacherUnavailableGrid(FlexGrid* grid, const TeacherGroup& group);

// What identifies a listed row: the key cells the delete matches on.
struct FixedLessonKey {
    QString className, day, period, subject;
    friend bool operator==(const FixedLessonKey&, const FixedLessonKey&) = default;
};
struct UnavailableKey {
    QString teacher, day, period;
    friend bool operator==(const UnavailableKey&, const UnavailableKey&) = default;
};
// The keys read from a row of the fixed-lesson grid (columns 1 to 4) and of
// the not-available grid (columns 1 to 3).
FixedLessonKey fixedLessonKeyOfRow(const FlexGrid* grid, int row);
UnavailableKey unavailableKeyOfRow(const FlexGrid* grid, int row);

// Delete every row with those names (letter case ignored); a row no longer
// there deletes nothing.
void deleteFixedLesson(const FixedLessonKey& key);
void deleteUnavailablePeriod(const UnavailableKey& key);

// Each in one transaction: on an error nothing is deleted.
void clearUnavailablePeriods(); // tn1
void clearFixedLessons();       // gkn
// Every assignment, with every placed lesson and every fixed lesson, which
// all stand on an assignment.
void clearAllAssignments();     // fn, pn, gkn

// True when tn1 has a row of that teacher name, day and period (letter case
// ignored); the row, or none, is left in sharedRecordset3.
bool unavailablePeriodExists(const QString& teacher, const QString& day, const QString& period);

// A teacher as the conditions window lists it: "id   name".
struct TeacherItem {
    QString id, name;
};
TeacherItem teacherOfItem(const QString& itemText);

// Writes a not-available period of day and period for every teacher, or for
// none: the first teacher who already has one is named in the refusal
// ("<name>  <day>  <period> 不排已设置。 "), and nothing is written. The
// reason is stored as given. Returns the refusal, empty when written.
QString addUnavailablePeriods(const QList<TeacherItem>& teachers, const QString& day, const QString& period,
                              const QString& reason);

// Writes the fixed lesson of day, period and subject for every class, or for
// none: the first class, in the given order, without an assignment of the
// subject ("<class> <subject>没有教师分工 ") or with that fixed lesson
// already ("<class>  <day>  <period>  <subject> 设置已存在") is refused.
// Each row takes the class's id and its assigned teacher. Returns the
// refusal, empty when written.
QString addFixedLessons(const QStringList& classes, const QString& day, const QString& period,
                        const QString& subject);
