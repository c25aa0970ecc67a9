#include "pages.h"

#include "common/picklists.h"
#include "common/sharedstate.h"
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
const QStringList halfDays{u"上午"_s, u"下午"_s, u"晚上"_s};

int twips(double value)
{
    return int(roundHalfEven(std::max(value, 0.0)));
}

PageSettings::Label labelAt(const QueryResult& r, const QString& n)
{
    PageSettings::Label label;
    label.left = r.value(0, u"t%1left"_s.arg(n)).toDouble();
    label.top = r.value(0, u"t%1top"_s.arg(n)).toDouble();
    label.font = r.text(0, u"t%1font"_s.arg(n));
    label.size = r.value(0, u"t%1size"_s.arg(n)).toDouble();
    label.bold = r.value(0, u"t%1bold"_s.arg(n)).toInt() != 0;
    return label;
}
} // namespace

std::optional<PageSettings> readPageSettings(const QString& kind)
{
    sharedRecordset1 = timetableDb.query(u"select * from pp where jb = ? order by rowid limit 1"_s, {kind});
    const QueryResult& r = sharedRecordset1;
    if (r.isEmpty())
        return std::nullopt;
    PageSettings s;
    s.kind = kind;
    s.w = r.value(0, u"w"_s).toDouble();
    s.h = r.value(0, u"h"_s).toDouble();
    s.colname = r.text(0, u"colname"_s);
    s.rowname = r.text(0, u"rowname"_s);
    s.bk = r.text(0, u"bk"_s);
    s.bleft = r.value(0, u"bleft"_s).toDouble();
    s.btop = r.value(0, u"btop"_s).toDouble();
    s.bfont1 = r.text(0, u"bfont1"_s);
    s.bsize1 = r.value(0, u"bsize1"_s).toDouble();
    s.bbold1 = r.value(0, u"bbold1"_s).toInt() != 0;
    s.bfont2 = r.text(0, u"bfont2"_s);
    s.bsize2 = r.value(0, u"bsize2"_s).toDouble();
    s.bbold2 = r.value(0, u"bbold2"_s).toInt() != 0;
    s.r1h = r.value(0, u"r1h"_s).toDouble();
    s.r2h = r.value(0, u"r2h"_s).toDouble();
    s.ww = r.value(0, u"ww"_s).toDouble();
    s.c1w = r.value(0, u"c1w"_s).toDouble();
    s.c2w = r.value(0, u"c2w"_s).toDouble();
    s.t1 = labelAt(r, u"1"_s);
    s.t1.caption = r.text(0, u"t1name"_s);
    s.t2 = labelAt(r, u"2"_s);
    s.t3 = labelAt(r, u"3"_s);
    s.t3.caption = r.text(0, u"t3name"_s);
    return s;
}

PageSkeleton readPageSkeleton(const QString& colname, const QString& rowname)
{
    PageSkeleton page;
    // An unused slot has no name; a list naming "" must not show it.
    const BoundNameList days = boundNameList(colname);
    sharedRecordset1 = timetableDb.query(
        u"select an from an where an <> '' and an in "_s + days.placeholders + u" order by id, rowid"_s, days.values);
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i)
        page.days << sharedRecordset1.text(i, 0);

    const BoundNameList periods = boundNameList(rowname);
    for (const QString& halfDay : halfDays) {
        QVariantList params{halfDay};
        params += periods.values;
        sharedRecordset1 = timetableDb.query(u"select bn, g from bn where ap = ? and bn <> '' and bn in "_s
                                                 + periods.placeholders + u" order by id, rowid"_s,
                                             params);
        const QueryResult block = sharedRecordset1;
        if (block.isEmpty())
            continue;
        if (halfDay != halfDays.first())
            page.rows << PageRow{PageRow::Separator, QString(), QString()};
        for (int i = 0; i < block.rowCount(); ++i) {
            // Only "否" makes a lesson period; anything else is a public activity.
            const PageRow::Kind kind = block.text(i, 1) == u"否"_s ? PageRow::Lesson : PageRow::PublicActivity;
            page.rows << PageRow{kind, halfDay, block.text(i, 0)};
        }
    }
    return page;
}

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
    for (int r = 0; r < rows; ++r)
        grid->setRowHeightTwips(r, twips(s.r2h));
    grid->setRowHeightTwips(0, twips(s.r1h));
    for (int c = 0; c < cols; ++c)
        grid->setColWidthTwips(c, twips(s.c2w));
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
