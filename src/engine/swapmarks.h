#pragma once
#include "pageskeleton.h"

#include <QString>
#include <QVector>

// The hints drawn when a cell of a class or teacher page begins a drag: blue
// on the cells that read exactly like the dragged one, green on the cells
// where the dragged lessons could go. Computed from the page's skeleton and
// the lessons of pn, the cells' texts as the page writes them; the window
// puts the pictures on the cells named.

enum class SwapMark { Blue, Green };

struct CellMark {
    int row = 0;
    int col = 0;
    SwapMark mark = SwapMark::Blue;
    bool operator==(const CellMark&) const = default;
};

// The marks of a class-page drag from the slot (sourceDay, sourcePeriod).
// Only slots where the class has lessons and that the page shows are looked
// at. Blue: the cell reads as the source cell does. Green (when wanted):
// exchanging the two slots gives no moved lesson a teacher or place
// conflict, tested against pn as it stands.
QVector<CellMark> classSwapMarks(const PageSkeleton& page, const QString& className, const QString& sourceDay,
                                 const QString& sourcePeriod, bool withGreen);

// The marks of a teacher-page drag from the cell (sourceRow, sourceCol).
// Blue: a cell that reads as the source cell does, when that is not blank.
// Green (when wanted): an empty cell of a lesson period where no class of
// the teacher's lessons in the source slot has a locked lesson.
QVector<CellMark> teacherSwapMarks(const PageSkeleton& page, const QString& teacher, int sourceRow, int sourceCol,
                                   bool withGreen);
