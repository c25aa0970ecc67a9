#include "sheetsetup.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"
#include "platform/units.h"

#include <QStringList>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {
const QString table = u"pp"_s;
const QString key = u"jb"_s;
const QString sheetKey = u"f"_s;

struct Step {
    int index;
    const char* column;
    int amount;
};

constexpr Step sizeSteps[] = {
    {3, "c1w", 15}, {2, "c1w", -15}, {1, "c2w", 15}, {8, "c2w", -15},
    {4, "r1h", 15}, {5, "r1h", -15}, {6, "r2h", 15}, {7, "r2h", -15},
};

constexpr Step singleMoves[] = {
    {1, "t1left", -100}, {2, "t1left", 100}, {3, "t1top", -100}, {4, "t1top", 100},
    {17, "bleft", -100}, {18, "bleft", 100}, {19, "btop", -100}, {20, "btop", 100},
};

const Step* findStep(const auto& steps, int index)
{
    for (const Step& s : steps)
        if (s.index == index)
            return &s;
    return nullptr;
}

void add(const char* column, int amount)
{
    addToFieldWhere(table, key, sheetKey, QString::fromLatin1(column), amount);
}

int wholeMillimetres(double twips)
{
    return int(std::nearbyint(twips / 56.7));
}
} // namespace

std::optional<SheetPageShown> readSheetPageShown()
{
    sharedRecordset1 = timetableDb.query(u"select * from pp where jb = ? order by rowid"_s, {sheetKey});
    const QueryResult rows = sharedRecordset1;
    if (rows.isEmpty())
        return std::nullopt;
    SheetPageShown shown;
    shown.widthMm = wholeMillimetres(rows.value(0, u"w"_s).toDouble());
    shown.heightMm = wholeMillimetres(rows.value(0, u"h"_s).toDouble());
    shown.orientation = rows.value(0, u"fang"_s).toInt();
    shown.title = rows.text(0, u"t1name"_s);
    return shown;
}

void storeSheetPaper(int widthMm, int heightMm)
{
    Transaction tx(timetableDb);
    setFieldByKey(table, key, sheetKey, u"w"_s, millimetresToTwips(widthMm));
    setFieldByKey(table, key, sheetKey, u"h"_s, millimetresToTwips(heightMm));
    tx.commit();
}

void storeSheetOrientation(int orientation)
{
    setFieldByKey(table, key, sheetKey, u"fang"_s, orientation);
}

void storeSheetTitle(const QString& title)
{
    setFieldByKey(table, key, sheetKey, u"t1name"_s, title);
}

void stepSheetSize(int index)
{
    if (const Step* s = findStep(sizeSteps, index))
        add(s->column, s->amount);
}

void moveSheetItems(int index, bool together)
{
    const Step* s = findStep(singleMoves, index);
    if (!s)
        return;
    if (!together) {
        add(s->column, s->amount);
        return;
    }
    // The arrow's direction alone counts, whichever item it belongs to.
    const bool across = QByteArray(s->column).endsWith("left");
    const char* const leftColumns[] = {"t1left", "t2left", "t3left", "t4left", "bleft"};
    const char* const topColumns[] = {"t1top", "t2top", "t3top", "t4top", "btop"};
    Transaction tx(timetableDb);
    for (const char* column : across ? leftColumns : topColumns)
        add(column, s->amount);
    tx.commit();
}

void storeSheetFont(int index, const QString& family, double points, bool bold)
{
    QStringList columns;
    switch (index) {
    case 0:
        columns = {u"t1font"_s, u"t1size"_s, u"t1bold"_s};
        break;
    case 3:
        columns = {u"bfont1"_s, u"bsize1"_s, u"bbold1"_s};
        break;
    case 4:
        columns = {u"bfont2"_s, u"bsize2"_s, u"bbold2"_s};
        break;
    default:
        return;
    }
    // Sizes are kept in single precision, bold as the yes/no value -1 / 0.
    timetableDb.updateFirst(table, columns, {family, double(float(points)), bold ? -1 : 0}, {key}, {sheetKey});
}
