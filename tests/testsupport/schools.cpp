/*
 * Writes the shared test schools into the open timetable, or into another file for an import's
 * source, through SchoolBuilder chains and a few direct SQL updates. Each writer builds on the
 * lists already there, so their order counts: writeStatsSchool needs writeTeachersAndSubjects
 * first, writeReportSchool needs writeLessonSchool, and writeSmallSchool first empties the lists
 * with writeLists. Lesson factories (pageLesson, lessonAt, bareLesson) fill different PlacedLesson
 * fields for each school's kind. The report and small-school functions return the rows the tests
 * expect to read back from those schools.
 */
#include "schools.h"

using namespace Qt::StringLiterals;
using F = TimetableFixture;

void writeLessonSchool()
{
    SchoolBuilder()
        .teachers({u"张三"_s, u"李四"_s, u"O'Brien"_s})
        .classes({u"初一1班"_s, u"初一2班"_s, u"Class'A"_s})
        .subjects({u"语文"_s, u"数学"_s, u"英语"_s, u"P'E"_s})
        .place(u"001"_s, u"实验室"_s, 1)
        .place(u"002"_s, u"机房"_s, 2)
        .place(u"003"_s, u"初一2班"_s, 5);
}

namespace {
// SQL-ready list text: each name in single quotes, joined by commas, written as one value into the
// pages' colname.
const QString shownDays = u"'星期一','星期二','星期三'"_s;
// The doubled quote in 第7''节 is the SQL escape for one apostrophe, so the shown name matches the
// period renamed to 第7'节 in SchoolFixture.
const QString shownPeriods = u"'第一节','第二节','课间操','第五节','第7''节','晚自习'"_s;

// The week list of 每周 (weeks 1 to 30), 单周 (odd) or 双周 (even); "" for
// any other pattern.
QString weekListOf(const QString& pattern)
{
    // Any other pattern, such as "1-6,12,13", gives an empty list.
    if (pattern != u"每周"_s && pattern != u"单周"_s && pattern != u"双周"_s)
        return {};
    // 双周 starts at week 2 and steps by 2, giving 02,04,…,30 (15 weeks); 单周 gives 01,03,…,29; 每周
    // steps by 1, giving 01 to 30.
    const int first = pattern == u"双周"_s ? 2 : 1;
    const int step = pattern == u"每周"_s ? 1 : 2;
    QStringList weeks;
    for (int w = first; w <= 30; w += step)
        weeks << u"%1"_s.arg(w, 2, 10, QLatin1Char('0'));
    return weeks.join(u',');
}

} // namespace

PlacedLesson pageLesson(const QString& cls, const QString& day, const QString& period, const QString& subject,
                        const QString& teacher, const QString& teacherFlag, const QString& place,
                        const QString& placeFlag, const QString& pattern, const QString& shown)
{
    // Only these fields are set; every other PlacedLesson field keeps its default, so no week
    // list, lock or slot ids are given.
    return {.cls = cls, .day = day, .period = period, .subject = subject, .teacher = teacher, .place = place,
            .pattern = pattern, .teacherFlag = teacherFlag, .placeFlag = placeFlag, .shown = shown};
}

void setPageGeometry(const QString& kind, double w, double h, double ww, double c1w, double c2w, double r1h,
                     double r2h)
{
    // The values bind in the order of the placeholders, with kind last for jb; every pp row of
    // that kind is updated.
    F::exec(u"update pp set w = ?, h = ?, ww = ?, c1w = ?, c2w = ?, r1h = ?, r2h = ? where jb = ?"_s,
            {w, h, ww, c1w, c2w, r1h, r2h, kind});
}

