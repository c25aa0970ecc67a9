#pragma once
#include "common/pagesettings.h"
#include "engine/pageskeleton.h"

#include <QFont>
#include <QString>

class FlexGrid;
class QLabel;

// The class, teacher and place pages laid out on their grids from their
// skeleton (engine/pageskeleton.h) and their settings row of pp
// (common/pagesettings.h); the lesson cells are cells.h's.

// The half day written downwards: "上午" gives "上\r\n\r\n午".
QString halfDayLabel(const QString& halfDay);

// A font of the page settings; a size that is not positive keeps the
// default size, so a bad setting never ends a build.
QFont pageFont(const QString& name, double points, bool bold, bool underline = false);

// Rebuilds grid as a page: its rows, columns, texts, merging, fonts, widths,
// heights, the corner icon (bk, when the file exists and loads) and its
// place and size on the page. The lesson cells stay empty. The table never
// passes the paper less its unprinted half inch: the header row and the
// period rows take r1h and r2h (each at least the grid's least row
// height), the columns ww, c1w and c2w, where they fit on it; where they
// would run past it, the period rows (day columns) take the largest
// whole-twip size at which they all show on it, below the least row height
// if need be. Where the header row (the half-day and period columns)
// leaves no room, the rows (columns) after it are 0 high (wide) and the
// header row (column) itself is cut at the edge, so that a grid placed at
// or past the edge shows no table.
void layOutPageGrid(FlexGrid* grid, const PageSkeleton& skeleton, const PageSettings& settings);

// The width in whole twips a label of this caption takes in font, plus
// 100 twips of room, measured in the font as it is drawn (bold included).
int measureLabelWidth(const QString& caption, const QFont& font);
// Places a label of the page at (left, top) in twips, in font, with the
// caption, sized to its text: as wide as measureLabelWidth, as high as the
// caption's ink reaches.
void placePageLabel(QLabel* label, double left, double top, const QFont& font, const QString& caption);

// How a page fits one way into the viewport: centred when it is no larger,
// else at -offset with a scroll bar whose maximum is the overflow and whose
// small and large steps are a fiftieth and a fifth of it (never below 1).
// An offset beyond the maximum is taken back to the maximum.
struct AxisFit {
    bool scrolls = false;
    int position = 0; // twips, the page's left (top) in the viewport
    int offset = 0;   // the scroll offset in force
    int maximum = 0;
    int smallChange = 1;
    int largeChange = 1;
};
AxisFit fitAxis(double pageSize, double innerSize, int offset);
