#pragma once
// Writes a school into a timetable: basic lists, assignments, fixed lessons,
// not-available periods and placed lessons, each call one or more rows in
// the order given (rowids follow that order). Widget-free: it needs only the
// database layer and the shared state.
#include "common/sharedstate.h"
#include "platform/database.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One row of pn. An id left unset is looked up by its name (the first row
// of that name by id): a day or period not found gets "", a teacher not
// found "000" (无教师 or none). A name left unset is looked up by its id.
struct PlacedLesson {
    QString cls{};
    QString day{};
    QString period{};
    QString subject{};
    QString teacher{};
    QString place{};                           // rm, the class's own name for its own room
    QString pattern{};                         // wkn: 每周, 单周, 双周 or 特定
    QString weeks{};                           // wk, the week list
    QString teacherFlag = QStringLiteral("y"); // jd
    QString placeFlag = QStringLiteral("y");   // jm
    QString lock{};                            // lk
    QString shown{};                           // rmn, the place name shown
    QString combined{};                        // zk
    std::optional<QString> dayId{};
    std::optional<QString> periodId{};
    std::optional<QString> teacherId{};
    bool dayNameFromId = false;    // day looked up from dayId
    bool periodNameFromId = false; // period looked up from periodId
};

class SchoolBuilder {
public:
    // The week list of a fixed pattern (每周, 单周, 双周).
    using WeekLister = std::function<QString(const QString& pattern)>;

    // Writes into db, the open timetable by default.
    explicit SchoolBuilder(Database& db = timetableDb) : db_(db) {}

    // Lists whose ids are numbered 001, 002, … in the order given.
    SchoolBuilder& teachers(const QStringList& names);
    SchoolBuilder& classes(const QStringList& names);
    SchoolBuilder& subjects(const QStringList& names);

    // Single rows with their ids; columns not named stay "".
    SchoolBuilder& teacher(const QString& id, const QString& name, const QString& group = {},
                           const QString& grade = {});
    SchoolBuilder& schoolClass(const QString& id, const QString& name);
    SchoolBuilder& subject(const QString& id, const QString& name);
    SchoolBuilder& place(const QString& id, const QString& name, int capacity);
    SchoolBuilder& day(const QString& id, const QString& name);
    SchoolBuilder& period(const QString& id, const QString& name);
    // Renames a period of the template; an evening one is also not public,
    // in the evening, of weight 2.
    SchoolBuilder& renamePeriod(const QString& id, const QString& name);
    SchoolBuilder& eveningPeriod(const QString& id, const QString& name);
    SchoolBuilder& renameDay(const QString& id, const QString& name);

    // Empties the tables named.
    SchoolBuilder& clear(const QStringList& tables);

    // An assignment (fn) of a subject of a class to a teacher; ids "" unless given.
    SchoolBuilder& assignment(const QString& cls, const QString& subject, const QString& teacher,
                              const QString& teacherId = {}, const QString& subjectId = {},
                              const QString& classId = {});
    // A fixed lesson (gkn) and a not-available period (tn1).
    SchoolBuilder& fixedLesson(const QString& id, const QString& cls, const QString& day, const QString& period,
                               const QString& subject, const QString& teacher = {});
    SchoolBuilder& unavailable(const QString& id, const QString& teacher, const QString& day,
                               const QString& period, const QString& activity = {});

    // Placed lessons (pn).
    SchoolBuilder& lesson(const PlacedLesson& lesson);
    SchoolBuilder& lessons(const QList<PlacedLesson>& lessons);

    // Placed lessons written as "class|day|period|subject|teacher|placeKey|
    // weeks" with optional "|lock|pattern|shown" after; both flags "y"; the
    // place shown is the place key unless the key is the class's own name;
    // the teacher's id is "" when no teacher has that name (000 for 无教师).
    // Weeks 每周, 单周 or 双周 stand for the lister's list and that pattern;
    // another list's pattern is 特定.
    SchoolBuilder& weekLists(WeekLister lister);
    SchoolBuilder& lessonsFromText(const QStringList& rows);

    // Any rows of a table, the values in the order of columns.
    SchoolBuilder& rows(const QString& table, const QStringList& columns, const QList<QStringList>& values);

private:
    QString idOf(const QString& table, const QString& nameColumn, const QString& name);
    QString nameOf(const QString& table, const QString& nameColumn, const QString& id);
    SchoolBuilder& numbered(const QString& table, const QString& nameColumn, const QStringList& names);

    Database& db_;
    WeekLister weekLister_;
};