// Listed registers the timetable in pk.mdb and makes it the open timetable before any row is
// written.
SchoolFixture::SchoolFixture() : TimetableFixture(Listed)
{
    const QString c1 = u"一班"_s;
    // The apostrophe in this class name tests quoting wherever the name reaches SQL or page text.
    const QString c2 = u"1'班"_s;
    SchoolBuilder school;
    // The evening period 009 and the renamed period 008 give the shown period list its 晚自习 and
    // 第7'节 entries.
    school.eveningPeriod(u"009"_s, u"晚自习"_s).renamePeriod(u"008"_s, u"第7'节"_s);
    // The same day and period lists go to the three kinds b, j and d.
    exec(u"update pp set colname = ?, rowname = ? where jb in ('b', 'j', 'd')"_s, {shownDays, shownPeriods});
    school.classes({c1, c2})
        .teachers({u"张三"_s, u"李四"_s, u"王五"_s})
        .subjects({u"语文"_s, u"数学"_s, u"音乐"_s, u""_s, u"美术"_s})
        .place(u"001"_s, u"琴房"_s, 1)
        .place(u"002"_s, u"操场"_s, 2);
    school.lessons({
        // 张三 teaches both classes at once in their own rooms: the later one conflicts.
        pageLesson(c1, u"星期一"_s, u"第一节"_s, u"语文"_s, u"张三"_s, u"y"_s, c1, u"y"_s, u"每周"_s, u""_s),
        pageLesson(c2, u"星期一"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"n"_s, c2, u"y"_s, u"每周"_s, u""_s),
        // Both classes together in 琴房, which holds one class: the second exceeds it.
        pageLesson(c1, u"星期二"_s, u"第二节"_s, u"音乐"_s, u"李四"_s, u"y"_s, u"琴房"_s, u"y"_s, u"每周"_s, u"琴房"_s),
        pageLesson(c2, u"星期二"_s, u"第二节"_s, u"音乐"_s, u"李四"_s, u"y"_s, u"琴房"_s, u"n"_s, u"每周"_s, u"琴房"_s),
        // Odd weeks in a place, even weeks in the own room.
        pageLesson(c1, u"星期三"_s, u"第五节"_s, u"美术"_s, u"王五"_s, u"y"_s, u"操场"_s, u"y"_s, u"单周"_s, u"操场"_s),
        pageLesson(c1, u"星期三"_s, u"第五节"_s, u"体育"_s, u"王五"_s, u"y"_s, c1, u"y"_s, u"双周"_s, u""_s),
        pageLesson(c2, u"星期二"_s, u"第五节"_s, u"语文"_s, u"张三"_s, u"y"_s, u"琴房"_s, u"y"_s, u"1-6,12,13"_s,
                   u"琴房"_s),
        pageLesson(c2, u"星期三"_s, u"晚自习"_s, u"自习"_s, u"无教师"_s, u"y"_s, c2, u"y"_s, u"每周"_s, u""_s),
        // Slots no page shows.
        pageLesson(c1, u"星期四"_s, u"第一节"_s, u"数学"_s, u"张三"_s, u"y"_s, c1, u"y"_s, u"每周"_s, u""_s),
        pageLesson(c1, u"星期一"_s, u"第三节"_s, u"数学"_s, u"张三"_s, u"n"_s, c1, u"y"_s, u"每周"_s, u""_s),
    });
}

PlacedLesson lessonAt(const QString& cls, const QString& dayId, const QString& periodId, const QString& subject,
                      const QString& teacher, const QString& pattern)
{
    // The class's own room stands as the place, and the names come from the slot ids; the default
    // 每周 yields weeks 01 to 30.
    return {.cls = cls, .subject = subject, .teacher = teacher, .place = cls, .pattern = pattern,
            .weeks = weekListOf(pattern), .dayId = dayId, .periodId = periodId, .dayNameFromId = true,
            .periodNameFromId = true};
}

void writeTeachersAndSubjects()
{
    SchoolBuilder()
        .teachers({u"张三"_s, u"李四"_s, u"王五"_s, u"赵六"_s})
        .subjects({u"语文"_s, u"数学"_s, u"英语"_s, u"体育"_s, u"自习"_s});
}

