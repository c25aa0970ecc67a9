#include "lookups.h"
#include "sharedstate.h"

#include "platform/textcompare.h"

#include <QStringList>

namespace {

// Opens the table into sharedRecordset3 and returns the first row whose
// columns equal the values, -1 when none does.
int findFirst(const QString& select, const QStringList& columns, const QStringList& values)
{
    sharedRecordset3 = timetableDb.query(select);
    QList<int> indexes;
    for (const QString& c : columns) {
        const int i = sharedRecordset3.columnIndex(c);
        if (i < 0)
            throw DbError(3265, QStringLiteral("查询结果中没有字段 %1").arg(c));
        indexes << i;
    }
    for (int r = 0; r < sharedRecordset3.rowCount(); ++r) {
        bool all = true;
        for (int k = 0; k < indexes.size() && all; ++k)
            all = equalsNoCase(sharedRecordset3.text(r, indexes.at(k)), values.at(k));
        if (all)
            return r;
    }
    return -1;
}

QString idOfFirst(const QString& table, const QString& nameColumn, const QString& name)
{
    const int r = findFirst(QStringLiteral("select * from %1 order by id, rowid").arg(table), {nameColumn}, {name});
    return r < 0 ? QString() : sharedRecordset3.text(r, QStringLiteral("id"));
}

} // namespace

QString teacherIdByName(const QString& teacherName)
{
    if (teacherName == QStringLiteral("无教师"))
        return QStringLiteral("000");
    return idOfFirst(QStringLiteral("tn"), QStringLiteral("tn"), teacherName);
}

QString periodIdByName(const QString& periodName)
{
    return idOfFirst(QStringLiteral("bn"), QStringLiteral("bn"), periodName);
}

QString dayIdByName(const QString& dayName)
{
    return idOfFirst(QStringLiteral("an"), QStringLiteral("an"), dayName);
}

QString findAssignedTeacher(const QString& className, const QString& subjectName)
{
    const int r = findFirst(QStringLiteral("select * from fn order by rowid"), {QStringLiteral("cn"), QStringLiteral("kn")},
                            {className, subjectName});
    return r < 0 ? QString() : sharedRecordset3.text(r, QStringLiteral("tn"));
}

int assignmentExists(const QString& className, const QString& subjectName)
{
    return findFirst(QStringLiteral("select * from fn order by rowid"), {QStringLiteral("cn"), QStringLiteral("kn")},
                     {className, subjectName}) < 0
               ? 0
               : -1;
}

int fixedLessonExists(const QString& className, const QString& dayName, const QString& periodName,
                      const QString& subjectName)
{
    return findFirst(QStringLiteral("select * from gkn order by rowid"),
                     {QStringLiteral("cn"), QStringLiteral("an"), QStringLiteral("bn"), QStringLiteral("kn")},
                     {className, dayName, periodName, subjectName}) < 0
               ? 0
               : -1;
}

QString subjectIdByName(const QString& subjectName)
{
    return idOfFirst(QStringLiteral("kn"), QStringLiteral("kn"), subjectName);
}

QString classIdByName(const QString& className)
{
    return idOfFirst(QStringLiteral("cn"), QStringLiteral("cn"), className);
}
