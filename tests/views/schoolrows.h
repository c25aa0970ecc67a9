#pragma once
#include <QList>
#include <QStringList>

// A small school in the open timetable: classes 1班, 2班 and one with an
// empty name (ids stored out of order), days 星期一 and 星期二 and periods
// 第1节 and 第2节 beside an unnamed slot of each, and lessons stored out of
// slot order: 1班 has 语文 (odd weeks) and 数学 (even weeks) on Monday's
// first period, 2班 英语 on Tuesday's second, and three lessons that no cell
// takes (a class not listed, the unnamed day, the unnamed period).
void writeSmallSchool();
// Replaces every list of the school by the given names (ids 1, 2, …).
void writeLists(const QStringList& classes, const QStringList& days, const QStringList& periods);
// Places a lesson of class in day and period, the slot ids looked up.
void placeLesson(const QString& cls, const QString& day, const QString& period, const QString& subject);

// The small school as each layout shows it.
QList<QStringList> smallSchoolAcross();
QList<QStringList> smallSchoolDown();
