#include "conflicts.h"
#include "statements.h"
#include "weeks.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;

namespace {

const QString noTeacher = u"无教师"_s;

} // namespace

int teacherConflictExcept(const QString& teacher, const QString& day, const QString& period, const QString& weeks,
                          const QString& placeKey, const RowIds& leftOut)
{
    if (teacher == noTeacher)
        return 0;
    sharedRecordset3 = timetableDb.query(
        lessonSql::teacherLessonsAt, {teacher, day, period});
    const QueryResult lessons = sharedRecordset3;
    for (int r = 0; r < lessons.rowCount(); ++r) {
        if (leftOut.contains(lessons.value(r, 0).toLongLong()))
            continue;
        if (weeksOverlap(weeks, lessons.text(r, 1)) == -1 && !equalsNoCase(lessons.text(r, 2), placeKey))
            return -1;
    }
    return 0;
}

int teacherConflict(const QString& teacher, const QString& day, const QString& period, const QString& weeks,
                    const QString& placeKey)
{
    return teacherConflictExcept(teacher, day, period, weeks, placeKey, {});
}

QString placeCapacity(const QString& placeName)
{
    sharedRecordset3 = timetableDb.query(lessonSql::placeCapacity, {placeName});
    return sharedRecordset3.isEmpty() ? QString() : sharedRecordset3.text(0, 0);
}

int placeConflictExcept(const QString& teacher, const QString& placeKey, const QString& day, const QString& period,
                        const QString& weeks, const RowIds& leftOut)
{
    const QString capacityText = placeCapacity(placeKey);
    if (capacityText.isEmpty())
        return 0;
    // A capacity that is no number holds nothing; the completeness check of
    // the basic data keeps such places out of scheduling.
    const std::optional<double> capacity = parseStrictNumber(capacityText);
    const double most = capacity ? roundHalfEven(*capacity) : 0;

    sharedRecordset3 = timetableDb.query(
        lessonSql::placeLessonsAt, {placeKey, day, period});
    const QueryResult lessons = sharedRecordset3;
    // No other lesson in the slot, the lessons left out not counting: no
    // conflict, whatever the capacity.
    bool othersInSlot = false;
    int count = 0;
    for (int r = 0; r < lessons.rowCount(); ++r) {
        if (leftOut.contains(lessons.value(r, 0).toLongLong()))
            continue;
        othersInSlot = true;
        if (weeksOverlap(weeks, lessons.text(r, 1)) != -1)
            continue;
        ++count;
        if (!equalsNoCase(lessons.text(r, 2), teacher))
            return -1;
    }
    if (!othersInSlot)
        return 0;
    return count + 1 > most ? -1 : 0;
}

int placeConflict(const QString& teacher, const QString& placeKey, const QString& day, const QString& period,
                  const QString& weeks)
{
    return placeConflictExcept(teacher, placeKey, day, period, weeks, {});
}
