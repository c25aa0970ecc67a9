#pragma once
#include <QString>
#include <QStringList>

// The copy area (table area) and pasting its lessons from the source class
// into another class. Plain functions on timetableDb; the windows show the
// messages they return. A database error is thrown as AppError after the
// action's transaction has been rolled back.

// The slots a copy area can hold: day name, "*" and period name for every
// named day and, within it, every named lesson period, in id order; none
// when there is no lesson period.
QStringList copyAreaSlots();

// The stored copy area: the source class (hasSource false when no row names
// one) and its slots, in the order stored.
struct CopyArea {
    bool hasSource = false;
    QString sourceClass;
    QStringList slotNames;
};
CopyArea storedCopyArea();

// Stores the copy area of "复制", refusals first; returns the message to
// show (the refusal, or the success message).
QString storeCopyArea(const QString& sourceClass, const QStringList& slotNames);

// The first step of "粘贴排课": the checks, then the copy of the source's
// lessons of the area into cp. On a refusal nothing but cp is written.
struct PastePreparation {
    QString refusal; // the message to show; "" when the paste may go on
    QString sourceClass;
};
PastePreparation preparePaste(const QString& targetClass);

// The question asked before a prepared paste is carried out.
QString pasteQuestion(const QString& sourceClass);

// Replaces the target's lessons of the area slots by the lessons in cp,
// in one transaction. Returns "" when done, else the message to show; then
// pn and cp are as they were.
QString pasteIntoClass(const QString& sourceClass, const QString& targetClass);

// Rewrites the rows of cp for the target class (class, own room, its
// teachers, fresh flags), appends them to pn and empties cp. Returns "" when
// done, or the message for a subject the target has no teacher for, leaving
// the rewrite to the caller's rollback.
QString pasteCopyArea(const QString& sourceClass, const QString& targetClass);
