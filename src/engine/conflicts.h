#pragma once
#include "weeks.h"

#include "platform/textcompare.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>
#include <span>
#include <vector>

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

// The rules of both tests over the other lessons of one slot, shared by the
// look-ups above and by the tests of many lessons against one read of pn.
namespace conflictRules {

// A lesson of the slot: its rowid, its weeks, and what the rule compares:
// its place key in the teacher test, its teacher in the place test.
struct SlotLesson {
    qint64 rowid = 0;
    WeekSet weeks;
    QString compared;
};

// Whether the teacher test applies at all: "无教师" never conflicts.
bool teacherTested(const QString& teacher);

// The most lessons the place holds at once, from its capacity text; nothing
// when the text is empty (no place of that name: a class's own room, never
// tested).
std::optional<double> placeLimit(const QString& capacityText);

bool overCapacity(int overlapping, double most);
bool samePlace(const QString& a, const QString& b);
bool sameTeacher(const QString& a, const QString& b);

// The teacher test over the slot's lessons of the same teacher (a range of
// SlotLesson), leftOut(rowid) telling which of them do not count.
template <class Slot, class LeftOut>
bool teacherClash(const WeekSet& weeks, const QString& placeKey, const Slot& slot, LeftOut leftOut)
{
    for (const SlotLesson& l : slot)
        if (!leftOut(l.rowid) && weeksShare(weeks, l.weeks) && !samePlace(l.compared, placeKey))
            return true;
    return false;
}

// The place test over the slot's lessons in the same place; most from
// placeLimit.
template <class Slot, class LeftOut>
bool placeClash(const QString& teacher, double most, const WeekSet& weeks, const Slot& slot, LeftOut leftOut)
{
    // No other lesson in the slot, the lessons left out not counting: no
    // conflict, whatever the capacity.
    bool othersInSlot = false;
    int overlapping = 0;
    for (const SlotLesson& l : slot) {
        if (leftOut(l.rowid))
            continue;
        othersInSlot = true;
        if (!weeksShare(weeks, l.weeks))
            continue;
        ++overlapping;
        if (!sameTeacher(l.compared, teacher))
            return true;
    }
    return othersInSlot && overCapacity(overlapping, most);
}

} // namespace conflictRules

// Every lesson of pn and every place capacity read once, each lesson then
// tested against all the others in memory by the same rules as the look-ups
// (names matched ignoring case as the database matches them).
class PlacedLessons {
public:
    // Reads pn (and rm when pn holds a lesson) in the caller's transaction.
    static PlacedLessons read();

    qsizetype size() const { return lessons_.size(); }
    qint64 rowid(qsizetype i) const { return lessons_[i].rowid; }
    // The two tests of lesson i against every other lesson.
    bool teacherConflict(qsizetype i) const;
    bool placeConflict(qsizetype i) const;

private:
    struct Lesson {
        qint64 rowid = 0;
        QString teacher, placeKey;
        WeekSet weeks;
        std::optional<double> most; // placeLimit of its place
        int teacherSlot = 0, placeSlot = 0;
    };
    // The lessons of every slot side by side, slot g from starts[g] to
    // starts[g + 1].
    struct Slots {
        std::vector<conflictRules::SlotLesson> lessons;
        std::vector<qsizetype> starts;
        std::span<const conflictRules::SlotLesson> of(int slot) const
        {
            return {lessons.data() + starts[slot], lessons.data() + starts[slot + 1]};
        }
    };
    static Slots slotsOf(const QList<Lesson>& lessons, int count, bool byTeacher);

    QList<Lesson> lessons_;
    Slots byTeacher_, byPlace_;
};
