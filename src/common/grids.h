#pragma once
#include <QString>
#include <QVariant>

class FlexGrid;

// The list grids' common procedures.

// Rebuilds grid from query on timetableDb (into sharedRecordset1), with params
// bound to its placeholders: a title
// row, then one row per record in the query's order, column i holding field
// fi of the record. Only the first columnCount triples (field, title, width)
// are read. Widths and heights are twips, as numbers or texts of digits; the
// title row ends alignment-coded and headerHeight high, the data rows
// rowHeight high. A column count outside 1 to 6 leaves the emptied title row
// alone.
void fillGridFromQuery(FlexGrid* grid, const QString& query, int columnCount, int alignment,
                       const QVariant& headerHeight, const QVariant& rowHeight,
                       const QString& field1, const QString& title1, const QVariant& width1,
                       const QString& field2, const QString& title2, const QVariant& width2,
                       const QString& field3, const QString& title3, const QVariant& width3,
                       const QString& field4, const QString& title4, const QVariant& width4,
                       const QString& field5, const QString& title5, const QVariant& width5,
                       const QString& field6, const QString& title6, const QVariant& width6,
                       const QVariantList& params = {});

// Scrolls until the last row shows, then one row further when the grid has
// more than 5 rows.
void scrollGridToLastRow(FlexGrid* grid);

// Selects the whole grid, puts it on the clipboard as text (cells joined by a
// tab, rows by a carriage return) and tells the user to paste it.
void copyGridToClipboard(FlexGrid* grid);
