#pragma once
// The week lists of the fixed patterns as the timetable rules make them, for
// tests that link the scheduling library; and a school builder that writes
// lessons of those patterns with their lists.
#include "schoolbuilder.h"

#include "scheduling/weeks.h"

#include <QString>

inline QString patternWeekList(const QString& pattern)
{
    QString p = pattern;
    return weekListFromPattern(p, {}).weeks;
}

inline QString everyWeekList() { return patternWeekList(QStringLiteral("每周")); }
inline QString oddWeekList() { return patternWeekList(QStringLiteral("单周")); }
inline QString evenWeekList() { return patternWeekList(QStringLiteral("双周")); }

// A builder on the open timetable whose text lessons take those lists.
inline SchoolBuilder lessonBuilder()
{
    SchoolBuilder builder;
    builder.weekLists(patternWeekList);
    return builder;
}
