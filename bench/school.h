#pragma once
#include <QString>

// The size of a generated school.
struct SchoolSize {
    int classes;      // in six grades
    int teachers;     // in twelve teaching-research groups
    int places;       // with class capacities
    int fixedLessons; // gkn rows
    int unavailable;  // tn1 rows
};

inline constexpr SchoolSize largeSchool{100, 300, 20, 500, 1500};
inline constexpr SchoolSize mediumSchool{30, 90, 12, 150, 450};

// Writes a new timetable file at path from the program's own template and
// fills it through the table procedures and the lesson engine: basic lists,
// day and period slots, an assignment for every class and subject it takes,
// placed lessons with a mix of week patterns (the engine's flags mark the
// conflicts that arise), fixed lessons and not-available periods. The same
// seed always gives the same file. timetableDb is left open on it.
void writeSchool(const QString& path, const SchoolSize& size, unsigned seed);
