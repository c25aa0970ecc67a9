/*
 * Fills, scrolls and copies the list grids. fillGridFromQuery runs a query into sharedRecordset1
 * and resolves each requested field to a column index. Inside one TextBatch it then writes a title
 * row plus one row per record, and sizes columns and rows in twips. scrollGridToLastRow steps the
 * top row until the last row shows, and copyGridToClipboard selects every cell and puts the grid's
 * clip text on the clipboard.
 */
#include "grids.h"
#include "sharedstate.h"

#include "platform/clipboard.h"
#include "platform/dberror.h"
#include "platform/dialogs.h"
#include "platform/grid.h"
#include "platform/numbers.h"

#include <array>

namespace {
// A size given as a number or as a text of digits, as whole twips.
double twipsOf(const QVariant& v)
{
    // A text goes through parseStrictNumber and gives 0 when that rejects it; numbers round half
    // to even, so 1200.5 gives 1200.
    if (v.typeId() == QMetaType::QString) {
        const auto n = parseStrictNumber(v.toString());
        return n ? roundHalfEven(*n) : 0.0;
    }
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? roundHalfEven(d) : 0.0;
}

struct Column {
    QString field;
    QString title;
    QVariant width;
};
} // namespace

void fillGridFromQuery(FlexGrid* g, const QString& query, int n, int alignment, const QVariant& headerHeight,
                       const QVariant& rowHeight, const QString& f1, const QString& t1, const QVariant& w1,
                       const QString& f2, const QString& t2, const QVariant& w2, const QString& f3,
                       const QString& t3, const QVariant& w3, const QString& f4, const QString& t4,
                       const QVariant& w4, const QString& f5, const QString& t5, const QVariant& w5,
                       const QString& f6, const QString& t6, const QVariant& w6, const QVariantList& params)
{
    const std::array<Column, 6> columns{{{f1, t1, w1}, {f2, t2, w2}, {f3, t3, w3},
                                         {f4, t4, w4}, {f5, t5, w5}, {f6, t6, w6}}};
    const FlexGrid::TextBatch batch(g);
    // Only a count of 1 to 6 has triples to read, and columns.at(c) below depends on it; any other
    // count writes a single empty row.
    const bool known = n >= 1 && n <= 6;
    // The previous fill's cells written over with rows rows of n columns,
    // the columns aligned and, when their count is known, sized.
    const auto fill = [&](int rows, const auto& textOf) {
        // A negative count is taken as 0 columns.
        g->fillTexts(rows, std::max(n, 0), textOf);
        for (int c = 0; c < g->cols(); ++c) {
            g->setColAlignment(c, alignment);
            if (known)
                g->setColWidthTwips(c, twipsOf(columns.at(c).width));
        }
    };
    if (!known) {
        // With an unknown count nothing is queried and the grid ends as one empty row.
        fill(1, [](int, int) { return QString(); });
        return;
    }

    QueryResult records;
    std::array<int, 6> fieldIndex{};
    try {
        sharedRecordset1 = timetableDb.query(query, params);
        records = sharedRecordset1;
        for (int i = 0; i < n; ++i) {
            // Each field is resolved once, so the cell loop reads by index; a missing field throws
            // before any data is written.
            fieldIndex.at(i) = records.columnIndex(columns.at(i).field);
            if (fieldIndex.at(i) < 0)
                throw AppError(3265, QStringLiteral("查询结果中没有字段 %1").arg(columns.at(i).field));
        }
    } catch (...) {
        // A failed query leaves the titles alone.
        fill(1, [&](int, int c) { return columns.at(c).title; });
        // The error still reaches the caller, after the title row is drawn.
        throw;
    }
    // Each cell takes its own field, so a value holding a tab stays in its column.
    fill(1 + records.rowCount(), [&](int r, int c) {
        if (r == 0)
            return columns.at(c).title;
        // Record r-1 fills grid row r, row 0 holding the titles; a null value shows as empty.
        const QVariant v = records.value(r - 1, fieldIndex.at(c));
        return v.isNull() ? QString() : v.toString();
    });

    // Data row heights are set only when there is at least one record; the title row's height is
    // set afterwards, so it overrides the loop's value for row 0.
    if (g->rows() > 1)
        for (int r = 0; r < g->rows(); ++r)
            g->setRowHeightTwips(r, twipsOf(rowHeight));
    g->setRowHeightTwips(0, twipsOf(headerHeight));
}

void scrollGridToLastRow(FlexGrid* g)
{
    const int last = g->rows() - 1;
    // Each step moves the top row down one; when the grid refuses to scroll further the loop ends
    // instead of spinning. An empty grid (last -1) skips it.
    while (last >= 0 && !g->rowIsVisible(last)) {
        const int before = g->topRow();
        g->setTopRow(before + 1);
        if (g->topRow() == before)
            break;
    }
    // With more than 5 rows the top row moves down once more after the last row shows.
    if (g->rows() > 5)
        g->setTopRow(g->topRow() + 1);
}

void copyGridToClipboard(FlexGrid* g)
{
    QString text;
    // An empty grid still replaces the clipboard, with an empty text.
    if (g->rows() > 0 && g->cols() > 0) {
        g->selectRange(0, 0, g->rows() - 1, g->cols() - 1);
        text = g->clip();
    }
    clipboard().clear();
    clipboard().setText(text);
    dialogs().inform(QStringLiteral("请您打开excel2000,然后点击粘贴."));
}
