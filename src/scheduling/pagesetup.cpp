/*
 * Reads and writes the pp setup row of one page kind through the shared helpers readPageRowShown,
 * storePageColumns and addToPageColumns. readTimetablePageShown copies the paper size, the
 * orientation, the header and suffix captions and the day and period lists out of that row. The
 * store functions each write their named columns with the values given. stepTimetableSize finds
 * the stepper's column and signed amount in sizeSteps. checkHeaderTexts validates both texts
 * before any of them is stored.
 */
#include "pagesetup.h"

#include "common/sharedstate.h"
#include "common/validation.h"
#include "platform/database.h"
#include "platform/textcompare.h"

using namespace Qt::StringLiterals;

namespace {
// One stepper: the index the window sends, the pp column it changes and the twips added to it,
// negative to shrink.
struct SizeStep {
    int index;
    const char16_t* column;
    int amount;
};

// Each index from 0 to 9 appears once. For example, index 5 adds -15 to r1h.
constexpr SizeStep sizeSteps[] = {
    {1, u"c2w", 15}, {0, u"c2w", -15}, {3, u"c1w", 15}, {2, u"c1w", -15}, {4, u"r1h", 15},
    {5, u"r1h", -15}, {6, u"r2h", 15}, {7, u"r2h", -15}, {8, u"ww", 15},  {9, u"ww", -15},
};
} // namespace

std::optional<TimetablePageShown> readTimetablePageShown(const QString& kind)
{
    const std::optional<PageRowShown> page = readPageRowShown(kind);
    if (!page)
        return std::nullopt;
    const PageSettings& row = page->row;
    return TimetablePageShown{page->widthMm, page->heightMm, page->orientation, row.t1.caption,
                              row.t3.caption, row.colname, row.rowname};
}

bool storeShownSlots(const QString& kind, const QString& days, const QString& periods)
{
    return storePageColumns(kind, {u"colname"_s, u"rowname"_s}, {days, periods});
}

std::optional<HeaderTexts> checkHeaderTexts(const QString& header, const QString& suffix)
{
    HeaderTexts texts;
    // What was checked is what is kept: the first line, without the blanks
    // at its ends (a blank before a line break stays in the checked text).
    validateTextEntry(header, u"页眉内容"_s, 25, 0);
    // failureFlag and validatedText are shared state set by validateTextEntry, so each is read
    // straight after its own call, before the suffix check overwrites them.
    if (failureFlag)
        return std::nullopt;
    texts.header = trimBlanks(validatedText);
    validateTextEntry(suffix, u"后缀内容"_s, 10, 0);
    if (failureFlag)
        return std::nullopt;
    texts.suffix = trimBlanks(validatedText);
    return texts;
}

bool storeHeaderTexts(const QString& kind, const HeaderTexts& texts)
{
    return storePageColumns(kind, {u"t1name"_s, u"t3name"_s}, {texts.header, texts.suffix});
}

bool stepTimetableSize(const QString& kind, int index)
{
    // The search is linear and returns on the first match.
    for (const SizeStep& s : sizeSteps)
        if (s.index == index)
            return addToPageColumns(kind, {QString::fromUtf16(s.column)}, s.amount);
    return true;
}

bool storePageIcon(const QString& kind, const QString& path)
{
    return storePageColumns(kind, {u"bk"_s}, {path});
}
