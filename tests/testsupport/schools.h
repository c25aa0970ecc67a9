#pragma once
// The schools several tests share, written with SchoolBuilder into the open
// timetable (or, for an import's source, another file). Widget-free.
#include "schoolbuilder.h"
#include "timetablefixture.h"

#include <QList>
#include <QString>
#include <QStringList>

// Teachers 张三 (001), 李四 (002), O'Brien (003); classes 初一1班,
// 初一2班, Class'A; subjects 语文, 数学, 英语, P'E; places 实验室 (capacity 1),
// 机房 (capacity 2) and 初一2班 (a place named like a class, capacity 5); the
// template's days and periods.
void writeLessonSchool();

// A small school on an open timetable: three shown days, a morning with a
// public activity, an afternoon, an evening period, two classes (one named
// with an apostrophe) taught together in a place of capacity 1, a teacher
// conflict, odd and even weeks, specific weeks, and lessons in slots the
// pages do not show.
class SchoolFixture : public TimetableFixture {
public:
    SchoolFixture();
};

// A lesson of that school's kind: the weeks only as a pattern, no lock.
PlacedLesson pageLesson(const QString& cls, const QString& day, const QString& period, const QString& subject,
                        const QString& teacher, const QString& teacherFlag, const QString& place,
                        const QString& placeFlag, const QString& pattern, const QString& shown);

// The page settings of one kind: sizes and fonts the tests read back.
void setPageGeometry(const QString& kind, double w, double h, double ww, double c1w, double c2w, double r1h,
                     double r2h);

// A lesson of the class in its own room in the slot of those ids, the day
// and period names those of the slot rows, the teacher's id that of tn, the
// week list that of the pattern.
PlacedLesson lessonAt(const QString& cls, const QString& dayId, const QString& periodId, const QString& subject,
                      const QString& teacher, const QString& pattern = QStringLiteral("每周"));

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

// The school of the scheduling report's tests (the lesson school, classes
// 初一1班 001, 初一2班 002, Class'A 003): flagged lessons stored out of
// order, of which 张三's two lessons on Tuesday's first period really
// conflict, 李四's lesson of 初一2班 on Monday's second period carries a
// stale teacher flag, and 初一2班's 数学 on Wednesday carries a stale teacher
// flag beside a place conflict that still holds; fixed lessons, two of them
// not placed; not-available periods, one of them taken by a lesson. The
// lister gives the week lists of the fixed patterns.
void writeReportSchool(const SchoolBuilder::WeekLister& weekLister);

// What the report lists for that school.
QList<QStringList> reportSchoolConflictList();
QList<QStringList> reportSchoolUnplacedFixedLessons();
QList<QStringList> reportSchoolUnavailableLessons();

// Sets both flags of every lesson to "y": no lesson is flagged.
void clearAllFlags();

// A small school in the open timetable: classes 1班, 2班 and one with an
// empty name (ids stored out of order), days 星期一 and 星期二 and periods
// 第1节 and 第2节 beside an unnamed slot of each, and lessons stored out of
// slot order: 1班 has 语文 (odd weeks) and 数学 (even weeks) on Monday's
// first period, 2班 英语 on Tuesday's second, and three lessons that no cell
// takes (a class not listed, the unnamed day, the unnamed period).
void writeSmallSchool();
// Replaces every list of the school by the given names (ids 1, 2, …) and
// leaves no lesson.
void writeLists(const QStringList& classes, const QStringList& days, const QStringList& periods);
// A lesson of class in day and period with no teacher, flags or weeks, the
// slot ids looked up.
PlacedLesson bareLesson(const QString& cls, const QString& day, const QString& period, const QString& subject);

// The small school as each layout shows it.
QList<QStringList> smallSchoolAcross();
QList<QStringList> smallSchoolDown();

// Fills the open timetable with data that an import replaces or keeps.
void fillOpenTimetable();
// Writes the basic data of the source timetable at path: a teacher with
// group and grade, an unnamed teacher, classes, a subject, a place with its
// capacity, an activity, changed slots and page settings.
void fillSourceTimetable(const QString& path);
