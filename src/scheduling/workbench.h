#pragma once
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>
#include <utility>

// What the scheduling window reads: the lists of its tree and place box,
// and the lessons a double click leads to. Plain functions on timetableDb;
// the window shows what they return. Its pages' cells, marks and drops are
// the engine's (pageskeleton, pagecells, swapmarks, pagedrops).

// The entries of the window's tree, each list in table order (id, then
// stored order): class names, teachers as (id, name), place names. Teachers
// are read only when there are classes, and places only when there are
// teachers.
struct TreeEntries {
    QStringList classes;
    QVector<std::pair<QString, QString>> teachers;
    QStringList places;
};
TreeEntries readTreeEntries();

// The places a lesson can be held in: every named place, in table order.
QStringList namedPlaces();
// The capacity bs of the first place of that name; "" when there is none.
QString placeSeats(const QString& place);

// The teacher a double click on a class cell opens: the teacher of the
// slot's first lesson, one with a teacher conflict leading; nothing when the
// slot has no lesson or that lesson has no teacher ("无教师").
struct TeacherRef {
    QString name, id;
    bool operator==(const TeacherRef&) const = default;
};
std::optional<TeacherRef> teacherToOpen(const QString& className, const QString& day, const QString& period);
// The class a double click on a teacher cell opens: the class of the
// teacher's first lesson of the slot, as above; nothing when there is none.
std::optional<QString> classToOpen(const QString& teacher, const QString& day, const QString& period);
