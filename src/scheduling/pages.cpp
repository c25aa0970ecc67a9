#include "pages.h"

#include "platform/grid.h"
#include "platform/look.h"
#include "platform/numbers.h"
#include "platform/units.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
const QString blank = u" "_s;

int twips(double value)
{
    return int(roundHalfEven(std::max(value, 0.0)));
}

// The half inch at the paper's far edges that a printer may leave unprinted.
constexpr double unprintedEdge = 720;

// The size in whole twips at which count equal rows (or columns) are shown
// in room pixels: the stored size when they fit there as the screen draws
// them (each a whole number of pixels), else the largest size below it at
// which they do; 0 when no size of a pixel or more does.
int fittedTwips(int stored, int count, int room, int (*toPixels)(double))
{
    const auto fits = [&](int size) { return qint64(count) * toPixels(size) <= room; };
    if (count <= 0 || fits(stored))
        return stored;
    if (!fits(0))
        return 0;
    int low = 0, high = stored; // fits(low), !fits(high)
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return toPixels(low) > 0 ? low : 0;
}
} // namespace

QString halfDayLabel(const QString& halfDay)
{
    return halfDay.left(1) + u"\r\n\r\n"_s + halfDay.mid(1, 1);
}

QFont pageFont(const QString& name, double points, bool bold, bool underline)
{
    QFont font = namedFont(name, points > 0 ? points : QFont().pointSizeF(), bold, underline);
    if (name.isEmpty())
        font.setFamily(QFont().family());
    return font;
}

void layOutPageGrid(FlexGrid* grid, const PageSkeleton& skeleton, const PageSettings& s)
{
    const int cols = int(skeleton.days.size()) + 2;
    const int rows = int(skeleton.rows.size()) + 1;

    grid->setFixedRows(0);
    grid->setFixedCols(0);
    grid->clear();
    grid->setRows(1);
    grid->setCols(2);
    grid->clear();
    grid->setRows(rows);
    grid->setCols(cols);
    grid->setMergeCells(FlexGrid::MergeRestrictRows);
    for (int r = 0; r < rows; ++r)
        grid->setMergeRow(r, false);
    for (int c = 0; c < cols; ++c)
        grid->setMergeCol(c, false);
    grid->setMergeCol(0, true);
    grid->setMergeRow(0, true);

    grid->setText(0, 0, blank);
    grid->setText(0, 1, blank);
    for (int d = 0; d < skeleton.days.size(); ++d)
        grid->setText(0, d + 2, skeleton.days[d]);

    for (int i = 0; i < skeleton.rows.size(); ++i) {
        const PageRow& row = skeleton.rows[i];
        const int r = i + 1;
        switch (row.kind) {
        case PageRow::Separator:
            grid->setMergeRow(r, true);
            for (int c = 0; c < cols; ++c)
                grid->setText(r, c, blank);
            break;
        case PageRow::Lesson:
            grid->setText(r, 0, halfDayLabel(row.halfDay));
            grid->setText(r, 1, row.period);
            break;
        case PageRow::PublicActivity:
            grid->setText(r, 0, halfDayLabel(row.halfDay));
            grid->setMergeRow(r, true);
            for (int c = 1; c < cols; ++c)
                grid->setText(r, c, row.period);
            break;
        }
    }

    if (s.bk != u"n"_s && !s.bk.isEmpty() && QFileInfo(s.bk).isFile()) {
        const QPixmap icon(s.bk);
        if (!icon.isNull())
            grid->setCellPicture(0, 0, icon, FlexGrid::AlignCenterCenter);
    }

    grid->setGeometry(twipsRect(s.bleft, s.btop, twips(s.w), twips(s.h)));
    for (int c = 0; c < cols; ++c)
        grid->setColAlignment(c, FlexGrid::AlignCenterCenter);
    grid->setFont(pageFont(s.bfont2, s.bsize2, s.bbold2));
    const QFont header = pageFont(s.bfont1, s.bsize1, s.bbold1);
    for (int c = 0; c < cols; ++c)
        grid->setCellFont(0, c, header);
    for (int r = 0; r < rows; ++r) {
        grid->setCellFont(r, 0, header);
        grid->setCellFont(r, 1, header);
    }
    // The table is laid out from the grid's top left into the room the
    // paper leaves before its unprinted edge: the header row, then the
    // period rows, at their stored sizes (rows no lower than the grid's
    // least height) when they fit there, else at the largest size at which
    // they do, lower than the least height if need be; across, the half-day
    // column, the period column, then the day columns. What the rows (or
    // columns) before them leave no room for is 0 high (wide): a grid whose
    // top lies at or past the edge shows no table at all. So the table
    // never passes the paper's printable edge, on screen or in print; the
    // stored sizes stay as the user set them.
    const int least = grid->rowHeightMinTwips();
    const int roomDown = twipsToPixelsY(s.h - unprintedEdge) - twipsToPixelsY(s.btop);
    const int headerHeight = fittedTwips(std::max(twips(s.r1h), least), 1, roomDown, twipsToPixelsY);
    const int periodHeight = fittedTwips(std::max(twips(s.r2h), least), rows - 1,
                                         roomDown - twipsToPixelsY(headerHeight), twipsToPixelsY);
    const int roomAcross = twipsToPixelsX(s.w - unprintedEdge) - twipsToPixelsX(s.bleft);
    const int halfDayWidth = fittedTwips(twips(s.ww), 1, roomAcross, twipsToPixelsX);
    const int periodWidth = fittedTwips(twips(s.c1w), 1, roomAcross - twipsToPixelsX(halfDayWidth), twipsToPixelsX);
    const int dayWidth = fittedTwips(twips(s.c2w), cols - 2,
                                     roomAcross - twipsToPixelsX(halfDayWidth) - twipsToPixelsX(periodWidth),
                                     twipsToPixelsX);
    grid->setFittedRowHeightTwips(0, headerHeight);
    for (int r = 1; r < rows; ++r)
        grid->setFittedRowHeightTwips(r, periodHeight);
    grid->setColWidthTwips(0, halfDayWidth);
    grid->setColWidthTwips(1, periodWidth);
    for (int c = 2; c < cols; ++c)
        grid->setColWidthTwips(c, dayWidth);
}

int measureLabelWidth(const QString& caption, const QFont& font)
{
    const QFontMetrics metrics(font);
    return int(roundHalfEven(pixelsToTwipsX(metrics.horizontalAdvance(caption)) + 100));
}

void placePageLabel(QLabel* label, double left, double top, const QFont& font, const QString& caption)
{
    label->setFont(font);
    label->setText(caption);
    const int width = twipsToPixelsX(measureLabelWidth(caption, font));
    label->setGeometry(twipsToPixelsX(left), twipsToPixelsY(top), width, captionHeight(caption, font));
}

AxisFit fitAxis(double pageSize, double innerSize, int offset)
{
    AxisFit fit;
    if (pageSize <= innerSize) {
        fit.position = int(roundHalfEven((innerSize - pageSize) / 2));
        return fit;
    }
    fit.scrolls = true;
    fit.maximum = int(roundHalfEven(pageSize - innerSize));
    fit.smallChange = std::max(1, int(roundHalfEven(fit.maximum / 50.0)));
    fit.largeChange = std::max(1, int(roundHalfEven(fit.maximum / 5.0)));
    fit.offset = std::clamp(offset, 0, fit.maximum);
    fit.position = -fit.offset;
    return fit;
}
