#pragma once
// Two timetables of one program folder: the open one, holding basic data,
// assignments, lessons and the copy area, and another listed one whose basic
// data and page settings can be imported.
#include "timetablefixture.h"

#include "platform/database.h"
#include "shell/filecheck.h"

#include <QMap>
#include <QStringList>

// Every row of every table of the open timetable, by table.
inline QMap<QString, QStringList> openTimetableContents()
{
    QMap<QString, QStringList> contents;
    for (const QString& table : timetableTables()) // fixed names
        contents[table] = TimetableFixture::rows(QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"));
    return contents;
}

// Fills the open timetable with data that an import replaces or keeps.
inline void fillOpenTimetable()
{
    using F = TimetableFixture;
    F::exec(QStringLiteral("insert into tn (id, tn, jn, gn) values ('001', '旧教师', '', '')"));
    F::exec(QStringLiteral("insert into cn (id, cn) values ('001', '旧班')"));
    F::exec(QStringLiteral("insert into kn (id, kn, spare) values ('001', '旧科目', '')"));
    F::exec(QStringLiteral("insert into fn (cn, kn, tn, id, kd, cd, zk) values ('旧班', '旧科目', '旧教师', '001', '001', '001', '')"));
    F::exec(QStringLiteral("insert into gkn (id, cn, an, bn, kn, tn) values ('001', '旧班', '星期一', '第一节', '旧科目', '旧教师')"));
    F::exec(QStringLiteral("insert into tn1 (id, tn, an, bn, jt) values ('001', '旧教师', '星期一', '第二节', '')"));
    F::exec(QStringLiteral("insert into pn (cn, ad, an, bd, bn, kn, tn) values ('旧班', '001', '星期一', '001', '第一节', '旧科目', '旧教师')"));
    F::exec(QStringLiteral("insert into area (bq, anbn) values ('b', '旧班'), ('q', '星期一*第一节')"));
    F::exec(QStringLiteral("insert into dn (tn) values ('01')"));
    F::exec(QStringLiteral("insert into cp (cn, kn) values ('旧班', '旧科目')"));
    F::exec(QStringLiteral("update pp set t1name = '旧标题'"));
}

// Writes the basic data of the source timetable at path: a teacher with
// group and grade, an unnamed teacher, classes, a subject, a place with its
// capacity, an activity, changed slots and page settings.
inline void fillSourceTimetable(const QString& path)
{
    Database db;
    db.open(path);
    db.execute(QStringLiteral("insert into tn (id, tn, jn, gn) values ('001', '张三', '语文组', '初一'), ('002', '', '', '')"));
    db.execute(QStringLiteral("insert into cn (id, cn) values ('001', '一班'), ('002', '二班')"));
    db.execute(QStringLiteral("insert into kn (id, kn, spare) values ('001', '语文', '')"));
    db.execute(QStringLiteral("insert into jn (id, jn) values ('001', '语文组')"));
    db.execute(QStringLiteral("insert into gn (id, gn) values ('001', '初一')"));
    db.execute(QStringLiteral("insert into rm (id, rm, bs) values ('001', '操场', '3')"));
    db.execute(QStringLiteral("insert into jt (id, jt) values ('001', '教研活动')"));
    db.execute(QStringLiteral("update an set an = '星期六' where id = '006'"));
    db.execute(QStringLiteral("update bn set bn = '晚自习', g = '否', ap = '晚上', n1 = '2' where id = '009'"));
    db.execute(QStringLiteral("update pp set t1name = '新标题', colname = '''语文''' where jb = 'f'"));
    db.execute(QStringLiteral("insert into pn (cn, kn) values ('一班', '语文')"));
    db.execute(QStringLiteral("insert into fn (cn, kn, tn) values ('一班', '语文', '张三')"));
}

// The rows of a table of another timetable file.
inline QStringList fileRows(const QString& path, const QString& table)
{
    Database db;
    db.open(path);
    const QueryResult r = db.query(QStringLiteral("select * from ") + table + QStringLiteral(" order by rowid"));
    QStringList out;
    for (int i = 0; i < r.rowCount(); ++i) {
        QStringList cells;
        for (int c = 0; c < r.columnCount(); ++c)
            cells << r.text(i, c);
        out << cells.join(u'|');
    }
    return out;
}
