#pragma once
#include <QString>
#include <QVector>

class FlexGrid;

// The hints drawn when a cell of a class or teacher page begins a drag: blue
// on the cells that read exactly like the dragged one, green on the cells
// where the dragged lessons could go. Computed from the grid's texts and
// the lessons of pn; the window puts the pictures on the cells.

enum class SwapMark { Blue, Green };

struct CellMark {
    int row = 0;
    int col = 0;
    SwapMark mark = SwapMark::Blue;
    bool operator==(const CellMark&) const = default;
};

// The marks of a class-grid drag from the slot (sourceDay, sourcePeriod).
// Only slots where the class has lessons and that the page shows are looked
// at. Blue: the cell's text equals the source cell's. Green (when wanted):
// exchanging the two slots gives no moved lesson a teacher or place
// conflict, tested against pn as it stands.
QVector<CellMark> classSwapMarks(const FlexGrid* grid, const QString& className, const QString& sourceDay,
                                 const QString& sourcePeriod, bool withGreen);

// The marks of a teacher-grid drag from the cell (sourceRow, sourceCol).
// Blue: a cell whose text equals the source cell's, when that is not blank.
// Green (when wanted): an empty cell of a lesson period where no class of
// the teacher's lessons in the source slot has a locked lesson.
QVector<CellMark> teacherSwapMarks(const FlexGrid* grid, const QString& teacher, int sourceRow, int sourceCol,
                                   bool withGreen);
