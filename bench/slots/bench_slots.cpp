// Times the clipboard import of 999 names into an empty list and a period
// move in a timetable of 4,000 lessons (1,200 for the medium size, 4,000
// times the scale for a scaled one), each round on fresh timetable files made
// from the template in a temporary folder (made before the time starts), and
// prints each figure beside its floor: the least database work for the same
// result (the bare inserts, or the move's four updates, in one transaction),
// timed in the same rounds.
//     bench_slots [large|medium] [--scale N]
#include "dbmaker.h"
#include "school.h"
#include "timing.h"

#include "basicdata/nameimport.h"
#include "basicdata/slotmoves.h"
#include "common/sharedstate.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr double limitMs = 1000;
constexpr int rounds = 5;

void openFreshTimetable(const QTemporaryDir& dir, const QString& name)
{
    const QString path = QDir(dir.path()).filePath(name + u".mdb"_s);
    timetableDb.close();
    QFile::remove(path);
    writeTimetableTemplate(path);
    timetableDb.open(path);
}

// The row of a figure; true when it is under the limit and within the goal's
// ratio of its floor.
bool report(const char* what, const Paired& t)
{
    const double ratio = t.floorMs > 0 ? t.ms / t.floorMs : 0.0;
    std::printf("| %s | %.1f | %.1f | %.2f | %.0f |%s%s\n", what, t.ms, t.floorMs, ratio, limitMs,
                t.ms < limitMs ? "" : " TOO SLOW", floorGoalMark(ratio));
    return t.ms < limitMs && withinFloorGoal(ratio);
}

// The lessons over five days and the seven lesson periods, an eighth of
// them in 第七节 (period 008), which then moves down into the free 009.
void writeLessons(int lessons)
{
    Transaction transaction(timetableDb);
    const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
    const QStringList periodIds{u"001"_s, u"002"_s, u"004"_s, u"005"_s, u"006"_s, u"007"_s, u"008"_s};
    const QStringList periodNames{u"第一节"_s, u"第二节"_s, u"第三节"_s, u"第四节"_s,
                                  u"第五节"_s, u"第六节"_s, u"第七节"_s};
    for (int i = 0; i < lessons; ++i) {
        const int d = i % 5;
        const int p = i % 8 == 7 ? 6 : (i / 5) % 6;
        timetableDb.execute(u"insert into pn (cn, ad, an, bd, bn, kn, tn, id, jd, rm, jm, lk, wkn, wk, rmn, zk)"
                            " values (?, ?, ?, ?, ?, ?, ?, ?, 'y', ?, 'y', '', '每周', ?, '', '')"_s,
                            {u"班%1"_s.arg(i % 80), u"00%1"_s.arg(d + 1), days[d], periodIds[p], periodNames[p],
                             u"科目%1"_s.arg(i % 12), u"教师%1"_s.arg(i % 150), u"%1"_s.arg(i % 150 + 1, 3, 10, QChar(u'0')),
                             u"班%1"_s.arg(i % 80), u"01,02,03,04,05,06,07,08,09,10"_s});
    }
    transaction.commit();
}

int countOf(const QString& sql)
{
    return timetableDb.query(sql).value(0, 0).toInt();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const SchoolArguments size = readSchoolArguments(app.arguments().mid(1));
    if (!size.valid || !size.rest.isEmpty()) {
        std::printf("usage: bench_slots [large|medium] [--scale 1|2|4|8]\n");
        return 2;
    }
    judgeRatios(!size.medium);
    const int lessons = size.medium ? 1200 : 4000 * size.scale;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;

    QStringList names;
    for (int i = 1; i <= 999; ++i)
        names << u"教师%1"_s.arg(i);
    const QString block = names.join(u"\r\n"_s) + u"\r\n"_s;
    int failedImports = 0;
    const Paired import = actionAndFloorMs(
        rounds,
        {[&] { failedImports += importNames(BasicList::Teachers, block).imported ? 0 : 1; },
         [&] { failedImports += countOf(u"select count(*) from tn"_s) == 999 ? 0 : 1; },
         [&] { openFreshTimetable(dir, u"import"_s); }},
        // The 999 names written straight into the list, one transaction.
        {[] {
             Transaction transaction(timetableDb);
             for (int i = 1; i <= 999; ++i)
                 timetableDb.execute(u"insert into tn (id, tn, jn, gn) values (?, ?, '', '')"_s,
                                     {u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"教师%1"_s.arg(i)});
             transaction.commit();
         },
         {},
         [&] { openFreshTimetable(dir, u"importfloor"_s); }});

    // Period 008 moved into the free 009 with its lessons: through the
    // program's move, or (floor) its four updates run bare.
    int moving = 0, failedMoves = 0;
    const auto freshLessons = [&](const QString& name) {
        openFreshTimetable(dir, name);
        writeLessons(lessons);
        moving = countOf(u"select count(*) from pn where bd = '008'"_s);
    };
    const auto checkMoved = [&] { failedMoves += countOf(u"select count(*) from pn where bd = '009'"_s) == moving ? 0 : 1; };
    const Paired move = actionAndFloorMs(
        rounds,
        {[&] { failedMoves += moveSlot(SlotTable::Periods, u"008"_s, 1).moved ? 0 : 1; }, checkMoved,
         [&] { freshLessons(u"move"_s); }},
        {[] {
             Transaction transaction(timetableDb);
             timetableDb.execute(u"update bn set id = '*009' where id = '009'"_s);
             timetableDb.execute(u"update bn set id = '009' where id = '008'"_s);
             timetableDb.execute(u"update pn set bd = '009' where bd = '008'"_s);
             timetableDb.execute(u"update bn set id = '008' where id = '*009'"_s);
             transaction.commit();
         },
         checkMoved, [&] { freshLessons(u"movefloor"_s); }});
    timetableDb.close();

    std::printf("%s: %d lessons, %d of them in the moving period; median of %d rounds\n\n", qPrintable(size.name()),
                lessons, moving, rounds);
    std::printf("| operation | ms | floor ms | ratio | limit ms |\n|---|---:|---:|---:|---:|\n");
    bool good = report("clipboard import of 999 names into an empty list", import);
    good &= report("period move with an eighth of the lessons", move);
    if (failedImports > 0)
        std::printf("import failed in %d rounds\n", failedImports);
    if (failedMoves > 0)
        std::printf("move failed in %d rounds\n", failedMoves);
    return good && failedImports == 0 && failedMoves == 0 ? 0 : 1;
}
