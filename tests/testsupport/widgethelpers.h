#pragma once
// Steps and readings of windows that several tests share. These need Qt
// Widgets; the widget-free helpers are in tablerows.h and arrowsteps.h.
#include "platform/forms.h"
#include "platform/grid.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QImage;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

// Shows the form of that name as the program does and gives it as its class;
// a size given is the window's size before the test looks at it.
template <class Form>
Form* showForm(const QString& name, QSize size = {})
{
    auto* form = qobject_cast<Form*>(forms().show(name));
    if (form && size.isValid())
        form->resize(size);
    return form;
}

// Clicks a node of a tree with the mouse, every node opened first.
void clickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item);

// Turns the mouse wheel by angle (120 a notch; a negative y towards the
// user, a negative x to the right) with the mouse over pos of the widget,
// delivered as the window system delivers it: to the widget under the
// mouse in the widget's window, and on to its parents while none takes it.
void turnWheel(QWidget* widget, const QPoint& pos, const QPoint& angle);

// The grid's text as it copies it: one line per row, cells split by tabs.
QStringList gridLines(const FlexGrid* grid);
// The cells of the grid's rows first to last (-1: the last row).
QList<QStringList> gridCells(const FlexGrid* grid, int first = 0, int last = -1);

// The lines of text in an area of a picture: each run of rows that hold
// dark pixels (grey below 160), as the rectangle around those pixels, top
// to bottom; none where the area shows no ink.
QList<QRect> inkLines(const QImage& image, const QRect& area);
// The lines of text a grid shows in a cell, in the grid's pixels, read from
// a picture of the grid; the cell's grid lines are left out.
QList<QRect> cellInkLines(FlexGrid* grid, int row, int col);
// Checks that a grid shows a cell's text whole on that many lines: no ink
// on the cell's edges.
void verifyCellShowsWhole(FlexGrid* grid, int row, int col, int lines);
// Checks that a grid shows a cell's text of one line with all its ink: its
// inked rows as high and, within a pixel, as wide as those of the text
// painted unclipped in the cell's font.
void verifyCellShowsAllInk(FlexGrid* grid, int row, int col);
// Checks that a label of one line shows its caption whole: no ink on its
// first or last row of pixels nor on its last column, and at least as high
// as the caption's ink painted in the label's font.
void verifyCaptionShowsWhole(QLabel* label);
