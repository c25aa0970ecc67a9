#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "platform/database.h"

// The statistics and checks of the placed lessons (pn) of the open timetable
// (timetableDb), as the texts of the rows they show. Each reads with a few
// queries, grouped or a plain scan counted in memory, every value bound;
// none writes anything.

// A count table: the heading row and one row of texts per data row.
struct CountTable {
    QStringList heading;
    QList<QStringList> rows;
    // Rows of teachers who do not teach the class of the current-class scope.
    QList<bool> hidden;
    // False when there was nothing to make columns of (no named lesson
    // period, no named day, no subject): the grid keeps what it showed.
    bool built = false;
};

enum class CountScope { School, CurrentClass };

// Teachers by lesson period ("科目", "编号", "老师", the named lesson periods
// in id order) and by day ("科目", "编号", "老师", the named days): the number
// of lessons of every teacher but "无教师" in each column, empty for none, a
// lesson being one slot (day and period) in which the teacher teaches: its
// pn rows count once, whatever classes, places and week lists they hold; one
// row per teacher with a lesson, in teacher id order. With the current-class
// scope column 0 names the subject the teacher has in the class (the first
// of its assignments) and the rows of the other teachers are hidden; the
// counts stay those of the whole school. Both tables come from one read of
// pn, made by the first of them to need the lessons.
class TeacherCountTables {
public:
    CountTable periods(const QString& className, CountScope scope);
    CountTable days(const QString& className, CountScope scope);

private:
    const QueryResult* lessons();
    std::optional<QueryResult> lessons_;
};
// Lessons by day and period ("星期", "节次", every subject in id order), all
// lessons counted, one row per day and period id holding a lesson, in id order.
CountTable slotSubjectCounts();

// The name of the day (an) or period (bn) slot of an id; "" for none.
QString dayNameOf(const QString& dayId);
QString periodNameOf(const QString& periodId);

// The data row order that sorts the rows on one column, largest first:
// numbers by value before other texts, texts in descending text order, empty
// cells last; equal keys keep their order.
QList<int> descendingOrder(const QStringList& keys);

// Teachers (id, name) with lessons in three neighbouring periods of one day,
// for each day number from 1 to lastDayId's, first in the periods up to the
// last morning one, then from the first afternoon one on (the first after
// the morning where none is marked afternoon); a period range of fewer than
// three periods is left out. Public-activity periods are skipped when
// withPublic is false and are periods of the run when it is true. A teacher
// is listed once for every day and run of three in which every period holds
// at least one of the teacher's lessons.
QList<QStringList> threeInARow(const QString& lastDayId, bool withPublic);

// The slots (day name, period name) of the lessons of teacher1, in day and
// period order, in which teacher2 has a lesson too; a lesson of several
// classes together is listed once, lessons of one slot with different week
// lists once each.
QList<QStringList> sharedSlots(const QString& teacher1, const QString& teacher2);

// Teachers (id, name), in id order, who have on one of the days 001 to 007 a
// lesson in period2 and one in period1.
QList<QStringList> teachersInBothPeriods(const QString& period1Id, const QString& period2Id);

// Classes and subjects (class, subject, name of the busiest day) whose
// lessons on the named days up to lastDayId differ by two or more from one
// day to another, a named day without such a lesson counting as 0.
QList<QStringList> unevenSpread(const QString& lastDayId);

// Classes and subjects (class, subject) with two or more lessons of the
// subject in the period over the week.
QList<QStringList> sameSubjectInPeriod(const QString& periodId);

// The lessons (class, day name, period name, subject) of the classes in the
// periods and subjects given, ordered by class, day id, period id, subject.
QList<QStringList> lessonsOf(const QStringList& classes, const QStringList& periodIds, const QStringList& subjects);
