#pragma once
#include <QList>
#include <QStringList>

// The master timetable: every class's subjects by day and period, read from
// timetableDb, as the texts of a grid (cells[row][col], every row as wide as
// the grid).
struct MasterTable {
    QList<QStringList> cells;
    // False when the build stopped after its heading row (no named period):
    // the grid's widths and alignment are then left as they were.
    bool complete = true;

    int rows() const { return int(cells.size()); }
    int cols() const { return cells.isEmpty() ? 0 : int(cells.first().size()); }
};

// One row per day and period (day-major), one column per class: column 0 the
// day, column 1 the period, row 0 the headings "星期", "节次" and the class
// names in id order. Periods go to sharedRecordset2, the other reads to
// sharedRecordset1.
MasterTable buildHorizontalMasterTable();

// One row per class, one column per day and period: row 0 the day names
// (repeated over each day's periods), row 1 the period names, column 0 the
// headings "星期", "班级" and the class names; one empty row at the end.
MasterTable buildVerticalMasterTable();
