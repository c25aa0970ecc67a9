#include "pageskeleton.h"
#include "lessons.h"

#include "common/namelists.h"
#include "common/sharedstate.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;

namespace {
const QStringList halfDays{u"上午"_s, u"下午"_s, u"晚上"_s};
} // namespace

PageSkeleton readPageSkeleton(const QString& colname, const QString& rowname)
{
    PageSkeleton page;
    // An unused slot has no name; a list naming "" must not show it.
    const BoundNameList days = boundNameList(colname);
    sharedRecordset1 = timetableDb.query(
        u"select an from an where an <> '' and an in "_s + days.placeholders + u" order by id, rowid"_s, days.values);
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i)
        page.days << sharedRecordset1.text(i, 0);

    // The periods of the three half days in one read, each half day's in
    // the list's order, the half days in theirs.
    const BoundNameList periods = boundNameList(rowname);
    sharedRecordset1 = timetableDb.query(u"select ap, bn, g from bn where ap in ('上午', '下午', '晚上') and bn <> '' "
                                         u"and bn in "_s + periods.placeholders + u" order by id, rowid"_s,
                                         periods.values);
    const QueryResult rows = sharedRecordset1;
    for (const QString& halfDay : halfDays) {
        bool blockStarted = false;
        for (int i = 0; i < rows.rowCount(); ++i) {
            if (!equalsNoCase(rows.text(i, 0), halfDay))
                continue;
            // A separator row before the afternoon's and the evening's.
            if (!blockStarted && halfDay != halfDays.first())
                page.rows << PageRow{PageRow::Separator, QString(), QString()};
            blockStarted = true;
            // Only "否" makes a lesson period; anything else is a public activity.
            const PageRow::Kind kind = rows.text(i, 2) == u"否"_s ? PageRow::Lesson : PageRow::PublicActivity;
            page.rows << PageRow{kind, halfDay, rows.text(i, 1)};
        }
    }
    return page;
}

std::optional<PageSlot> pageSlotAt(const PageSkeleton& page, int row, int col)
{
    if (row < 1 || row > page.rows.size() || col < 2 || col > page.days.size() + 1)
        return std::nullopt;
    const PageRow& r = page.rows[row - 1];
    return PageSlot{row, col, page.days[col - 2], r.period, r.kind == PageRow::Separator};
}

std::optional<PageCell> pageCellOf(const PageSkeleton& page, const QString& day, const QString& period)
{
    const qsizetype day0 = page.days.indexOf(day);
    if (day0 < 0)
        return std::nullopt;
    for (qsizetype i = 0; i < page.rows.size(); ++i)
        if (page.rows[i].kind != PageRow::Separator && page.rows[i].period == period)
            return PageCell{int(i) + 1, int(day0) + 2};
    return std::nullopt;
}

bool pageShowsSlot(const PageSkeleton& page, const QString& day, const QString& period)
{
    return pageCellOf(page, day, period).has_value();
}

QString slotRefusal(const PageSlot& slot)
{
    // A separator row goes by the name its cells show, a blank.
    return publicPeriodRefusal(slot.separator ? u" "_s : slot.period);
}
