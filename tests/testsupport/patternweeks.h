#pragma once
// The week lists of the fixed patterns as the timetable rules make them, for
// tests that link the scheduling library; and a school builder that writes
// lessons of those patterns with their lists.
#include "schoolbuilder.h"

#include "engine/weeks.h"

#include <QString>

inline QString patternWeekList(const QString& pattern)
{
    QString p = pattern;
    return weekListFromPattern(p, {}).weeks;
}

inline QString everyWeekList() { return patternWeekList(QStringLiteral("每周")); }
inline QString oddWeekList() { return patternWeekList(QStringLiteral("单周")); }
inline QString evenWeekList() { return patternWeekList(QStringLiteral("双周")); }

// A lesson of a fixed pattern (每周, 单周 or 双周) with that pattern's week
// list, both flags as given (the place flag "y"), the place shown that of
// the place key unless the key is the class's own name.
inline PlacedLesson patternLesson(const QString& cls, const QString& day, const QString& period,
                                  const QString& subject, const QString& teacher, const QString& place,
                                  const QString& pattern = QStringLiteral("每周"), const QString& lock = {},
                                  const QString& teacherFlag = QStringLiteral("y"))
{
    return {.cls = cls, .day = day, .period = period, .subject = subject, .teacher = teacher, .place = place,
            .pattern = pattern, .weeks = patternWeekList(pattern), .teacherFlag = teacherFlag, .lock = lock,
            .shown = place == cls ? QString() : place};
}

// A builder on the open timetable whose text lessons take those lists.
inline SchoolBuilder lessonBuilder()
{
    SchoolBuilder builder;
    builder.weekLists(patternWeekList);
    return builder;
}
