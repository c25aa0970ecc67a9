#pragma once
#include "timetablefixture.h"

#include <QString>
#include <QStringList>

// Lessons written straight into pn, for the engine to find. Written as
// "class|day|period|subject|teacher|placeKey|weeks" with optional
// "|lock|pattern|shown" after; the flags are "y"; the place name shown is
// the place key unless the key is the class's own name. Weeks "每周", "单周" or
// "双周" stand for their list and pattern; another list's pattern is "特定".
void addLesson(const QString& row);
void addLessons(const QStringList& rows);

// pn as "rowid|cn|ad|an|bd|bn|kn|tn|id|jd|rm|jm|lk|wkn|wk|rmn|zk", in rowid order.
QStringList lessonRows();

// A school: teachers 张三 (001), 李四 (002), O'Brien (003); classes 初一1班,
// 初一2班, Class'A; subjects 语文, 数学, 英语, P'E; places 实验室 (capacity 1), 机房 (capacity 2) and 初一2班
// (a place named like a class, capacity 5); the template's days and periods.
void fillSchool();

// The week lists of the three fixed patterns.
QString everyWeekList();
QString oddWeekList();
QString evenWeekList();
