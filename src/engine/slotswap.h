#pragma once
#include "lessons.h"

#include <QString>

// Exchanging the lessons of two slots of a class, moving a teacher's lesson
// along the teacher's timetable, and the lock tests that stop both.

// The teacher tn and teacher id of the locked lesson found by the last
// classLockedAt that found one; the refusals name them.
extern QString lockedLessonTeacher;
extern QString lockedLessonTeacherId;

// -1 when the class has a locked lesson (lk "y") in that slot, and then
// lockedLessonTeacher and lockedLessonTeacherId name its teacher; else 0,
// leaving both as they were.
int classLockedAt(const QString& className, const QString& day, const QString& period);
// -1 when the teacher has a locked lesson in that slot, else 0.
int teacherLockedAt(const QString& teacher, const QString& day, const QString& period);

// Exchanges every lesson of the class between the source and target slot,
// whatever its teacher, weeks or lock, and writes fresh teacher and place
// flags for each moved lesson, tested against the lessons of its new slot
// that do not move. One transaction: on an error nothing has moved and the
// error is thrown. No lock is tested here.
void swapClassSlots(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                    const QString& targetDay, const QString& targetPeriod);

// Carries the teacher's lessons of the source slot to the target slot by
// swapping, for each class the teacher teaches there, that class's two
// slots. One transaction, as the swap. No lock is tested here.
void moveTeacherLesson(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod);

struct SwapOutcome {
    QString refusal;   // the message when nothing moved, else ""
    CellView source;   // the class's cells afterwards (a class swap only)
    CellView target;
};

// The swap of a class-grid drop: refused with "锁定！" when either slot holds
// a locked lesson of the class; nothing changes then.
SwapOutcome swapClassCells(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                           const QString& targetDay, const QString& targetPeriod);

// The move of a teacher-grid drop: refused when a lesson of the teacher in
// the source slot is locked ("<teacher>锁定！"), or when a class taking part
// has a locked lesson in either slot ("<class> <id><teacher> 锁定！将该班级或该
// 教师解锁后再调动", naming that locked lesson's teacher); nothing changes then.
SwapOutcome moveTeacherLessonChecked(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                                     const QString& targetDay, const QString& targetPeriod);
