#include "slotswap.h"
#include "conflicts.h"
#include "statements.h"

#include "common/lookups.h"
#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"

#include <QList>

#include <algorithm>

using namespace Qt::StringLiterals;

QString lockedLessonTeacher;
QString lockedLessonTeacherId;

namespace {

const bool stateRegistered = registerStateReset([] {
    lockedLessonTeacher.clear();
    lockedLessonTeacherId.clear();
});

struct Slot {
    QString day, period;
};

// The lessons of one class and slot, picked by rowid before anything moves,
// so that a later rename of their day never decides which rows move.
RowIds lessonsOfClassAt(const QString& className, const Slot& slot)
{
    const QueryResult r = timetableDb.query(lessonSql::classSlotRowids,
                                            {className, slot.day, slot.period});
    RowIds ids;
    for (int i = 0; i < r.rowCount(); ++i)
        ids.insert(r.value(i, 0).toLongLong());
    return ids;
}

QList<qint64> inRowidOrder(const RowIds& ids)
{
    QList<qint64> ordered(ids.begin(), ids.end());
    std::sort(ordered.begin(), ordered.end());
    return ordered;
}

void moveRows(const RowIds& ids, const QString& dayId, const Slot& to, const QString& periodId)
{
    for (qint64 rowid : inRowidOrder(ids))
        timetableDb.execute(lessonSql::moveRow,
                            {dayId, to.day, periodId, to.period, rowid});
}

// Fresh flags for lessons now standing in slot; the lessons that moved in
// this swap are left out of the tests, so none counts against itself or
// against another moving lesson of the class.
void reflag(const RowIds& ids, const Slot& slot, const RowIds& moving)
{
    for (qint64 rowid : inRowidOrder(ids)) {
        const QueryResult r = timetableDb.query(lessonSql::rowForFlags, {rowid});
        if (r.isEmpty())
            continue;
        const QString teacher = r.text(0, 0), placeKey = r.text(0, 1), weeks = r.text(0, 2);
        const int place = placeConflictExcept(teacher, placeKey, slot.day, slot.period, weeks, moving);
        const int teacherClash = teacherConflictExcept(teacher, slot.day, slot.period, weeks, placeKey, moving);
        timetableDb.execute(lessonSql::writeFlags,
                            {place == -1 ? u"n"_s : u"y"_s, teacherClash == -1 ? u"n"_s : u"y"_s, rowid});
    }
}

// The swap itself, inside the caller's transaction.
void swapPicked(const RowIds& fromSource, const RowIds& fromTarget, const Slot& source, const Slot& target)
{
    const QString targetDayId = dayIdByName(target.day);
    const QString sourceDayId = dayIdByName(source.day);
    const QString sourcePeriodId = periodIdByName(source.period);
    const QString targetPeriodId = periodIdByName(target.period);
    moveRows(fromSource, targetDayId, target, targetPeriodId);
    moveRows(fromTarget, sourceDayId, source, sourcePeriodId);
    const RowIds moving = fromSource + fromTarget;
    reflag(fromSource, target, moving);
    reflag(fromTarget, source, moving);
}

} // namespace

int classLockedAt(const QString& className, const QString& day, const QString& period)
{
    sharedRecordset3 = timetableDb.query(
        lessonSql::classLocked,
        {className, day, period});
    if (sharedRecordset3.isEmpty())
        return 0;
    lockedLessonTeacher = sharedRecordset3.text(0, 0);
    lockedLessonTeacherId = sharedRecordset3.text(0, 1);
    return -1;
}

int teacherLockedAt(const QString& teacher, const QString& day, const QString& period)
{
    sharedRecordset3 = timetableDb.query(
        lessonSql::teacherLocked,
        {teacher, day, period});
    return sharedRecordset3.isEmpty() ? 0 : -1;
}

void swapClassSlots(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                    const QString& targetDay, const QString& targetPeriod)
{
    const Slot source{sourceDay, sourcePeriod}, target{targetDay, targetPeriod};
    Transaction tx(timetableDb);
    const RowIds fromSource = lessonsOfClassAt(className, source);
    const RowIds fromTarget = lessonsOfClassAt(className, target);
    swapPicked(fromSource, fromTarget, source, target);
    tx.commit();
}

namespace {

// The classes of the teacher's lessons in the slot, in rowid order, each once.
QStringList classesOfTeacherAt(const QString& teacher, const Slot& slot)
{
    const QueryResult r = timetableDb.query(lessonSql::teacherSlotClasses,
                                            {teacher, slot.day, slot.period});
    QStringList classes;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString c = r.text(i, 0);
        const bool seen = std::any_of(classes.begin(), classes.end(), [&](const QString& k) { return equalsNoCase(k, c); });
        if (!seen)
            classes << c;
    }
    return classes;
}

} // namespace

void moveTeacherLesson(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                       const QString& targetDay, const QString& targetPeriod)
{
    const Slot source{sourceDay, sourcePeriod}, target{targetDay, targetPeriod};
    Transaction tx(timetableDb);
    // Every class's rows are picked before the first one moves.
    struct Picked {
        RowIds fromSource, fromTarget;
    };
    QList<Picked> picked;
    for (const QString& c : classesOfTeacherAt(teacher, source))
        picked << Picked{lessonsOfClassAt(c, source), lessonsOfClassAt(c, target)};
    for (const Picked& p : picked)
        swapPicked(p.fromSource, p.fromTarget, source, target);
    tx.commit();
}

SwapOutcome swapClassCells(const QString& className, const QString& sourceDay, const QString& sourcePeriod,
                           const QString& targetDay, const QString& targetPeriod)
{
    // Both slots are asked, so the locked lesson's teacher is that of the
    // source slot when both hold one.
    const int targetLocked = classLockedAt(className, targetDay, targetPeriod);
    const int sourceLocked = classLockedAt(className, sourceDay, sourcePeriod);
    if (targetLocked == -1 || sourceLocked == -1)
        return {u"锁定！"_s, classCellView(className, sourceDay, sourcePeriod),
                classCellView(className, targetDay, targetPeriod)};
    swapClassSlots(className, sourceDay, sourcePeriod, targetDay, targetPeriod);
    return {QString(), classCellView(className, sourceDay, sourcePeriod),
            classCellView(className, targetDay, targetPeriod)};
}

SwapOutcome moveTeacherLessonChecked(const QString& teacher, const QString& sourceDay, const QString& sourcePeriod,
                                     const QString& targetDay, const QString& targetPeriod)
{
    if (teacherLockedAt(teacher, sourceDay, sourcePeriod) == -1)
        return {teacher + u"锁定！"_s, {}, {}};
    // A locked lesson of any class taking part stops the move: the class's
    // lessons in the target slot travel to the source slot, and its other
    // lessons in the source slot travel with the teacher's.
    for (const QString& c : classesOfTeacherAt(teacher, {sourceDay, sourcePeriod})) {
        if (classLockedAt(c, targetDay, targetPeriod) == -1 || classLockedAt(c, sourceDay, sourcePeriod) == -1)
            return {c + u' ' + lockedLessonTeacherId + lockedLessonTeacher + u" 锁定！将该班级或该教师解锁后再调动"_s,
                    {},
                    {}};
    }
    moveTeacherLesson(teacher, sourceDay, sourcePeriod, targetDay, targetPeriod);
    return {};
}
