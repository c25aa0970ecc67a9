/*
 * Reads the settings row of one page kind from pp into a PageSettings value, one field per column,
 * and derives the print orientation from it. readPageSettings runs its query into sharedRecordset1
 * and reads only row 0. labelAt fills the three label blocks from columns whose names differ only
 * in the label number. printOrientation falls back to portrait when the kind has no row.
 */
#include "pagesettings.h"

#include "common/sharedstate.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {
// Reads the columns t<n>left, t<n>top, t<n>font, t<n>size and t<n>bold of row 0; for n "2" that is
// t2left and so on. The caption stays empty for the caller to set.
PageSettings::Label labelAt(const QueryResult& r, const QString& n)
{
    PageSettings::Label label;
    label.left = r.value(0, u"t%1left"_s.arg(n)).toDouble();
    label.top = r.value(0, u"t%1top"_s.arg(n)).toDouble();
    label.font = r.text(0, u"t%1font"_s.arg(n));
    label.size = r.value(0, u"t%1size"_s.arg(n)).toDouble();
    // Any nonzero stored number counts as bold; an empty or non-numeric value converts to 0 and
    // gives false.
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
    // Only a stored 1 gives portrait; 2, 0, an empty value or 7 all give landscape.
    s.orientation = r.value(0, u"fang"_s).toInt() == portraitOrientation ? portraitOrientation : landscapeOrientation;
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
    // t2 takes no caption from the row.
    s.t2 = labelAt(r, u"2"_s);
    s.t3 = labelAt(r, u"3"_s);
    s.t3.caption = r.text(0, u"t3name"_s);
    return s;
}

int printOrientation(const QString& kind)
{
    const std::optional<PageSettings> settings = readPageSettings(kind);
    return settings ? settings->orientation : portraitOrientation;
}