void writeStatsSchool()
{
    // Writes the teachers and subjects first, so the assignments and lessons below can name them.
    writeTeachersAndSubjects();
    SchoolBuilder school;
    school.classes({u"一班"_s, u"二班"_s, u"三班"_s})
        .assignment(u"一班"_s, u"语文"_s, u"张三"_s)
        .assignment(u"一班"_s, u"数学"_s, u"李四"_s)
        .assignment(u"一班"_s, u"班会"_s, u"张三"_s)
        .assignment(u"二班"_s, u"语文"_s, u"张三"_s)
        .assignment(u"二班"_s, u"英语"_s, u"王五"_s)
        .assignment(u"三班"_s, u"体育"_s, u"赵六"_s);
    const QString zhang = u"张三"_s, li = u"李四"_s, wang = u"王五"_s, zhao = u"赵六"_s, none = u"无教师"_s;
    school.lessons({
        lessonAt(u"一班"_s, u"001"_s, u"001"_s, u"语文"_s, zhang),
        lessonAt(u"一班"_s, u"001"_s, u"002"_s, u"语文"_s, zhang),
        lessonAt(u"二班"_s, u"001"_s, u"004"_s, u"语文"_s, zhang),
        lessonAt(u"一班"_s, u"005"_s, u"005"_s, u"语文"_s, zhang),
        lessonAt(u"二班"_s, u"005"_s, u"006"_s, u"语文"_s, zhang),
        lessonAt(u"一班"_s, u"002"_s, u"001"_s, u"数学"_s, li),
        lessonAt(u"二班"_s, u"002"_s, u"001"_s, u"数学"_s, li),
        lessonAt(u"三班"_s, u"002"_s, u"001"_s, u"数学"_s, li),
        lessonAt(u"一班"_s, u"002"_s, u"002"_s, u"数学"_s, li),
        lessonAt(u"二班"_s, u"002"_s, u"005"_s, u"英语"_s, wang),
        lessonAt(u"二班"_s, u"002"_s, u"006"_s, u"英语"_s, wang, u"单周"_s),
        lessonAt(u"二班"_s, u"002"_s, u"006"_s, u"英语"_s, wang, u"双周"_s),
        lessonAt(u"二班"_s, u"002"_s, u"007"_s, u"英语"_s, wang),
        lessonAt(u"二班"_s, u"003"_s, u"006"_s, u"英语"_s, wang),
        lessonAt(u"二班"_s, u"003"_s, u"007"_s, u"英语"_s, wang),
        lessonAt(u"二班"_s, u"003"_s, u"008"_s, u"英语"_s, wang),
        lessonAt(u"三班"_s, u"001"_s, u"001"_s, u"体育"_s, zhao),
        lessonAt(u"三班"_s, u"001"_s, u"005"_s, u"体育"_s, zhao),
        lessonAt(u"三班"_s, u"003"_s, u"006"_s, u"体育"_s, zhao, u"单周"_s),
        lessonAt(u"三班"_s, u"005"_s, u"003"_s, u"体育"_s, zhao),
        lessonAt(u"三班"_s, u"004"_s, u"001"_s, u"自习"_s, none),
        lessonAt(u"三班"_s, u"004"_s, u"002"_s, u"自习"_s, none),
        lessonAt(u"三班"_s, u"004"_s, u"004"_s, u"自习"_s, none),
    });
}

namespace {
void flag(const QString& cls, const QString& day, const QString& period, const QString& jd, const QString& jm)
{
    // Matches lessons by class, day name and period name, so every row in that slot is updated,
    // whatever its week pattern.
    F::exec(u"update pn set jd = ?, jm = ? where cn = ? and an = ? and bn = ?"_s, {jd, jm, cls, day, period});
}
} // namespace

void writeReportSchool(const SchoolBuilder::WeekLister& weekLister)
{
    // Writes teachers, classes, subjects and places first, so the lesson lines below can name
    // them.
    writeLessonSchool();
    SchoolBuilder()
        .weekLists(weekLister)
        .lessonsFromText({
            u"Class'A|星期二|第一节|数学|张三|机房|每周"_s,
            u"初一2班|星期三|第一节|数学|O'Brien|实验室|每周"_s,
            u"初一1班|星期三|第一节|P'E|O'Brien|实验室|每周"_s,
            u"初一2班|星期一|第二节|英语|李四|实验室|每周"_s,
            u"初一1班|星期二|第一节|语文|张三|初一1班|每周"_s,
            u"初一1班|星期一|第一节|语文|张三|初一1班|单周"_s,
        });
    // Flags are set only after lessonsFromText has stored the rows they match; the jd and jm
    // values are what the conflict list expects.
    flag(u"Class'A"_s, u"星期二"_s, u"第一节"_s, u"n"_s, u"y"_s);
    flag(u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"n"_s, u"y"_s);
    flag(u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"n"_s, u"y"_s);
    flag(u"初一2班"_s, u"星期三"_s, u"第一节"_s, u"n"_s, u"n"_s);

    // Fixed lessons and unavailable periods come after the lessons, so the report can compare them
    // with what is already placed.
    SchoolBuilder()
        .fixedLesson(u"003"_s, u"Class'A"_s, u"星期一"_s, u"第一节"_s, u"英语"_s)
        .fixedLesson(u"001"_s, u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"语文"_s, u"张三"_s)
        .fixedLesson(u"001"_s, u"初一1班"_s, u"星期四"_s, u"第二节"_s, u"数学"_s)
        .fixedLesson(u"002"_s, u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"英语"_s)
        .unavailable(u"001"_s, u"张三"_s, u"星期五"_s, u"第一节"_s, u"学习"_s)
        .unavailable(u"002"_s, u"李四"_s, u"星期一"_s, u"第二节"_s, u"开会"_s);
}

