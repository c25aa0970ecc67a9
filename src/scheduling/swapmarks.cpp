/*
 * Computes the blue and green drag hints for class and teacher pages. classSwapMarks reads all the
 * class's lessons in one query and groups them by slot. For each shown slot it marks blue where
 * the text matches the source cell. Otherwise it marks green when neither direction of the
 * exchange meets a conflict. teacherSwapMarks instead scans the grid cell by cell and marks blanks
 * green on lesson rows where no class taught in the source slot is locked.
 */
#include "swapmarks.h"
#include "cells.h"
#include "engine/conflicts.h"
#include "engine/lessons.h"
#include "engine/slotswap.h"
#include "engine/statements.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/grid.h"
#include "platform/textcompare.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// The fields the conflict tests need for one lesson, taken from columns 2 to 4 of the class query.
struct MovingLesson {
    QString teacher, weeks, placeKey;
};

// True when the lesson, moved into the slot, meets a teacher or a place
// conflict there.
bool clashesAt(const MovingLesson& l, const QString& day, const QString& period)
{
    // Both engine tests return -1 on a conflict; any other value counts as free.
    return teacherConflict(l.teacher, day, period, l.weeks, l.placeKey) == -1
        || placeConflict(l.teacher, l.placeKey, day, period, l.weeks) == -1;
}

bool anyClashesAt(const QVector<MovingLesson>& lessons, const QString& day, const QString& period)
{
    for (const MovingLesson& l : lessons)
        if (clashesAt(l, day, period))
            return true;
    return false;
}

} // namespace

QVector<CellMark> classSwapMarks(const FlexGrid* grid, const QString& className, const QString& sourceDay,
                                 const QString& sourcePeriod, bool withGreen)
{
    QVector<CellMark> marks;
    const int sourceRow = findPeriodRow(grid, sourcePeriod);
    const int sourceCol = findDayColumn(grid, sourceDay);
    // A row or column of 0 means the page does not show the source slot, so no marks are given.
    if (sourceRow == 0 || sourceCol == 0)
        return marks;
    const QString sourceText = grid->text(sourceRow, sourceCol);

    // Every lesson of the class in one read, grouped by slot in the order
    // the slots first come.
    const QueryResult r = timetableDb.query(lessonSql::classLessonsForMarks, {className});
    struct SlotLessons {
        QString day, period;
        QVector<MovingLesson> lessons;
    };
    QVector<SlotLessons> bySlot;
    QHash<QString, int> slotIndex;
    int sourceSlot = -1;
    for (int i = 0; i < r.rowCount(); ++i) {
        const QString day = r.text(i, 0), period = r.text(i, 1);
        // The line break keeps, for example, day "1" with period "23" apart from day "12" with
        // period "3".
        const QString key = day + u'\n' + period;
        auto it = slotIndex.find(key);
        if (it == slotIndex.end()) {
            it = slotIndex.insert(key, int(bySlot.size()));
            bySlot.push_back({day, period, {}});
            // sourceSlot is set only when the slot is first seen, which is when its index is made.
            if (day == sourceDay && period == sourcePeriod)
                sourceSlot = *it;
        }
        bySlot[*it].lessons.push_back({r.text(i, 2), r.text(i, 3), r.text(i, 4)});
    }
    const QVector<MovingLesson> fromSource = sourceSlot >= 0 ? bySlot[sourceSlot].lessons : QVector<MovingLesson>();

    for (const SlotLessons& slot : bySlot) {
        const int row = findPeriodRow(grid, slot.period);
        const int col = findDayColumn(grid, slot.day);
        if (row == 0 || col == 0)
            continue;
        // Blue wins over green. The source slot itself always reads like itself, so it is marked
        // blue.
        if (grid->text(row, col) == sourceText) {
            marks.push_back({row, col, SwapMark::Blue});
            continue;
        }
        if (!withGreen)
            continue;
        // Both directions are tested: the source lessons moved into this slot, and this slot's
        // lessons moved into the source slot. pn is read unchanged, so the lessons still count at
        // their old slots.
        if (anyClashesAt(fromSource, slot.day, slot.period) || anyClashesAt(slot.lessons, sourceDay, sourcePeriod))
            continue;
        marks.push_back({row, col, SwapMark::Green});
    }
    return marks;
}

QVector<CellMark> teacherSwapMarks(const FlexGrid* grid, const QString& teacher, int sourceRow, int sourceCol,
                                   bool withGreen)
{
    QVector<CellMark> marks;
    // Row 0 holds the days and column 1 the periods, so lesson cells start at row 1, column 2. A
    // source outside the grid gives no marks.
    if (sourceRow < 1 || sourceCol < 2 || sourceRow >= grid->rows() || sourceCol >= grid->cols())
        return marks;
    const QString sourceText = grid->text(sourceRow, sourceCol);
    // A blank source marks nothing blue; otherwise every empty cell would match it.
    const bool blue = !trimBlanks(sourceText).isEmpty();

    QStringList classes;
    if (withGreen) {
        // The classes the teacher has in the source slot, found by the day in row 0 and the period
        // in column 1. They are read only when green marks are wanted.
        const QueryResult r = timetableDb.query(lessonSql::teacherSlotClasses, {teacher, grid->text(0, sourceCol), grid->text(sourceRow, 1)});
        for (int i = 0; i < r.rowCount(); ++i)
            classes << r.text(i, 0);
    }
    // A drop on a public activity or a separator row is refused, so no
    // green mark promises one there.
    QHash<int, bool> lessonRow;
    // Memoises publicPeriodRefusal once per row instead of once per cell. An empty refusal means
    // the row takes lessons.
    const auto isLessonRow = [&](int row) {
        auto it = lessonRow.find(row);
        if (it == lessonRow.end())
            it = lessonRow.insert(row, publicPeriodRefusal(grid->text(row, 1)).isEmpty());
        return *it;
    };

    for (int c = 2; c < grid->cols(); ++c) {
        for (int row = 1; row < grid->rows(); ++row) {
            const QString text = grid->text(row, c);
            if (blue && text == sourceText) {
                marks.push_back({row, c, SwapMark::Blue});
                continue;
            }
            if (!withGreen || !trimBlanks(text).isEmpty() || !isLessonRow(row))
                continue;
            const QString day = grid->text(0, c), period = grid->text(row, 1);
            bool locked = false;
            for (const QString& cls : classes)
                if (classLockedAt(cls, day, period) == -1) {
                    locked = true;
                    break;
                }
            if (!locked)
                marks.push_back({row, c, SwapMark::Green});
        }
    }
    return marks;
}
