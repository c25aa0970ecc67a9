/*
 * Reads and writes the settings row of one page kind in table pp, where column jb names the kind.
 * Plain writes go through storePageColumns, a single update of that row. Increments go through
 * addToPageColumns, which first checks the row exists and then adds to every column inside one
 * Transaction. Arrow and plus/minus buttons are resolved through the Step tables, which findStep
 * searches by button index. The sheet functions at the end fix the kind to "f" and drop the
 * result.
 */
#include "sheetsetup.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "common/validation.h"
#include "platform/choice.h"
#include "platform/database.h"
#include "platform/units.h"

#include <QLineEdit>
#include <cmath>
#include <iterator>

using namespace Qt::StringLiterals;

namespace {
// The table, its kind column and the assignment sheet's kind, shared by every statement below.
const QString table = u"pp"_s;
const QString key = u"jb"_s;
const QString sheetKey = u"f"_s;

// One button: the index the form gives it, the column it changes and the twips added to that
// column (negative subtracts).
struct Step {
    int index;
    const char* column;
    int amount;
};

// Looked up by index, not by position, so the order of the entries does not matter: index 3 adds
// 15 to c1w and index 2 takes 15 from it.
constexpr Step sheetSizeSteps[] = {
    {3, "c1w", 15}, {2, "c1w", -15}, {1, "c2w", 15}, {8, "c2w", -15},
    {4, "r1h", 15}, {5, "r1h", -15}, {6, "r2h", 15}, {7, "r2h", -15},
};

// Indexes 13 to 16 have no entry, so findStep gives nullptr for them and movePageItems writes
// nothing for those buttons.
constexpr Step singleMoves[] = {
    {1, "t1left", -100},  {2, "t1left", 100},  {3, "t1top", -100},  {4, "t1top", 100},
    {5, "t2left", -100},  {6, "t2left", 100},  {7, "t2top", -100},  {8, "t2top", 100},
    {9, "t3left", -100},  {10, "t3left", 100}, {11, "t3top", -100}, {12, "t3top", 100},
    {17, "bleft", -100},  {18, "bleft", 100},  {19, "btop", -100},  {20, "btop", 100},
};

// The auto parameter makes this a template over any array of Step. A linear scan returns the first
// entry with a matching index, or nullptr when none matches.
const Step* findStep(const auto& steps, int index)
{
    for (const Step& s : steps)
        if (s.index == index)
            return &s;
    return nullptr;
}
} // namespace

bool pageRowExists(const QString& kind)
{
    // Only whether a row comes back matters; "limit 1" stops at the first match.
    return !timetableDb.query(u"select 1 from pp where jb = ? limit 1"_s, {kind}).isEmpty();
}

int wholeMillimetres(double twips)
{
    // There are 56.7 twips to a millimetre, so 11907 twips / 56.7 = 210.0 gives 210; nearbyint
    // rounds under the current rounding mode.
    return int(std::nearbyint(twips / 56.7));
}

void fillPaperList(ComboBox* list)
{
    // Cleared first, so a second fill still gives three items rather than six.
    list->clear();
    list->addItems({u"16开"_s, u"A4"_s, u"自定义"_s});
    list->setListIndex(-1);
}

void showPaperChoice(int listIndex, QLineEdit* widthBox, QLineEdit* heightBox)
{
    // The cases follow the order fillPaperList adds its items in. The width box takes the longer
    // side, so 16开 shows 257 × 182.
    switch (listIndex) {
    case 0:
        widthBox->setText(u"257"_s);
        heightBox->setText(u"182"_s);
        break;
    case 1:
        widthBox->setText(u"297"_s);
        heightBox->setText(u"210"_s);
        break;
    case 2:
        widthBox->clear();
        heightBox->clear();
        break;
    default:
        break;
    }
}

std::optional<PaperMillimetres> checkPaperBoxes(QLineEdit* widthBox, QLineEdit* heightBox, int tallest)
{
    PaperMillimetres paper;
    // validateNumberField reports through the shared failureFlag and validatedText. Each result is
    // read right after its own call, before the width check overwrites them. A refused height
    // returns before the width is even looked at.
    validateNumberField(heightBox, u"纸张高"_s, tallest, 100);
    if (failureFlag)
        return std::nullopt;
    paper.height = validatedText.toInt();
    validateNumberField(widthBox, u"纸张宽"_s, 320, 100);
    if (failureFlag)
        return std::nullopt;
    paper.width = validatedText.toInt();
    return paper;
}

