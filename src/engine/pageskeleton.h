#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

// The class, teacher and place pages share one layout: row 0 the day names
// from column 2 on, column 1 the period names, column 0 the half-day labels,
// a blank separator row between two half days, and public-activity rows
// shown as one cell from column 1 on. A page's skeleton is that layout
// without the grid: which days and rows it shows. A body cell (row 1 on,
// column 2 on) and its slot are told from the skeleton alone, never from the
// texts a grid shows.

// The rows of a page below its header row.
struct PageRow {
    enum Kind { Lesson, PublicActivity, Separator };
    Kind kind = Lesson;
    QString halfDay; // "上午", "下午", "晚上"; empty for a separator
    QString period;  // the period's name; empty for a separator
};

// What a page shows: its days and its rows, both read from an and bn by the
// settings' quoted lists (bound as parameters, never pasted into a
// statement). Only slots with a name are shown.
struct PageSkeleton {
    QStringList days;
    QVector<PageRow> rows;
};
PageSkeleton readPageSkeleton(const QString& colname, const QString& rowname);

// A body cell of a page.
struct PageCell {
    int row = 0, col = 0;
    bool operator==(const PageCell&) const = default;
};

// The slot a body cell of a page shows.
struct PageSlot {
    int row = 0, col = 0;
    QString day;
    QString period;         // "" on a separator row
    bool separator = false; // the blank row between two half days
    bool operator==(const PageSlot&) const = default;
};

// The slot of the cell at row, col of the page (row 1 on its rows, column
// 2 on its days); nothing for the header row, the half-day and period
// columns and any cell beyond the page.
std::optional<PageSlot> pageSlotAt(const PageSkeleton& page, int row, int col);
// And back: the cell of a day and period, the column of the day and the
// first row of the period (a separator has none); nothing when the page
// does not show the day or the period.
std::optional<PageCell> pageCellOf(const PageSkeleton& page, const QString& day, const QString& period);
// True when the page has a column for the day and a row for the period.
bool pageShowsSlot(const PageSkeleton& page, const QString& day, const QString& period);

// "公共活动处不可排课" for a separator row and a public-activity period, "" for
// a slot that takes lessons.
QString slotRefusal(const PageSlot& slot);
