#pragma once
#include <QString>
#include <QStringList>

// Placing and deleting lessons of pn, and what a class cell shows. Plain
// functions on timetableDb; the scheduling window shows their refusals and
// cells. A database error is thrown as AppError after the action's
// transaction has been rolled back.

// One row of pn, its sixteen columns in table order.
struct LessonRow {
    QString cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk;
};

// Inserts the row into pn, each column a bound value.
void insertLessonRow(const LessonRow& row);

// What one class cell shows: the lessons of the class, day and period in
// subject and then pattern order, "|" between them; red when any of them
// carries a conflict flag.
struct CellView {
    QString text;
    bool red = false;
    bool operator==(const CellView&) const = default;
};
CellView classCellView(const QString& className, const QString& day, const QString& period);

// The assignment copy fn.zk of the class and subject; "" when there is none.
QString assignmentZk(const QString& className, const QString& subjectName);

// The message "公共活动处不可排课" for a separator row (" ") or a period whose
// first slot of that name is a public activity; "" for a lesson period or a
// name no period has.
QString publicPeriodRefusal(const QString& periodName);

struct Placement {
    bool placed = false;
    QString refusal; // the message to show when nothing was placed
    CellView cell;   // the cell after the placement (unchanged when refused)
    bool tried = false; // the lesson reached the cell's overlap test
};

// Places the lesson in the class cell: refuses when its weeks overlap a
// lesson of the cell; otherwise takes the assigned teacher, tests teacher and
// place, and writes the row with its flags, in one transaction.
Placement placeLesson(const QString& className, const QString& day, const QString& period, const QString& subject,
                      const QString& weekPattern, const QString& weeks, const QString& placeKey,
                      const QString& placeShown, const QString& zk);

// The whole drop of a subject on a class cell, refusals in this order: a
// public period, a subject the class has no teacher for, a refused
// specific-weeks text, an overlap in the cell. placeChoice is "默认" (the
// class's own room) or a place name; weekPattern is the window's pattern
// variable, which a specific-weeks text replaces by its trimmed text.
Placement placeSubject(const QString& className, const QString& day, const QString& period, const QString& subject,
                       QString& weekPattern, const QString& specificText, const QString& placeChoice);

// Deletes the class's lessons of one cell, locked ones too; returns the
// emptied cell.
CellView deleteCellLessons(const QString& className, const QString& day, const QString& period);
// Deletes every lesson of the class, in one transaction.
void deleteClassLessons(const QString& className);

// Sets the lock flag lk of every lesson of the class, or of the teacher in
// all classes: "y" when locking, "n" when unlocking.
void setClassLock(const QString& className, bool locked);
void setTeacherLock(const QString& teacher, bool locked);
