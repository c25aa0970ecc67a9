#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// The scheduling report: the lists of lessons that need the timetabler's
// attention and the re-check of every lesson, read from timetableDb. Nothing
// here writes the database: a lesson is re-tested by leaving its own row
// (by rowid) out of what the conflict tests read. A database error is thrown
// as it comes.
//
// Lessons come in a fixed order on every run: the class's id (the smallest id
// of that class name; a class not in the list first), the class name, the day
// id, the period id, then the rowid.

// The columns of one lesson of pn that the report reads.
struct ReportLesson {
    qint64 rowid = 0;
    QString cn, an, bn, kn, tn, jd, jm, rm, wk;
};

// The lessons carrying a teacher or place flag "n", and all lessons.
QList<ReportLesson> flaggedLessons();
QList<ReportLesson> allLessons();
bool flaggedLessonsExist();

// The live answers of the conflict tests for a stored lesson against every
// other lesson of pn.
struct Retest {
    bool placeConflict = false;
    bool teacherConflict = false;
    bool any() const { return placeConflict || teacherConflict; }
    bool operator==(const Retest&) const = default;
};
Retest retestLesson(const ReportLesson& lesson);

// The rows of the three lists, each row its cells in column order.
using ReportRows = QList<QStringList>;

// First every flagged lesson that the re-test finds free of both conflicts
// ("显示异常" in both conflict columns), then every flagged lesson with its
// stored flags as "是"/"否".
ReportRows conflictListRows();
// Fixed lessons with no lesson of the same class, day, period and subject:
// class, day, period, subject; in the order of class, day and period ids.
ReportRows unplacedFixedLessonRows();
// For each not-available period (in table order), the teacher's lessons in
// that day and period whatever their weeks: class, day, period, subject,
// teacher, reason.
ReportRows unavailablePeriodLessonRows();

// The first lesson, in the report's order, that the re-test finds in a
// teacher or place conflict; nothing when every lesson is clear. The
// lessons are read once and tested in memory (PlacedLessons), by the rules
// of retestLesson.
std::optional<ReportLesson> firstConflictingLesson();

// The message of the full re-check: the refusal while a flagged lesson is
// left, else the first conflicting lesson named, else success.
QString flaggedLessonsLeftMessage();
QString conflictingLessonMessage(const ReportLesson& lesson);
QString recheckSucceededMessage();
