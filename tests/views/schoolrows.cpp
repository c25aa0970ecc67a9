/*
 * Writes small schools straight into the timetable tables and gives the grids each view is
 * expected to draw for them. writeLists empties the class, day, period and lesson tables before
 * refilling the first three, so it also clears every lesson. placeLesson then adds lessons that
 * refer to those lists by id. writeSmallSchool mixes the stored order and adds unmatched lessons,
 * so the views must sort by id and drop what no cell takes.
 */
#include "schoolrows.h"
#include "timetablefixture.h"

using namespace Qt::StringLiterals;
using F = TimetableFixture;

// Ids follow list order from 1, so the second class name gets id 2.
void writeLists(const QStringList& classes, const QStringList& days, const QStringList& periods)
{
    for (const QString& table : {u"cn"_s, u"an"_s, u"bn"_s, u"pn"_s})
        F::exec(u"delete from "_s + table);
    for (int i = 0; i < classes.size(); ++i)
        F::exec(u"insert into cn (id, cn) values (?, ?)"_s, {QString::number(i + 1), classes[i]});
    for (int i = 0; i < days.size(); ++i)
        F::exec(u"insert into an (id, an) values (?, ?)"_s, {QString::number(i + 1), days[i]});
    for (int i = 0; i < periods.size(); ++i)
        F::exec(u"insert into bn (id, bn) values (?, ?)"_s, {QString::number(i + 1), periods[i]});
}

void placeLesson(const QString& cls, const QString& day, const QString& period, const QString& subject)
{
    // A name missing from its list falls back to slot id 9, which no list written here holds.
    const QStringList dayIds = F::rows(u"select id from an where an = ?"_s, {day});
    const QStringList periodIds = F::rows(u"select id from bn where bn = ?"_s, {period});
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn) values (?, ?, ?, ?, ?, ?)"_s,
            {cls, dayIds.value(0, u"9"_s), day, periodIds.value(0, u"9"_s), period, subject});
}

void writeSmallSchool()
{
    // Called with empty lists only to clear the four tables.
    writeLists({}, {}, {});
    // Stored out of id order: the lists must come sorted by id.
    F::exec(u"insert into cn (id, cn) values ('3', ''), ('2', '2班'), ('1', '1班')"_s);
    F::exec(u"insert into an (id, an) values ('2', '星期二'), ('3', ''), ('1', '星期一')"_s);
    F::exec(u"insert into bn (id, bn) values ('2', '第2节'), ('1', '第1节'), ('3', '')"_s);
    placeLesson(u"2班"_s, u"星期二"_s, u"第2节"_s, u"英语"_s);
    placeLesson(u"3班"_s, u"星期一"_s, u"第1节"_s, u"美术"_s);
    // This lesson's day is slot 3, whose name is empty, and the next lesson's period is the
    // unnamed slot 3; neither reaches a grid cell.
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn) values ('1班', '3', '', '1', '第1节', '音乐')"_s);
    F::exec(u"insert into pn (cn, ad, an, bd, bn, kn) values ('1班', '1', '星期一', '3', '', '体育')"_s);
    // Two lessons share a class and slot, and the expected cell joins them with a bar in insertion
    // order: 语文 before 数学.
    placeLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"语文"_s);
    placeLesson(u"1班"_s, u"星期一"_s, u"第1节"_s, u"数学"_s);
}

QList<QStringList> smallSchoolAcross()
{
    // Only named days and periods form rows, while the class with an empty name still gets a
    // column, headed by an empty string.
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
    // The down layout puts two heading rows, day and then period, above the class rows.
    return {
        {u"星期"_s, u"星期一"_s, u"星期一"_s, u"星期二"_s, u"星期二"_s},
        {u"班级"_s, u"第1节"_s, u"第2节"_s, u"第1节"_s, u"第2节"_s},
        {u"1班"_s, u"语文|数学"_s, u""_s, u""_s, u""_s},
        {u"2班"_s, u""_s, u""_s, u""_s, u"英语"_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
    };
}
