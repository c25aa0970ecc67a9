#pragma once
#include <QString>
#include <optional>

// The changes the sheet's page setup makes to row "f" of pp, each written at
// once; a change of more than one column is one transaction.

// What the setup window shows of the row: the paper in whole millimetres
// (twips / 56.7, a half to the even neighbour), the orientation, the title.
struct SheetPageShown {
    int widthMm = 0;
    int heightMm = 0;
    int orientation = 0; // 1 portrait, 2 landscape
    QString title;
};
std::optional<SheetPageShown> readSheetPageShown();

// w and h := the millimetres × 56.7.
void storeSheetPaper(int widthMm, int heightMm);
// fang := 1 portrait, 2 landscape.
void storeSheetOrientation(int orientation);
void storeSheetTitle(const QString& title);

// The plus and minus buttons of the widths and heights, by their index:
// 15 twips more or less of c1w, c2w, r1h or r2h. An unknown index does nothing.
void stepSheetSize(int index);

// The arrows of the title (1 left, 2 right, 3 up, 4 down) and of the grid
// (17 to 20, the same directions): 100 twips. Alone an arrow moves its own
// item; together every arrow moves the title, the grid and the three other
// label positions in its direction. An unknown index does nothing.
void moveSheetItems(int index, bool together);

// The font buttons by their index: 0 the title, 3 the subject row and class
// column, 4 the other cells. An unknown index does nothing.
void storeSheetFont(int index, const QString& family, double points, bool bold);
