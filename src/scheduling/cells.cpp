#include "cells.h"

#include "platform/grid.h"
#include "platform/look.h"

void writePageCells(FlexGrid* grid, const QVector<PageCellView>& cells)
{
    for (const PageCellView& c : cells) {
        const int row = c.cell.row, col = c.cell.col;
        grid->setText(row, col, c.view.text);
        grid->setRow(row);
        grid->setCol(col);
        grid->setCellBackColor(row, col, c.view.red ? colours::red : 0);
    }
}
