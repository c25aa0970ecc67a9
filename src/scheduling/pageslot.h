#pragma once
#include <QString>

// The slot a body cell of a page shows, told by the layout the page was
// built with (workbench.h reads it).
struct PageSlot {
    int row = 0, col = 0;
    QString day;
    QString period;         // "" on a separator row
    bool separator = false; // the blank row between two half days
    bool operator==(const PageSlot&) const = default;
};