bool storePageColumns(const QString& kind, const QStringList& columns, const QVariantList& values)
{
    // Columns and values pair up by position. The kind selects the row through jb.
    return timetableDb.updateFirst(table, columns, values, {key}, {kind});
}

bool addToPageColumns(const QString& kind, const QStringList& columns, int amount)
{
    // Checked first, so a missing row gives false without opening a transaction.
    if (!pageRowExists(kind))
        return false;
    // commit is reached only after every column in the list has been added.
    Transaction tx(timetableDb);
    for (const QString& column : columns)
        addToFieldWhere(table, key, kind, column, amount);
    tx.commit();
    return true;
}

bool storePagePaper(const QString& kind, int widthMm, int heightMm)
{
    return storePageColumns(kind, {u"w"_s, u"h"_s}, {millimetresToTwips(widthMm), millimetresToTwips(heightMm)});
}

bool storePageOrientation(const QString& kind, int orientation)
{
    return storePageColumns(kind, {u"fang"_s}, {orientation});
}

bool movePageItems(const QString& kind, int index, bool together)
{
    // An index with no Step returns true without touching the row.
    const Step* s = findStep(singleMoves, index);
    if (!s)
        return true;
    if (!together)
        return addToPageColumns(kind, {QString::fromLatin1(s->column)}, s->amount);
    // The arrow's direction alone counts, whichever item it belongs to.
    const bool across = QByteArray(s->column).endsWith("left");
    const QStringList leftColumns{u"t1left"_s, u"t2left"_s, u"t3left"_s, u"t4left"_s, u"bleft"_s};
    const QStringList topColumns{u"t1top"_s, u"t2top"_s, u"t3top"_s, u"t4top"_s, u"btop"_s};
    return addToPageColumns(kind, across ? leftColumns : topColumns, s->amount);
}

bool storePageFont(const QString& kind, int index, const QString& family, double points, bool bold)
{
    // The array position is the font button index. Each triple is family, size and bold, matching
    // the order of the values passed below.
    static const QStringList fontColumns[] = {
        {u"t1font"_s, u"t1size"_s, u"t1bold"_s}, {u"t2font"_s, u"t2size"_s, u"t2bold"_s},
        {u"t3font"_s, u"t3size"_s, u"t3bold"_s}, {u"bfont1"_s, u"bsize1"_s, u"bbold1"_s},
        {u"bfont2"_s, u"bsize2"_s, u"bbold2"_s},
    };
    if (index < 0 || index >= int(std::size(fontColumns)))
        return true;
    // The size is narrowed to float and widened again, so 10.3 is stored as 10.300000190734863.
    // Bold is stored as -1 and not bold as 0.
    return storePageColumns(kind, fontColumns[index], {family, double(float(points)), bold ? -1 : 0});
}

std::optional<PageRowShown> readPageRowShown(const QString& kind)
{
    const std::optional<PageSettings> row = readPageSettings(kind);
    if (!row)
        return std::nullopt;
    // Width and height are turned from twips into whole millimetres here; orientation and the rest
    // come from the row as read.
    return PageRowShown{wholeMillimetres(row->w), wholeMillimetres(row->h), row->orientation, *row};
}

std::optional<SheetPageShown> readSheetPageShown()
{
    const std::optional<PageRowShown> page = readPageRowShown(sheetKey);
    if (!page)
        return std::nullopt;
    return SheetPageShown{page->widthMm, page->heightMm, page->orientation, page->row.t1.caption};
}

// The sheet's window has its own rows and no message for a missing one:
// its changes then write nothing.
void storeSheetPaper(int widthMm, int heightMm)
{
    storePagePaper(sheetKey, widthMm, heightMm);
}

void storeSheetOrientation(int orientation)
{
    storePageOrientation(sheetKey, orientation);
}

void storeSheetTitle(const QString& title)
{
    storePageColumns(sheetKey, {u"t1name"_s}, {title});
}

void stepSheetSize(int index)
{
    // A known index goes through addToPageColumns, so a missing row "f" writes nothing.
    if (const Step* s = findStep(sheetSizeSteps, index))
        addToPageColumns(sheetKey, {QString::fromLatin1(s->column)}, s->amount);
}

void moveSheetItems(int index, bool together)
{
    movePageItems(sheetKey, index, together);
}

void storeSheetFont(int index, const QString& family, double points, bool bold)
{
    storePageFont(sheetKey, index, family, points, bold);
}
