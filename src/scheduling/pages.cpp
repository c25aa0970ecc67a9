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
// which they do; 0 when not even that.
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
    return low;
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
    // The period rows and day columns are shown at their stored sizes when
    // the table fits the paper at them, clear of its unprinted edge; a table
    // that would run past it shows them smaller, so that every one is seen
    // on screen and in print. The stored sizes stay as the user set them.
    const int paperBottom = twipsToPixelsY(s.h - unprintedEdge) - twipsToPixelsY(s.btop);
    const int paperRight = twipsToPixelsX(s.w - unprintedEdge) - twipsToPixelsX(s.bleft);
    const int periodHeight = fittedTwips(twips(s.r2h), rows - 1, paperBottom - twipsToPixelsY(twips(s.r1h)),
                                         twipsToPixelsY);
    const int dayWidth = fittedTwips(twips(s.c2w), cols - 2,
                                     paperRight - twipsToPixelsX(twips(s.ww)) - twipsToPixelsX(twips(s.c1w)),
                                     twipsToPixelsX);
    for (int r = 0; r < rows; ++r)
        grid->setRowHeightTwips(r, periodHeight);
    grid->setRowHeightTwips(0, twips(s.r1h));
    for (int c = 0; c < cols; ++c)
        grid->setColWidthTwips(c, dayWidth);
    grid->setColWidthTwips(1, twips(s.c1w));
    grid->setColWidthTwips(0, twips(s.ww));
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