QList<QStringList> reportSchoolConflictList()
{
    // Each row is class, day, period, then the two flags: "n" shows as 是 and "y" as 否; e.g. 初一1班
    // 星期二 第一节 was flagged jd n, jm y, giving 是, 否.
    return {
        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"显示异常"_s, u"显示异常"_s},
        {u"初一1班"_s, u"星期二"_s, u"第一节"_s, u"是"_s, u"否"_s},
        {u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"是"_s, u"否"_s},
        {u"初一2班"_s, u"星期三"_s, u"第一节"_s, u"是"_s, u"是"_s},
        {u"Class'A"_s, u"星期二"_s, u"第一节"_s, u"是"_s, u"否"_s},
    };
}

QList<QStringList> reportSchoolUnplacedFixedLessons()
{
    // Neither slot has a lesson: no line of writeReportSchool places 初一1班 on 星期四 第二节 or Class'A on
    // 星期一 第一节, while the other two fixed lessons match stored lessons.
    return {
        {u"初一1班"_s, u"星期四"_s, u"第二节"_s, u"数学"_s},
        {u"Class'A"_s, u"星期一"_s, u"第一节"_s, u"英语"_s},
    };
}

QList<QStringList> reportSchoolUnavailableLessons()
{
    // Only 李四's 开会 slot holds a lesson, 初一2班 英语; 张三's 星期五 第一节 is free.
    return {{u"初一2班"_s, u"星期一"_s, u"第二节"_s, u"英语"_s, u"李四"_s, u"开会"_s}};
}

void clearAllFlags()
{
    // No where clause: every lesson row of pn is reset.
    F::exec(u"update pn set jd = 'y', jm = 'y'"_s);
}

void writeLists(const QStringList& classes, const QStringList& days, const QStringList& periods)
{
    SchoolBuilder school;
    // Clears classes, days, periods and lessons together, so no lesson is left pointing at a
    // removed slot.
    school.clear({u"cn"_s, u"an"_s, u"bn"_s, u"pn"_s});
    for (int i = 0; i < classes.size(); ++i)
        school.schoolClass(QString::number(i + 1), classes[i]);
    for (int i = 0; i < days.size(); ++i)
        school.day(QString::number(i + 1), days[i]);
    for (int i = 0; i < periods.size(); ++i)
        school.period(QString::number(i + 1), periods[i]);
}

PlacedLesson bareLesson(const QString& cls, const QString& day, const QString& period, const QString& subject)
{
    // A null teacherId and empty flags; the builder is left to fill the slot ids from the day and
    // period names.
    return {.cls = cls, .day = day, .period = period, .subject = subject, .teacherFlag = {}, .placeFlag = {},
            .teacherId = QString()};
}

void writeSmallSchool()
{
    // Starts from empty lists so only the rows below exist.
    writeLists({}, {}, {});
    // Stored out of id order: the lists must come sorted by id.
    SchoolBuilder()
        .schoolClass(u"3"_s, u""_s)
        .schoolClass(u"2"_s, u"2班"_s)
        .schoolClass(u"1"_s, u"1班"_s)
        .day(u"2"_s, u"星期二"_s)
        .day(u"3"_s, u""_s)
        .day(u"1"_s, u"星期一"_s)
        .period(u"2"_s, u"第2节"_s)
        .period(u"1"_s, u"第1节"_s)
        .period(u"3"_s, u""_s)
        .lessons({
            bareLesson(u"2班"_s, u"星期二"_s, u"第2节"_s, u"英语"_s),
            bareLesson(u"3班"_s, u"星期一"_s, u"第1节"_s, u"美术"_s),
        });
    // A lesson whose day id names the unnamed day, one whose period id the unnamed period.
    PlacedLesson unnamedDay = bareLesson(u"1班"_s, u""_s, u"第1节"_s, u"音乐"_s);
    // The day name stays empty, so only id 3 ties this lesson to the unnamed day.
    unnamedDay.dayId = u"3"_s;
    unnamedDay.periodId = u"1"_s;
    PlacedLesson unnamedPeriod = bareLesson(u"1班"_s, u"星期一"_s, u""_s, u"体育"_s);
    unnamedPeriod.dayId = u"1"_s;
    unnamedPeriod.periodId = u"3"_s;
    // 语文 is stored before 数学 in the same cell, which gives the cell "语文|数学" in both layouts.
    SchoolBuilder().lessons({
        unnamedDay,
        unnamedPeriod,
        bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"语文"_s),
        bareLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"数学"_s),
    });
}

