#include "lookups.h"
#include "sharedstate.h"

#include "platform/textcompare.h"

#include <QStringList>

int findFirstRow(const QString& select, const QStringList& columns, const QStringList& values)
{
    if (columns.size() != values.size())
        throw DbError(3265, QStringLiteral("字段与值的个数不符"));
    sharedRecordset3 = timetableDb.query(select);
    const QueryResult rows = sharedRecordset3;
    QList<int> indexes;
    for (const QString& c : columns) {
        const int i = rows.columnIndex(c);
        if (i < 0)
            throw DbError(3265, QStringLiteral("查询结果中没有字段 %1").arg(c));
        indexes << i;
    }
    for (int r = 0; r < rows.rowCount(); ++r) {
        bool all = true;
        for (int k = 0; k < indexes.size() && all; ++k)
            all = equalsNoCase(rows.text(r, indexes.at(k)), values.at(k));
        if (all)
            return r;
    }
    return -1;
}

namespace {

QString idOfFirst(const QString& table, const QString& nameColumn, const QString& name)
{
    const int r = findFirstRow(QStringLiteral("select * from %1 order by id, rowid").arg(table), {nameColumn}, {name});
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
    const int r = findFirstRow(QStringLiteral("select * from fn order by rowid"), {QStringLiteral("cn"), QStringLiteral("kn")},
                            {className, subjectName});
    return r < 0 ? QString() : sharedRecordset3.text(r, QStringLiteral("tn"));
}

int assignmentExists(const QString& className, const QString& subjectName)
{
    return findFirstRow(QStringLiteral("select * from fn order by rowid"), {QStringLiteral("cn"), QStringLiteral("kn")},
                     {className, subjectName}) < 0
               ? 0
               : -1;
}

int fixedLessonExists(const QString& className, const QString& dayName, const QString& periodName,
                      const QString& subjectName)
{
    return findFirstRow(QStringLiteral("select * from gkn order by rowid"),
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
