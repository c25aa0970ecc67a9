#pragma once
#include <QStringList>

// The seed of every benchmark's school.
inline constexpr unsigned schoolSeed = 20261216;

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

// The large school times factor: its classes, places and fixed lessons
// multiplied, its teachers too up to the 999 a list can number (ids have
// three digits), each teacher with the large school's five not-available
// periods. Places past the twenty are numbered copies with the same
// capacities and subjects, so that each place holds about as many classes
// at every size.
SchoolSize scaledSchool(int factor);

// The school a benchmark's arguments name: "large" (the default) or
// "medium", and "--scale N" for N times the large school (1, 2, 4 or 8).
// Other arguments are left in `rest`; a scale of another value, or one given
// with "medium", makes the choice invalid.
struct SchoolArguments {
    bool medium = false;
    int scale = 1;
    bool valid = true;
    QStringList rest;
    // "large", "medium" or "large x4".
    QString name() const;
    SchoolSize size() const { return medium ? mediumSchool : scaledSchool(scale); }
};
SchoolArguments readSchoolArguments(const QStringList& args);

// Writes a new timetable file at path from the program's own template and
// fills it through the table procedures and the lesson engine: basic lists,
// day and period slots, an assignment for every class and subject it takes,
// placed lessons with a mix of week patterns (the engine's flags mark the
// conflicts that arise), fixed lessons and not-available periods. The same
// seed always gives the same file. timetableDb is left open on it.
void writeSchool(const QString& path, const SchoolSize& size, unsigned seed);

// writeSchool through a cache: where the environment's BENCH_SCHOOLS names a
// folder, a school of the same size and seed written there before is copied
// instead (and a new one is kept there). timetableDb is left open on path.
void writeCachedSchool(const QString& path, const SchoolSize& size, unsigned seed);