QList<QStringList> smallSchoolAcross()
{
    // Header columns are 星期, 节次 and each class in id order, the unnamed class 3 as ""; rows run
    // over the two named days times the two named periods, so the unnamed slots and 3班 appear
    // nowhere.
    return {
        {u"星期"_s, u"节次"_s, u"1班"_s, u"2班"_s, u""_s},
        {u"星期一"_s, u"第1节"_s, u"语文|数学"_s, u""_s, u""_s},
        {u"星期一"_s, u"第2节"_s, u""_s, u""_s, u""_s},
        {u"星期二"_s, u"第1节"_s, u""_s, u""_s, u""_s},
        {u"星期二"_s, u"第2节"_s, u""_s, u"英语"_s, u""_s},
    };
}

QList<QStringList> smallSchoolDown()
{
    // Two header rows, day over period, give four slot columns; then one row per class, with two
    // lessons of a cell joined by "|".
    return {
        {u"星期"_s, u"星期一"_s, u"星期一"_s, u"星期二"_s, u"星期二"_s},
        {u"班级"_s, u"第1节"_s, u"第2节"_s, u"第1节"_s, u"第2节"_s},
        {u"1班"_s, u"语文|数学"_s, u""_s, u""_s, u""_s},
        {u"2班"_s, u""_s, u""_s, u""_s, u"英语"_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
    };
}

void fillOpenTimetable()
{
    // One row in each table an import may touch, all with the 旧 names, so a test can tell kept
    // data from replaced data.
    SchoolBuilder()
        .teacher(u"001"_s, u"旧教师"_s)
        .schoolClass(u"001"_s, u"旧班"_s)
        .subject(u"001"_s, u"旧科目"_s)
        .assignment(u"旧班"_s, u"旧科目"_s, u"旧教师"_s, u"001"_s, u"001"_s, u"001"_s)
        .fixedLesson(u"001"_s, u"旧班"_s, u"星期一"_s, u"第一节"_s, u"旧科目"_s, u"旧教师"_s)
        .unavailable(u"001"_s, u"旧教师"_s, u"星期一"_s, u"第二节"_s)
        .rows(u"pn"_s, {u"cn"_s, u"ad"_s, u"an"_s, u"bd"_s, u"bn"_s, u"kn"_s, u"tn"_s},
              {{u"旧班"_s, u"001"_s, u"星期一"_s, u"001"_s, u"第一节"_s, u"旧科目"_s, u"旧教师"_s}})
        .rows(u"area"_s, {u"bq"_s, u"anbn"_s}, {{u"b"_s, u"旧班"_s}, {u"q"_s, u"星期一*第一节"_s}})
        .rows(u"dn"_s, {u"tn"_s}, {{u"01"_s}})
        .rows(u"cp"_s, {u"cn"_s, u"kn"_s}, {{u"旧班"_s, u"旧科目"_s}});
    // Sets the title on every pp row, with no kind selected.
    F::exec(u"update pp set t1name = '旧标题'"_s);
}

void fillSourceTimetable(const QString& path)
{
    // A separate connection, so the source file is written without touching the open timetable.
    Database db;
    db.open(path);
    SchoolBuilder(db)
        .teacher(u"001"_s, u"张三"_s, u"语文组"_s, u"初一"_s)
        .teacher(u"002"_s, u""_s)
        .classes({u"一班"_s, u"二班"_s})
        .subjects({u"语文"_s})
        .rows(u"jn"_s, {u"id"_s, u"jn"_s}, {{u"001"_s, u"语文组"_s}})
        .rows(u"gn"_s, {u"id"_s, u"gn"_s}, {{u"001"_s, u"初一"_s}})
        .place(u"001"_s, u"操场"_s, 3)
        .rows(u"jt"_s, {u"id"_s, u"jt"_s}, {{u"001"_s, u"教研活动"_s}})
        .renameDay(u"006"_s, u"星期六"_s)
        .eveningPeriod(u"009"_s, u"晚自习"_s);
    // The tripled quotes make the stored colname '语文', quotes included; only the f kind gets it,
    // while the title goes to that row alone.
    db.execute(u"update pp set t1name = '新标题', colname = '''语文''' where jb = 'f'"_s);
    // A second builder on the same connection, after the direct update, adds a lesson and its
    // assignment.
    SchoolBuilder(db)
        .rows(u"pn"_s, {u"cn"_s, u"kn"_s}, {{u"一班"_s, u"语文"_s}})
        .assignment(u"一班"_s, u"语文"_s, u"张三"_s);
}
