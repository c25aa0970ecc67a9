#pragma once
#include <QList>
#include <QString>
#include <QStringList>

// A lesson of pn: class, day id, period id, subject, teacher ("无教师" or a
// teacher of tn, whose id it takes) and week pattern; the day and period
// names are those of the slot rows.
struct Lesson {
    QString cls;
    QString day;
    QString period;
    QString subject;
    QString teacher;
    QString weeks = QStringLiteral("每周");
};
void placeLessons(const QList<Lesson>& lessons);

// The teachers 001 张三, 002 李四, 003 王五, 004 赵六 and the subjects
// 语文, 数学, 英语, 体育, 自习, over the template's slots (星期一 to 星期五;
// 第一节, 第二节, the public 课间操, 第三节 to 第七节).
void writeTeachersAndSubjects();

// A small school over those lists: classes 一班, 二班, 三班 and their
// assignments (一班 语文 and 班会 by 张三, 数学 by 李四), and these lessons:
// - 张三: 星期一 第一节 and 第二节 (一班), 第三节 (二班), three in a row over
//   the break; 星期五 第四节 (一班) and 第五节 (二班);
// - 李四: 星期二 第一节 one lesson of 一班, 二班 and 三班 together, and
//   第二节 (一班);
// - 王五 (二班 英语): 星期二 第四节, 第五节 in odd and in even weeks and 第六节;
//   星期三 第五节, 第六节 and 第七节;
// - 赵六 (三班 体育): 星期一 第一节 and 第四节, 星期三 第五节 (odd weeks),
//   星期五 课间操;
// - 无教师: 三班 自习 on 星期四 第一节, 第二节 and 第三节.
void writeStatsSchool();
