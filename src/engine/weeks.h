#pragma once
#include <QString>

#include <bitset>

// Week patterns and week lists. A lesson is held in some of the weeks 1 to
// 30; its list is the two-digit week numbers in ascending order joined by
// "," ("01,03,05"), and that list is what every test compares.

// "0" and the digit for 1..9, the number itself for 10..99, "" otherwise.
QString formatWeekNumber(int n);

struct WeekList {
    QString weeks;   // the list; "" when the text was refused
    QString refusal; // the message to show when it was refused, else ""
};

// The list of "每周", "单周" or "双周"; any other pattern is a specific-weeks
// pattern: pattern becomes the trimmed specificText (the text the lesson
// stores and the messages quote) and the list is the weeks that text names,
// such as "1-6,12,13". A refused text leaves its refusal message and no list.
// The weeks staged before a refusal are left in the scratch table dn, the
// weeks of an accepted text likewise, written in one transaction.
WeekList weekListFromPattern(QString& pattern, const QString& specificText);

// The weeks named by a stored list (bit w for week w); items that are no
// week are ignored.
using WeekSet = std::bitset<31>;
WeekSet weekSetOf(const QString& list);

// True when the two sets share a week: the one overlap rule of the conflict
// tests, whether their lists come from look-ups or from a read of all lessons.
inline bool weeksShare(const WeekSet& a, const WeekSet& b)
{
    return (a & b).any();
}

// -1 when the two lists share a week number, else 0. An empty first list
// shares nothing.
int weeksOverlap(const QString& a, const QString& b);
