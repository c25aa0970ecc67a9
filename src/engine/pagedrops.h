#pragma once
#include "celltexts.h"
#include "lessons.h"

#include <QString>
#include <QVector>

// The drops of one page cell on another, on the class and the teacher
// page: what each may do, decided from the lessons of both slots, and the
// exchange or move it makes.

// The outcome of a drop of one page cell on another.
struct CellDrop {
    bool moved = false;
    QString refusal; // the message when nothing moved for a reason to tell
    CellView source; // both cells afterwards, when moved
    CellView target;
};

// A class-page drop: nothing when both cells read alike, else the exchange
// of swapClassCells with its lock refusal.
CellDrop dropClassCell(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod);

// What a teacher-page drop may do with the teacher's lessons of the two
// slots: nothing when they read alike (the cell itself, two empty cells);
// "选择教师后向空白处调" when the source has none, "只能向空白处调" when the
// target has some; otherwise the move goes ahead (refusal "").
struct TeacherDropCheck {
    bool moves = false;
    QString refusal;
};
TeacherDropCheck checkTeacherDrop(const QVector<PageLesson>& source, const QVector<PageLesson>& target);

// A teacher-page drop: the check above on the teacher's lessons of both
// slots, then moveTeacherLessonChecked with its lock refusals; the cells are
// the teacher's afterwards.
CellDrop dropTeacherCell(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                         const QString& targetDay, const QString& targetPeriod);
