#pragma once
#include <QString>
#include <QStringList>

// The statements of the lesson engine that search pn and the basic lists,
// kept in one place so that a test can ask SQLite how each is answered:
// every one of them must be served by an index of the template.
namespace lessonSql {
using namespace Qt::StringLiterals;

inline const QString teacherLessonsAt = u"select rowid, wk, rm from pn where tn = ? and an = ? and bn = ? order by rowid"_s;
inline const QString placeLessonsAt = u"select rowid, wk, tn from pn where rm = ? and an = ? and bn = ? order by rowid"_s;
inline const QString placeCapacity = u"select bs from rm where rm = ? order by rowid limit 1"_s;
inline const QString cellLessons = u"select kn, wkn, wk from pn where cn = ? and an = ? and bn = ? order by rowid"_s;
inline const QString assignmentZk = u"select zk from fn where cn = ? and kn = ? order by rowid limit 1"_s;
inline const QString periodNature = u"select g from bn where bn = ? and bn <> '' order by id, rowid limit 1"_s;
inline const QString deleteCell = u"delete from pn where cn = ? and an = ? and bn = ?"_s;
inline const QString deleteClass = u"delete from pn where cn = ?"_s;
inline const QString lockClass = u"update pn set lk = ? where cn = ?"_s;
inline const QString lockTeacher = u"update pn set lk = ? where tn = ?"_s;
inline const QString classSlotRowids = u"select rowid from pn where cn = ? and an = ? and bn = ? order by rowid"_s;
inline const QString teacherSlotClasses = u"select cn from pn where tn = ? and an = ? and bn = ? order by rowid"_s;
inline const QString classLocked =
    u"select tn, id from pn where cn = ? and an = ? and bn = ? and lk = 'y' order by rowid limit 1"_s;
inline const QString teacherLocked =
    u"select rowid from pn where tn = ? and an = ? and bn = ? and lk = 'y' order by rowid limit 1"_s;
inline const QString moveRow = u"update pn set ad = ?, an = ?, bd = ?, bn = ? where rowid = ?"_s;
inline const QString rowForFlags = u"select tn, rm, wk from pn where rowid = ?"_s;
inline const QString writeFlags = u"update pn set jm = ?, jd = ? where rowid = ?"_s;
inline const QString classLessonsForMarks = u"select an, bn, tn, wk, rm from pn where cn = ? order by rowid"_s;

// Each statement with the number of values it takes.
inline QList<std::pair<QString, int>> all()
{
    return {{teacherLessonsAt, 3}, {placeLessonsAt, 3}, {placeCapacity, 1}, {cellLessons, 3},
            {assignmentZk, 2},     {periodNature, 1},   {deleteCell, 3},    {deleteClass, 1},  {lockClass, 2},
            {lockTeacher, 2},      {classSlotRowids, 3}, {teacherSlotClasses, 3}, {classLocked, 3},
            {teacherLocked, 3},    {moveRow, 5},        {rowForFlags, 1},   {writeFlags, 3},
            {classLessonsForMarks, 1}};
}
} // namespace lessonSql
