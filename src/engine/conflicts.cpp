/*
 * Decides teacher and place conflicts for a lesson in one of two ways. The look-ups query one slot
 * of pn at a time. PlacedLessons instead reads all of pn and rm once and groups the lessons by
 * slot in memory. Both paths feed the same conflictRules templates a range of SlotLesson and a
 * predicate naming the rows that must not count. The look-ups leave out the rows the caller
 * passes; the in-memory tests leave out only the lesson itself. The look-ups overwrite
 * sharedRecordset3.
 */
#include "conflicts.h"
#include "statements.h"
#include "weeks.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;
using namespace conflictRules;

namespace {

const QString noTeacher = u"无教师"_s;
const QString allLessons = u"select rowid, tn, an, bn, rm, wk from pn"_s;
const QString allPlaces = u"select rm, bs from rm order by rowid"_s;

// The rows of a slot look-up (rowid, weeks, compared column).
QList<SlotLesson> slotLessonsOf(const QueryResult& rows)
{
    QList<SlotLesson> slot;
    slot.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        slot.append({rows.value(r, 0).toLongLong(), weekSetOf(rows.text(r, 1)), rows.text(r, 2)});
    return slot;
}

auto leftOutOf(const RowIds& leftOut)
{
    // The predicate holds a reference to leftOut, so it must not outlive that set; each use here
    // ends within the calling function.
    return [&leftOut](qint64 rowid) { return leftOut.contains(rowid); };
}

} // namespace

bool conflictRules::teacherTested(const QString& teacher)
{
    return teacher != noTeacher;
}

std::optional<double> conflictRules::placeLimit(const QString& capacityText)
{
    if (capacityText.isEmpty())
        return std::nullopt;
    // A capacity that is no number holds nothing; the completeness check of
    // the basic data keeps such places out of scheduling.
    const std::optional<double> capacity = parseStrictNumber(capacityText);
    // Example: "2.5" holds 2 lessons and "abc" holds 0. Even with 0, a lesson alone in its slot
    // passes, because placeClash applies the limit only when other lessons are present.
    return capacity ? roundHalfEven(*capacity) : 0;
}

bool conflictRules::overCapacity(int overlapping, double most)
{
    // The overlapping lessons and the one tested.
    return overlapping + 1 > most;
}

bool conflictRules::samePlace(const QString& a, const QString& b)
{
    return equalsNoCase(a, b);
}

bool conflictRules::sameTeacher(const QString& a, const QString& b)
{
    return equalsNoCase(a, b);
}

int teacherConflictExcept(const QString& teacher, const QString& day, const QString& period, const QString& weeks,
                          const QString& placeKey, const RowIds& leftOut)
{
    if (!teacherTested(teacher))
        return 0;
    // The teacher's lessons at that day and period; their compared column is the place key.
    sharedRecordset3 = timetableDb.query(
        lessonSql::teacherLessonsAt, {teacher, day, period});
    return teacherClash(weekSetOf(weeks), placeKey, slotLessonsOf(sharedRecordset3), leftOutOf(leftOut)) ? -1 : 0;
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
    // An empty capacity text means no place of that name, so the test ends before any lesson
    // query.
    const std::optional<double> most = placeLimit(placeCapacity(placeKey));
    if (!most)
        return 0;
    sharedRecordset3 = timetableDb.query(
        lessonSql::placeLessonsAt, {placeKey, day, period});
    return placeClash(teacher, *most, weekSetOf(weeks), slotLessonsOf(sharedRecordset3), leftOutOf(leftOut)) ? -1
                                                                                                             : 0;
}

int placeConflict(const QString& teacher, const QString& placeKey, const QString& day, const QString& period,
                  const QString& weeks)
{
    return placeConflictExcept(teacher, placeKey, day, period, weeks, {});
}

