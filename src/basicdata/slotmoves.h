#pragma once
#include <QString>

// The day and period slots of the open timetable (an, bn): moving an entry
// into the free neighbouring slot with its lessons, and a period's nature and
// half day. These functions decide and write; they show nothing. A refusal
// comes back with its exact message; a database error is thrown as AppError,
// and every change of one call runs in one transaction, so after an error the
// slots and lessons are as they were.

enum class SlotTable {
    Days,    // an, the lessons' day id pn.ad
    Periods, // bn, the lessons' period id pn.bd
};

// True when the slot table has a row with that id and its name is the empty
// text; false when no row has the id or the row is named. The rows are left
// in sharedRecordset3.
bool dayNameIsEmpty(const QString& id);
bool periodNameIsEmpty(const QString& id);

struct SlotMoveResult {
    bool moved;
    QString message; // not moved: the message to show
};

// Moves the slot whose id is selectedId one slot up (step -1) or down
// (step +1) into the neighbouring slot, which must be free: the two rows
// exchange their ids, so the name (and a period's nature and half day) go
// with the entry, and every lesson on the moved slot takes the new id. The
// empty target row is parked under "*<target id>" meanwhile. Refused, with
// nothing written, when nothing is selected or the neighbour is missing or
// named.
SlotMoveResult moveSlot(SlotTable table, const QString& selectedId, int step);

// True when pn holds any lesson.
bool timetableHasLessons();

// Sets the nature bn.g ("是" or "否") of the period with that id. With
// deleteLessons, the lessons placed in the period (pn.bn, the period's name)
// are deleted and the copy area is emptied first, in the same transaction.
void setPeriodNature(const QString& id, const QString& periodName, const QString& nature, bool deleteLessons);

// "0", "1", "2" for "上午", "下午", "晚上"; "" for any other text.
QString halfDayNumber(const QString& halfDay);

// Sets bn.ap to halfDay and bn.n1 to its number on the period with that id,
// together.
void setPeriodHalfDay(const QString& id, const QString& halfDay);
