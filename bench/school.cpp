#include "school.h"

#include "common/namelists.h"

#include "dbmaker.h"

#include "common/lookups.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "engine/lessons.h"
#include "engine/weeks.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QVector>

#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// A generator whose numbers are the same on every platform (the standard
// distributions are not).
class Dice {
public:
    explicit Dice(unsigned seed) : engine_(seed) {}
    int below(int n) { return n <= 1 ? 0 : int(engine_() % unsigned(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T> void shuffle(QVector<T>& v)
    {
        for (qsizetype i = v.size() - 1; i > 0; --i)
            std::swap(v[i], v[below(int(i) + 1)]);
    }

private:
    std::mt19937 engine_;
};

const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};

// Twelve period slots: ten lesson periods and two public activities.
struct PeriodSlot {
    QString name, publicActivity, halfDay, number;
};
const QVector<PeriodSlot> periodSlots{
    {u"第一节"_s, u"否"_s, u"上午"_s, u"0"_s}, {u"第二节"_s, u"否"_s, u"上午"_s, u"0"_s},
    {u"课间操"_s, u"是"_s, u"上午"_s, u"0"_s}, {u"第三节"_s, u"否"_s, u"上午"_s, u"0"_s},
    {u"第四节"_s, u"否"_s, u"上午"_s, u"0"_s}, {u"第五节"_s, u"否"_s, u"下午"_s, u"1"_s},
    {u"眼保健操"_s, u"是"_s, u"下午"_s, u"1"_s}, {u"第六节"_s, u"否"_s, u"下午"_s, u"1"_s},
    {u"第七节"_s, u"否"_s, u"下午"_s, u"1"_s}, {u"第八节"_s, u"否"_s, u"下午"_s, u"1"_s},
    {u"第九节"_s, u"否"_s, u"晚上"_s, u"2"_s}, {u"第十节"_s, u"否"_s, u"晚上"_s, u"2"_s},
};

const QStringList grades{u"初一"_s, u"初二"_s, u"初三"_s, u"高一"_s, u"高二"_s, u"高三"_s};

// Twelve groups, each with the subjects its teachers teach.
const QVector<QPair<QString, QStringList>> groups{
    {u"语文组"_s, {u"语文"_s, u"书法"_s, u"阅读"_s, u"写作"_s}},
    {u"数学组"_s, {u"数学"_s, u"数学拓展"_s}},
    {u"英语组"_s, {u"英语"_s, u"英语听说"_s}},
    {u"物理组"_s, {u"物理"_s, u"通用技术"_s, u"科学"_s}},
    {u"化学组"_s, {u"化学"_s, u"实验"_s}},
    {u"生物组"_s, {u"生物"_s, u"健康教育"_s}},
    {u"政治组"_s, {u"政治"_s, u"班会"_s, u"心理"_s, u"安全教育"_s}},
    {u"历史组"_s, {u"历史"_s, u"校本课程"_s}},
    {u"地理组"_s, {u"地理"_s, u"综合实践"_s}},
    {u"体育组"_s, {u"体育"_s, u"劳动"_s}},
    {u"艺术组"_s, {u"音乐"_s, u"美术"_s}},
    {u"信息组"_s, {u"信息技术"_s, u"研究性学习"_s, u"自习"_s}},
};

// Twenty places: name, capacity, the subjects held there.
struct Place {
    QString name, capacity;
    QStringList subjects;
};
const QVector<Place> allPlaces{
    {u"操场"_s, u"6"_s, {u"体育"_s}},          {u"体育馆"_s, u"4"_s, {u"体育"_s}},
    {u"机房一"_s, u"1"_s, {u"信息技术"_s}},     {u"机房二"_s, u"1"_s, {u"信息技术"_s}},
    {u"机房三"_s, u"2"_s, {u"信息技术"_s}},     {u"物理实验室"_s, u"1"_s, {u"物理"_s}},
    {u"化学实验室"_s, u"1"_s, {u"化学"_s}},     {u"生物实验室"_s, u"1"_s, {u"生物"_s}},
    {u"音乐室"_s, u"2"_s, {u"音乐"_s}},         {u"美术室"_s, u"2"_s, {u"美术"_s}},
    {u"阶梯教室"_s, u"3"_s, {u"心理"_s}},       {u"图书馆"_s, u"2"_s, {u"阅读"_s}},
    {u"报告厅"_s, u"4"_s, {u"安全教育"_s}},     {u"劳动基地"_s, u"3"_s, {u"劳动"_s}},
    {u"通用技术室"_s, u"1"_s, {u"通用技术"_s}}, {u"书法室"_s, u"1"_s, {u"书法"_s}},
    {u"语音室"_s, u"1"_s, {u"英语听说"_s}},     {u"科学实验室"_s, u"1"_s, {u"科学"_s}},
    {u"实验楼101"_s, u"2"_s, {u"实验"_s}},      {u"O'Hara厅"_s, u"2"_s, {u"综合实践"_s}},
};

// One cell's worth of a class's week: the lessons that share it, each a
// subject and a pattern ("每周", "单周", "双周" or specific weeks).
using CellPlan = QVector<QPair<QString, QString>>;

// The week of a class of a grade (0..5): about forty lessons of twelve
// subjects.
QVector<CellPlan> weekOf(int grade)
{
    QVector<CellPlan> cells;
    const auto every = [&](const QString& subject, int count) {
        for (int i = 0; i < count; ++i)
            cells << CellPlan{{subject, u"每周"_s}};
    };
    every(u"语文"_s, 6);
    every(u"数学"_s, 6);
    every(u"英语"_s, 6);
    every(u"体育"_s, 3);
    every(u"班会"_s, 1);
    every(u"自习"_s, 2);
    if (grade < 3) {
        every(u"历史"_s, 2);
        every(u"生物"_s, 2);
        every(u"政治"_s, 2);
        // The first grade learns geography, the later ones physics.
        every(grade == 0 ? u"地理"_s : u"物理"_s, grade == 0 ? 2 : 3);
        // Music and art alternate week by week.
        cells << CellPlan{{u"音乐"_s, u"单周"_s}, {u"美术"_s, u"双周"_s}};
        cells << CellPlan{{u"美术"_s, u"单周"_s}, {u"音乐"_s, u"双周"_s}};
        cells << CellPlan{{u"历史"_s, u"1-8"_s}, {u"政治"_s, u"9-16"_s}, {u"生物"_s, u"17,18,19,20"_s}};
    } else {
        every(u"物理"_s, 3);
        every(u"化学"_s, 3);
        every(u"生物"_s, 2);
        every(u"信息技术"_s, 1);
        cells << CellPlan{{u"心理"_s, u"单周"_s}, {u"信息技术"_s, u"双周"_s}};
        cells << CellPlan{{u"通用技术"_s, u"1-6,12,13"_s}, {u"生物"_s, u"7-11,14-20"_s}};
        cells << CellPlan{{u"通用技术"_s, u" 2,4,6 "_s}, {u"化学"_s, u"单周"_s}};
    }
    return cells;
}

const QStringList surnames{u"王"_s, u"李"_s, u"张"_s, u"刘"_s, u"陈"_s, u"杨"_s, u"黄"_s, u"赵"_s, u"吴"_s, u"周"_s,
                           u"徐"_s, u"孙"_s, u"马"_s, u"朱"_s, u"胡"_s, u"郭"_s, u"何"_s, u"高"_s, u"林"_s, u"罗"_s};
const QStringList givenNames{u"伟"_s, u"芳"_s, u"娜"_s, u"敏"_s, u"静"_s, u"丽"_s, u"强"_s, u"磊"_s, u"军"_s, u"洋"_s,
                             u"勇"_s, u"艳"_s, u"杰"_s, u"娟"_s, u"涛"_s, u"明"_s, u"超"_s, u"霞"_s, u"平"_s, u"刚"_s};

QString groupOf(const QString& subject)
{
    for (const auto& g : groups)
        if (g.second.contains(subject))
            return g.first;
    return QString();
}

} // namespace

void writeSchool(const QString& path, const SchoolSize& size, unsigned seed)
{
    Dice dice(seed);
    QFile::remove(path);
    writeTimetableTemplate(path);
    timetableDb.open(path);
    Transaction tx(timetableDb);

    // Subjects, in the order the groups name them.
    QStringList subjects;
    for (const auto& g : groups)
        subjects << g.second;
    for (int i = 0; i < subjects.size(); ++i)
        insertRowValues(u"kn"_s, 3, formatId3(i + 1), subjects.at(i), QString());
    for (int i = 0; i < grades.size(); ++i)
        insertRowValues(u"gn"_s, 2, formatId3(i + 1), grades.at(i));
    for (int i = 0; i < groups.size(); ++i)
        insertRowValues(u"jn"_s, 2, formatId3(i + 1), groups.at(i).first);
    const QStringList reasons{u"教研活动"_s, u"行政会议"_s, u"外出学习"_s, u"个人原因"_s};
    for (int i = 0; i < reasons.size(); ++i)
        insertRowValues(u"jt"_s, 2, formatId3(i + 1), reasons.at(i));
    QVector<Place> places;
    for (int i = 0; i < size.places; ++i) {
        Place copy = allPlaces.at(i % allPlaces.size());
        if (i >= allPlaces.size())
            copy.name += QString::number(i / allPlaces.size() + 1);
        places << copy;
    }
    for (int i = 0; i < places.size(); ++i)
        insertRowValues(u"rm"_s, 3, formatId3(i + 1), places.at(i).name, places.at(i).capacity);

    for (int i = 0; i < periodSlots.size(); ++i) {
        const QString id = formatId3(i + 1);
        setFieldByKey(u"bn"_s, u"id"_s, id, u"bn"_s, periodSlots.at(i).name);
        setFieldByKey(u"bn"_s, u"id"_s, id, u"g"_s, periodSlots.at(i).publicActivity);
        setFieldByKey(u"bn"_s, u"id"_s, id, u"ap"_s, periodSlots.at(i).halfDay);
        setFieldByKey(u"bn"_s, u"id"_s, id, u"n1"_s, periodSlots.at(i).number);
    }
    // The pages show the school's days and every period, as its page setup
    // would have stored them.
    QStringList dayNames, periodNames;
    const QueryResult namedDays = timetableDb.query(u"select an from an where an <> '' order by id"_s);
    for (int r = 0; r < namedDays.rowCount(); ++r)
        dayNames << namedDays.text(r, 0);
    for (const PeriodSlot& p : periodSlots)
        periodNames << p.name;
    for (const QString& kind : {u"b"_s, u"j"_s, u"d"_s}) {
        setFieldByKey(u"pp"_s, u"jb"_s, kind, u"colname"_s, sqlListFromNames(dayNames));
        setFieldByKey(u"pp"_s, u"jb"_s, kind, u"rowname"_s, sqlListFromNames(periodNames));
    }
    QStringList lessonPeriods;
    for (const PeriodSlot& p : periodSlots)
        if (p.publicActivity == u"否"_s)
            lessonPeriods << p.name;

    // Classes, spread over the six grades.
    QStringList classes;
    QVector<int> gradeOfClass;
    for (int c = 0; c < size.classes; ++c) {
        const int grade = c * int(grades.size()) / size.classes;
        const int number = int(std::count(gradeOfClass.begin(), gradeOfClass.end(), grade)) + 1;
        classes << grades.at(grade) + QString::asprintf("(%d)班", number);
        gradeOfClass << grade;
        insertRowValues(u"cn"_s, 2, formatId3(c + 1), classes.last());
    }

    // The lesson load of each subject decides the size of each group.
    QHash<QString, int> load;
    int totalLoad = 0;
    for (int c = 0; c < size.classes; ++c)
        for (const CellPlan& cell : weekOf(gradeOfClass.at(c)))
            for (const auto& lesson : cell) {
                load[groupOf(lesson.first)] += 1;
                ++totalLoad;
            }
    QHash<QString, QStringList> teachersOfGroup;
    QStringList teachers;
    QSet<QString> takenNames;
    for (int g = 0; g < groups.size(); ++g) {
        const int share = std::max(1, load.value(groups.at(g).first) * size.teachers / std::max(1, totalLoad));
        for (int k = 0; k < share && teachers.size() < size.teachers; ++k) {
            QString name;
            do {
                name = surnames.at(dice.below(int(surnames.size()))) + givenNames.at(dice.below(int(givenNames.size())));
                if (dice.chance(50))
                    name += givenNames.at(dice.below(int(givenNames.size())));
            } while (takenNames.contains(name));
            // One teacher's name holds an apostrophe, as foreign names do.
            if (teachers.size() == 7)
                name = u"O'Connor"_s;
            takenNames.insert(name);
            teachers << name;
            teachersOfGroup[groups.at(g).first] << name;
            insertRowValues(u"tn"_s, 4, formatId3(int(teachers.size())), name, groups.at(g).first,
                            grades.at(dice.below(int(grades.size()))));
        }
    }
    // The rounding of the shares leaves a few teachers over: the largest groups take them.
    while (teachers.size() < size.teachers) {
        const QString group = groups.at(int(teachers.size()) % 3).first;
        const QString name = QString::asprintf("教师%03d", int(teachers.size()) + 1);
        teachers << name;
        teachersOfGroup[group] << name;
        insertRowValues(u"tn"_s, 4, formatId3(int(teachers.size())), name, group, grades.at(0));
    }

    // Assignments: each class and subject it takes gets the least loaded
    // teacher of the subject's group; self-study has no teacher.
    QHash<QString, int> teacherLoad;
    QHash<QPair<QString, QString>, QString> teacherOf;
    for (int c = 0; c < size.classes; ++c) {
        QStringList taken;
        QHash<QString, int> lessonsOf;
        for (const CellPlan& cell : weekOf(gradeOfClass.at(c)))
            for (const auto& lesson : cell) {
                if (!taken.contains(lesson.first))
                    taken << lesson.first;
                lessonsOf[lesson.first] += 1;
            }
        for (const QString& subject : taken) {
            QString teacher = u"无教师"_s;
            if (subject != u"自习"_s) {
                const QStringList& pool = teachersOfGroup[groupOf(subject)];
                teacher = pool.at(dice.below(int(pool.size())));
                for (const QString& t : pool)
                    if (teacherLoad.value(t) < teacherLoad.value(teacher))
                        teacher = t;
                teacherLoad[teacher] += lessonsOf.value(subject);
            }
            teacherOf.insert({classes.at(c), subject}, teacher);
            insertRowValues(u"fn"_s, 7, classes.at(c), subject, teacher, teacherIdByName(teacher),
                            subjectIdByName(subject), formatId3(c + 1), QString());
        }
    }

    // Lessons: each cell plan goes to a free cell of the class, preferring
    // one where its teachers are free; where none is found in a few tries
    // the lesson is placed all the same and the engine flags the conflict.
    QSet<QString> busy; // "teacher|day|period"
    struct PlaceUse {
        QString teacher;
        int classes = 0;
    };
    QHash<QString, PlaceUse> placeUse; // "place|day|period"
    struct Placed {
        QString className, day, period, subject;
    };
    QVector<Placed> placed;
    for (int c = 0; c < size.classes; ++c) {
        const QString& className = classes.at(c);
        QVector<QPair<QString, QString>> freeCells;
        for (const QString& d : days)
            for (const QString& p : lessonPeriods)
                freeCells << qMakePair(d, p);
        dice.shuffle(freeCells);
        for (const CellPlan& cell : weekOf(gradeOfClass.at(c))) {
            // A free cell of the class where the cell's teachers are free,
            // the first free cell when there is none. Now and then the
            // timetabler places a lesson where its teacher is already busy
            // (the engine flags it): one such clash each time, however busy
            // the teachers are, so that the school's conflicts grow with its
            // lessons.
            const bool clash = dice.chance(1);
            qsizetype chosen = 0;
            for (qsizetype k = 0; k < freeCells.size(); ++k) {
                const bool clear = std::all_of(cell.begin(), cell.end(), [&](const auto& lesson) {
                    const QString t = teacherOf.value({className, lesson.first});
                    return t == u"无教师"_s ||
                           !busy.contains(t + u'|' + freeCells.at(k).first + u'|' + freeCells.at(k).second);
                });
                if (clear != clash) {
                    chosen = k;
                    break;
                }
            }
            const auto [day, period] = freeCells.takeAt(chosen);
            for (const auto& lesson : cell) {
                const QString teacher = teacherOf.value({className, lesson.first});
                busy.insert(teacher + u'|' + day + u'|' + period);
                // A place of the subject that is free in this slot, or holds
                // this teacher's classes with room for one more; rarely one
                // that is not, which the engine flags.
                QString place = u"默认"_s;
                const bool careless = dice.chance(2);
                for (const Place& p : places) {
                    if (!p.subjects.contains(lesson.first) || (lesson.first != u"体育"_s && !dice.chance(60)))
                        continue;
                    const PlaceUse& use = placeUse[p.name + u'|' + day + u'|' + period];
                    if (careless || use.classes == 0 || (use.teacher == teacher && use.classes < p.capacity.toInt())) {
                        place = p.name;
                        break;
                    }
                }
                if (place != u"默认"_s) {
                    PlaceUse& use = placeUse[place + u'|' + day + u'|' + period];
                    use.teacher = teacher;
                    ++use.classes;
                }
                QString pattern = lesson.second;
                const WeekList weeks = weekListFromPattern(pattern, lesson.second);
                const bool ownRoom = place == u"默认"_s;
                placeLesson(className, day, period, lesson.first, pattern, weeks.weeks, ownRoom ? className : place,
                            ownRoom ? QString() : place, assignmentZk(className, lesson.first));
                placed << Placed{className, day, period, lesson.first};
            }
        }
    }
    // A few classes are finished and locked.
    for (int c = 0; c < size.classes; c += 17)
        setClassLock(classes.at(c), true);

    // Fixed lessons: most of them lessons already placed, a few not yet.
    QSet<QString> fixedKeys;
    while (fixedKeys.size() < size.fixedLessons) {
        Placed f = placed.at(dice.below(int(placed.size())));
        if (dice.chance(10)) {
            f.day = days.at(dice.below(int(days.size())));
            f.period = lessonPeriods.at(dice.below(int(lessonPeriods.size())));
        }
        const QString key = f.className + u'|' + f.day + u'|' + f.period + u'|' + f.subject;
        if (fixedKeys.contains(key))
            continue;
        fixedKeys.insert(key);
        insertRowValues(u"gkn"_s, 6, classIdByName(f.className), f.className, f.day, f.period, f.subject,
                        teacherOf.value({f.className, f.subject}));
    }

    // Not-available periods, unique per teacher and slot.
    QSet<QString> unavailableKeys;
    while (unavailableKeys.size() < size.unavailable) {
        const QString teacher = teachers.at(dice.below(int(teachers.size())));
        const QString day = days.at(dice.below(int(days.size())));
        const QString period = lessonPeriods.at(dice.below(int(lessonPeriods.size())));
        const QString key = teacher + u'|' + day + u'|' + period;
        if (unavailableKeys.contains(key))
            continue;
        unavailableKeys.insert(key);
        insertRowValues(u"tn1"_s, 5, teacherIdByName(teacher), teacher, day, period,
                        dice.chance(30) ? QString() : reasons.at(dice.below(int(reasons.size()))));
    }
    tx.commit();
}

SchoolSize scaledSchool(int factor)
{
    // Teachers' ids have three digits: past 999 the larger schools' teachers
    // each teach more lessons. Each teacher keeps the large school's share
    // of not-available periods.
    const int teachers = std::min(999, largeSchool.teachers * factor);
    return {largeSchool.classes * factor, teachers, largeSchool.places * factor, largeSchool.fixedLessons * factor,
            largeSchool.unavailable * teachers / largeSchool.teachers};
}

void writeCachedSchool(const QString& path, const SchoolSize& size, unsigned seed)
{
    const QString folder = qEnvironmentVariable("BENCH_SCHOOLS");
    if (folder.isEmpty()) {
        writeSchool(path, size, seed);
        return;
    }
    const QString cached = QDir(folder).filePath(QString::asprintf("school-%d-%d-%d-%d-%d-%u.mdb", size.classes,
                                                                   size.teachers, size.places, size.fixedLessons,
                                                                   size.unavailable, seed));
    timetableDb.close();
    if (QFile::exists(cached)) {
        QFile::remove(path);
        QFile::copy(cached, path);
    } else {
        writeSchool(path, size, seed);
        timetableDb.close();
        // Written under another name first, so that a program reading the
        // cache at the same time never copies half a file.
        const QString partial = cached + QStringLiteral(".new%1").arg(QCoreApplication::applicationPid());
        QFile::copy(path, partial);
        QFile::rename(partial, cached);
        QFile::remove(partial);
    }
    timetableDb.open(path);
}

QString SchoolArguments::name() const
{
    if (medium)
        return QStringLiteral("medium");
    return scale == 1 ? QStringLiteral("large") : QStringLiteral("large x%1").arg(scale);
}

SchoolArguments readSchoolArguments(const QStringList& args)
{
    SchoolArguments read;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QStringLiteral("large") || arg == QStringLiteral("medium")) {
            read.medium = arg == QStringLiteral("medium");
        } else if (arg == QStringLiteral("--scale") && i + 1 < args.size()) {
            read.scale = args.at(++i).toInt();
        } else {
            read.rest << arg;
        }
    }
    read.valid = (read.scale == 1 || read.scale == 2 || read.scale == 4 || read.scale == 8) &&
                 !(read.medium && read.scale != 1);
    return read;
}
