#pragma once
#include "platform/grid.h"

#include <QString>
#include <QVector>

// What more than one benchmark program needs of the open timetable: the
// floors they time (the least SQLite work for an action's result), and the
// pages and cells they pick.

// What building a page of a kind ("b" class, "j" teacher, "d" place) for a
// name reads at least, by plain statements: the settings it lays itself out
// by, its days, its periods and the columns of its lessons that its cells
// show, in the order they list them. How many days, periods and lessons it
// read (none of them without a settings row).
struct PageReads {
    int days = 0, periods = 0, lessons = 0;
    bool operator==(const PageReads&) const = default;
};
PageReads readPage(const QString& kind, const QString& name);

// What a drop that places a subject writes at least: the cell's lessons
// read and the new lesson inserted, in one transaction.
void bareSubjectPlace(const QString& cls, const QString& day, const QString& period, const QString& subject);

// The master timetable's floor: one unordered scan of the lessons' class,
// day, period and subject, its rows kept until the next call, as the build
// keeps its scan in the shared record set (each call frees the previous
// call's rows).
void masterTimetableScan();

// The full re-check's floor: every lesson's teacher, slot, place and weeks
// and every place's capacity read once, the columns the re-check reads.
void recheckReads();

// The statistics window's load: the pick lists' five queries.
void statisticsListReads();

// The basic-data window's load: its nine lists' queries.
void basicDataListReads();

// Takes out, one by one in the report's order, every lesson that conflicts
// with the lessons still there, and clears the flags; what is left has no
// conflict at all (a conflict only needs lessons, so taking more out never
// makes one), so that the full re-check walks every lesson. How many were
// taken out.
int removeConflicts();

// The first body cell of a lesson period whose text is (or is not) empty.
GridCell findLessonCell(const FlexGrid* grid, bool empty);

// The school's busiest class, teacher (with the id of its tree node) and
// place, by their placed lessons; and the busiest class whose lessons no
// lock holds, for the drags.
struct Busiest {
    QString cls, teacher, teacherId, place, unlockedClass;
};
Busiest busiestOfSchool();
