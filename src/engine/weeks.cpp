#include "weeks.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"

#include <QStringList>

#include <algorithm>
#include <bitset>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

constexpr int lastWeek = 30;
static_assert(WeekSet().size() == lastWeek + 1);

QString listOf(const WeekSet& weeks)
{
    QStringList items;
    for (int w = 1; w <= lastWeek; ++w)
        if (weeks.test(w))
            items << formatWeekNumber(w);
    return items.join(u',');
}

// A week number as typed: a decimal with optional sign, fraction and blanks,
// taken to the nearest whole number (a half to the even one). Anything
// larger than an int can hold is simply out of range.
std::optional<double> weekNumber(const QString& text)
{
    const std::optional<double> v = parseStrictNumber(text);
    if (!v)
        return std::nullopt;
    return roundHalfEven(*v);
}

bool inRange(double w)
{
    return w >= 1 && w <= lastWeek;
}

// Rewrites the scratch table dn with the staged weeks, in one transaction.
void stageWeeks(const WeekSet& weeks)
{
    Transaction tx(timetableDb);
    timetableDb.execute(u"delete from dn"_s);
    for (int w = 1; w <= lastWeek; ++w)
        if (weeks.test(w))
            timetableDb.execute(u"insert into dn (tn) values (?)"_s, {formatWeekNumber(w)});
    tx.commit();
}

WeekList refused(const WeekSet& staged, const QString& message)
{
    stageWeeks(staged);
    return {QString(), message};
}

} // namespace

QString formatWeekNumber(int n)
{
    if (n >= 1 && n <= 9)
        return u"0"_s + QString::number(n);
    if (n >= 10 && n <= 99)
        return QString::number(n);
    return QString();
}

WeekList weekListFromPattern(QString& pattern, const QString& specificText)
{
    if (pattern == u"每周"_s || pattern == u"单周"_s || pattern == u"双周"_s) {
        const int first = pattern == u"双周"_s ? 2 : 1;
        const int step = pattern == u"每周"_s ? 1 : 2;
        WeekSet weeks;
        for (int w = first; w <= lastWeek; w += step)
            weeks.set(w);
        return {listOf(weeks), QString()};
    }

    const QString text = trimBlanks(specificText);
    pattern = text;
    if (text.isEmpty())
        return {QString(), u"没有设置特定周次的任课时间"_s};
    if (text.contains(u'，'))
        return {QString(), u"请使用英文状态下的逗号"_s};

    // From here on dn is emptied and holds what was staged, as before.
    WeekSet staged;
    const QStringList items = text.split(u',');
    for (const QString& item : items)
        if (item.isEmpty())
            return refused(staged, u"特定周次的任课时间最后不要加逗号。"_s);

    const QString outOfRange = u"周次数值在30和1之间"_s;
    for (const QString& item : items) {
        if (const std::optional<double> w = weekNumber(item)) {
            if (!inRange(*w))
                return refused(staged, outOfRange);
            staged.set(int(*w));
            continue;
        }
        const qsizetype dash = item.indexOf(u'-');
        if (dash < 0)
            return refused(staged, u"用英文状态下的符号(-),例：4-12,16 "_s);
        const std::optional<double> start = weekNumber(item.left(dash));
        const std::optional<double> end = weekNumber(item.mid(dash + 1));
        if (!start || !end)
            return refused(staged, u"不全是数字"_s);
        if (!inRange(*start) || !inRange(*end))
            return refused(staged, outOfRange);
        if (*end < *start)
            return refused(staged, u"周次数值应由小到大，例5-12"_s);
        for (int w = int(*start); w <= int(*end); ++w)
            staged.set(w);
    }
    stageWeeks(staged);
    return {listOf(staged), QString()};
}

WeekSet weekSetOf(const QString& list)
{
    // Read in place, with no text made per item: the conflict tests read the
    // list of every lesson they meet.
    WeekSet set;
    const QChar* const end = list.constEnd();
    for (const QChar* start = list.constBegin(); start < end;) {
        const QChar* const comma = std::find(start, end, u',');
        QStringView item(start, comma);
        start = comma == end ? end : comma + 1;
        while (!item.isEmpty() && item.front() == u' ')
            item = item.sliced(1);
        while (!item.isEmpty() && item.back() == u' ')
            item.chop(1);
        int w = 0;
        bool ok = item.size() == 1 || item.size() == 2;
        for (qsizetype i = 0; ok && i < item.size(); ++i) {
            ok = item[i] >= u'0' && item[i] <= u'9';
            w = w * 10 + (item[i].unicode() - u'0');
        }
        // Anything but one or two digits is read as a number is.
        if (!ok)
            w = item.toInt(&ok);
        if (ok && w >= 1 && w <= lastWeek)
            set.set(w);
    }
    return set;
}

int weeksOverlap(const QString& a, const QString& b)
{
    return weeksShare(weekSetOf(a), weekSetOf(b)) ? -1 : 0;
}
