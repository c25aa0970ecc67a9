#pragma once
#include "engine/pagecells.h"

#include <QVector>

class FlexGrid;

// The lesson cells of the class, teacher and place pages on their grids.

// Writes the cells of a freshly laid-out page (engine/pagecells.h gives
// them from the page's skeleton and lessons): each cell's text, and its
// background red on a conflict, else the grid's normal one.
void writePageCells(FlexGrid* grid, const QVector<PageCellView>& cells);
