#pragma once
#include <QString>

// The cell editor of the basic-data window, shared by its grid clicks, its
// saves and its deletes. It lives for the whole run; the window clears it
// when it loads, so a row chosen in an earlier opening never counts.
extern qint16 editRow;       // data row of the chosen cell; 0: no row chosen
extern qint16 editPrevRow;   // the row the text editor was last opened on
extern qint16 editCol;       // column of the chosen cell
extern QString editGridIndex; // "0".."8": the grid (and tab) of the chosen cell
extern QString editOldText;   // the cell's text when the text editor opened

void clearEditorState();
