#pragma once
#include "common/pagesettings.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

class ComboBox;
class QLineEdit;

// The changes a page setup makes to the settings row of its page kind in pp
// ("f" the assignment sheet, "b", "j", "d" the timetable pages), each written
// at once with an update of the row whose jb is the kind, never of another
// row. A change of more than one column is one transaction. The functions
// taking a kind return false, with nothing written, when the timetable has
// no row of that kind.

bool pageRowExists(const QString& kind);

// What a setup window shows of the row of its kind when it opens: the paper
// in whole millimetres and the orientation; the row itself for the rest.
struct PageRowShown {
    int widthMm = 0;     // w / 56.7
    int heightMm = 0;    // h / 56.7
    int orientation = 0; // 1 portrait, 2 landscape (PageSettings::orientation)
    PageSettings row;
};
// The row of readPageSettings, also left in sharedRecordset1; nothing when
// the timetable has none.
std::optional<PageRowShown> readPageRowShown(const QString& kind);

// Whole millimetres of a paper length in twips (/ 56.7, a half to the even
// neighbour), as the setup windows show them.
int wholeMillimetres(double twips);

// The paper boxes checked as the setup windows check them: the height first
// (label "纸张高", tallest..100), then the width ("纸张宽", 320..100), each
// rounded to whole millimetres. Nothing (after the validator's message,
// failureFlag -1) when one is refused.
struct PaperMillimetres {
    int width = 0;
    int height = 0;
};
std::optional<PaperMillimetres> checkPaperBoxes(QLineEdit* widthBox, QLineEdit* heightBox, int tallest);
// Fills the paper list with 16开, A4 and 自定义, none of them chosen.
void fillPaperList(ComboBox* list);
// The paper list's pick: 16开 and A4 fill in their millimetres, 自定义
// empties both boxes for the user's own; anything else leaves them.
void showPaperChoice(int listIndex, QLineEdit* widthBox, QLineEdit* heightBox);

// w and h := the millimetres × 56.7.
bool storePagePaper(const QString& kind, int widthMm, int heightMm);
// fang := 1 portrait, 2 landscape.
bool storePageOrientation(const QString& kind, int orientation);
// Sets the columns of the row to the values in one statement.
bool storePageColumns(const QString& kind, const QStringList& columns, const QVariantList& values);
// Adds amount (may be negative) to each of the columns.
bool addToPageColumns(const QString& kind, const QStringList& columns, int amount);

// The position arrows by their index, 100 twips each: 1 to 4 the header
// label, 5 to 8 the name label, 9 to 12 the suffix label, 17 to 20 the grid;
// within each four left, right, up, down. Alone an arrow moves its own item;
// together every arrow moves the three labels, the fourth label position
// and the grid in its direction. An unknown index writes nothing (true).
bool movePageItems(const QString& kind, int index, bool together);

// The font buttons by their index: 0 the header label, 1 the name label,
// 2 the suffix label, 3 the grid's header cells, 4 its other cells. The size
// is kept in single precision, bold as -1 / 0. An unknown index writes
// nothing (true).
bool storePageFont(const QString& kind, int index, const QString& family, double points, bool bold);

// The assignment sheet's own setup, on row "f".

// What the setup window shows of the row: the paper in whole millimetres,
// the orientation, the title.
struct SheetPageShown {
    int widthMm = 0;
    int heightMm = 0;
    int orientation = 0; // 1 portrait, 2 landscape
    QString title;
};
std::optional<SheetPageShown> readSheetPageShown();

void storeSheetPaper(int widthMm, int heightMm);
void storeSheetOrientation(int orientation);
void storeSheetTitle(const QString& title);

// The plus and minus buttons of the widths and heights, by their index:
// 15 twips more or less of c1w, c2w, r1h or r2h. An unknown index does nothing.
void stepSheetSize(int index);

// The title's arrows (1 to 4) and the grid's (17 to 20), as movePageItems.
void moveSheetItems(int index, bool together);

// The font buttons: 0 the title, 3 the subject row and class column, 4 the
// other cells.
void storeSheetFont(int index, const QString& family, double points, bool bold);
