#include "cells.h"

#include "platform/grid.h"
#include "platform/look.h"

void writePageCells(FlexGrid* grid, const QVector<PageCellView>& cells)
{
    for (const PageCellView& c : cells) {
        grid->setText(c.cell.row, c.cell.col, c.view.text);
        grid->setCellBackColor(c.cell.row, c.cell.col, c.view.red ? colours::red : 0);
    }
    // The current cell ends on the last cell written, as when each cell is
    // made current in turn; moving it once spares the view's upkeep of
    // every step between.
    if (!cells.isEmpty()) {
        grid->setRow(cells.last().cell.row);
        grid->setCol(cells.last().cell.col);
    }
}
