/*
 * Reads the scheduling window's lists and double-click targets straight from timetableDb with
 * fixed queries. Each query orders by id and then rowid, so equal ids keep their stored order.
 */
#include "workbench.h"

#include "common/sharedstate.h"

using namespace Qt::StringLiterals;

TreeEntries readTreeEntries()
{
    TreeEntries entries;
    const QueryResult classes = timetableDb.query(u"select cn from cn order by id, rowid"_s);
    for (int i = 0; i < classes.rowCount(); ++i)
        entries.classes << classes.text(i, 0);
    // Stops early: with no classes, teachers and places stay empty; with no teachers, places stay
    // empty.
    if (entries.classes.isEmpty())
        return entries;
    const QueryResult teachers = timetableDb.query(u"select id, tn from tn order by id, rowid"_s);
    for (int i = 0; i < teachers.rowCount(); ++i)
        entries.teachers.push_back({teachers.text(i, 0), teachers.text(i, 1)});
    if (entries.teachers.isEmpty())
        return entries;
    const QueryResult places = timetableDb.query(u"select rm from rm order by id, rowid"_s);
    for (int i = 0; i < places.rowCount(); ++i)
        entries.places << places.text(i, 0);
    return entries;
}

QStringList namedPlaces()
{
    // A place row not yet named is no place a lesson can be held in.
    const QueryResult r = timetableDb.query(u"select rm from rm where rm <> '' order by id, rowid"_s);
    QStringList places;
    for (int i = 0; i < r.rowCount(); ++i)
        places << r.text(i, 0);
    return places;
}

QString placeSeats(const QString& place)
{
    // limit 1 under this order picks the first of several places sharing a name.
    const QueryResult r = timetableDb.query(u"select bs from rm where rm = ? order by id, rowid limit 1"_s, {place});
    // No such place gives a null QString.
    return r.isEmpty() ? QString() : r.text(0, 0);
}

std::optional<TeacherRef> teacherToOpen(const QString& className, const QString& day, const QString& period)
{
    // "n" sorts before "y": a lesson with a teacher conflict leads the way.
    const QueryResult r = timetableDb.query(
        u"select tn, id from pn where cn = ? and an = ? and bn = ? order by jd, rowid limit 1"_s,
        {className, day, period});
    // Only the first row is read. If that lesson has no teacher, nothing is opened, even when a
    // later lesson of the slot has one.
    if (r.isEmpty() || r.text(0, 0) == u"无教师"_s)
        return std::nullopt;
    return TeacherRef{r.text(0, 0), r.text(0, 1)};
}

std::optional<QString> classToOpen(const QString& teacher, const QString& day, const QString& period)
{
    // The same jd order as teacherToOpen, so a lesson with a conflict leads here too.
    const QueryResult r = timetableDb.query(
        u"select cn from pn where tn = ? and an = ? and bn = ? order by jd, rowid limit 1"_s, {teacher, day, period});
    if (r.isEmpty())
        return std::nullopt;
    return r.text(0, 0);
}