PlacedLessons PlacedLessons::read()
{
    PlacedLessons placed;
    const QueryResult rows = timetableDb.query(allLessons);
    if (rows.isEmpty())
        return placed;
    const QueryResult places = timetableDb.query(allPlaces);
    NoCaseIds names;
    QHash<int, std::optional<double>> limitOf; // the first place row of a name
    // Places, teachers, days and periods share one case-insensitive id table, so "Room1" and
    // "room1" map to the same place. Only the first rm row of a name sets its limit.
    for (int r = 0; r < places.rowCount(); ++r) {
        const int place = names.idOf(places.text(r, 0));
        if (!limitOf.contains(place))
            limitOf.insert(place, placeLimit(places.text(r, 1)));
    }

    // Slot numbers by teacher (or place), day and period; week lists recur.
    QHash<std::pair<int, std::pair<int, int>>, int> teacherSlots, placeSlots;
    // Hands out slot numbers 0, 1, 2 and on in the order keys first appear; the number of keys
    // later sizes the grouping.
    const auto slotNumber = [](auto& numbers, int who, int day, int period) {
        const std::pair<int, std::pair<int, int>> key{who, {day, period}};
        auto found = numbers.constFind(key);
        if (found == numbers.constEnd())
            found = numbers.insert(key, int(numbers.size()));
        return *found;
    };
    QHash<QString, WeekSet> weekSets;
    const int count = rows.rowCount();
    placed.lessons_.reserve(count);
    for (int r = 0; r < count; ++r) {
        Lesson l;
        l.rowid = rows.value(r, 0).toLongLong();
        l.teacher = rows.text(r, 1);
        l.placeKey = rows.text(r, 4);
        const QString weeks = rows.text(r, 5);
        // An identical weeks text is parsed only once, and the parsed set is reused.
        auto set = weekSets.constFind(weeks);
        if (set == weekSets.constEnd())
            set = weekSets.insert(weeks, weekSetOf(weeks));
        l.weeks = *set;
        const int place = names.idOf(l.placeKey);
        // A place key with no rm row gets an empty optional here, so placeConflict skips that
        // lesson.
        l.most = limitOf.value(place);
        const int day = names.idOf(rows.text(r, 2));
        const int period = names.idOf(rows.text(r, 3));
        l.teacherSlot = slotNumber(teacherSlots, names.idOf(l.teacher), day, period);
        l.placeSlot = slotNumber(placeSlots, place, day, period);
        placed.lessons_.append(std::move(l));
    }
    placed.byTeacher_ = slotsOf(placed.lessons_, int(teacherSlots.size()), true);
    placed.byPlace_ = slotsOf(placed.lessons_, int(placeSlots.size()), false);
    return placed;
}

PlacedLessons::Slots PlacedLessons::slotsOf(const QList<Lesson>& lessons, int count, bool byTeacher)
{
    Slots grouped;
    // This is a counting sort. The count of slot g is kept at starts[g + 1], and the counts then
    // become running sums. Example: lessons in slots 0, 1, 0 give counts [0,2,1] and sums [0,2,3],
    // so slot 0 spans 0..2 and slot 1 spans 2..3.
    grouped.starts.assign(count + 1, 0);
    for (const Lesson& l : lessons)
        ++grouped.starts[(byTeacher ? l.teacherSlot : l.placeSlot) + 1];
    for (int g = 0; g < count; ++g)
        grouped.starts[g + 1] += grouped.starts[g];
    // next[g] is the next free position of slot g.
    std::vector<qsizetype> next(grouped.starts.begin(), grouped.starts.end() - 1);
    grouped.lessons.resize(lessons.size());
    // In pn's order within each slot, as the look-ups read them.
    for (const Lesson& l : lessons)
        grouped.lessons[next[byTeacher ? l.teacherSlot : l.placeSlot]++] = {l.rowid, l.weeks,
                                                                         byTeacher ? l.placeKey : l.teacher};
    return grouped;
}

bool PlacedLessons::teacherConflict(qsizetype i) const
{
    const Lesson& l = lessons_[i];
    // Only the lesson's own rowid is left out, so it is tested against every other lesson in its
    // teacher slot.
    return teacherTested(l.teacher)
        && teacherClash(l.weeks, l.placeKey, byTeacher_.of(l.teacherSlot),
                        [self = l.rowid](qint64 rowid) { return rowid == self; });
}

bool PlacedLessons::placeConflict(qsizetype i) const
{
    const Lesson& l = lessons_[i];
    return l.most
        && placeClash(l.teacher, *l.most, l.weeks, byPlace_.of(l.placeSlot),
                      [self = l.rowid](qint64 rowid) { return rowid == self; });
}
