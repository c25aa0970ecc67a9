// Times the clipboard import of 999 names into an empty list and a period
// move in a timetable of 4,000 lessons (1,200 for the medium size), each on a fresh timetable file made
// from the template in a temporary folder, and prints each figure beside its
// floor: the least database work for the same result (the bare inserts, or
// the move's four updates, in one transaction), in the same run.
//     bench_slots [large|medium]
#include "dbmaker.h"

#include "basicdata/nameimport.h"
#include "basicdata/slotmoves.h"
#include "common/sharedstate.h"
#include "platform/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr double limitMs = 1000;

double msSince(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void openFreshTimetable(const QTemporaryDir& dir, const QString& name)
{
    const QString path = QDir(dir.path()).filePath(name + u".mdb"_s);
    writeTimetableTemplate(path);
    timetableDb.open(path);
}

void report(const char* what, double ms, double floorMs)
{
    std::printf("| %s | %.1f | %.1f | %.2f | %.0f |%s\n", what, ms, floorMs, floorMs > 0 ? ms / floorMs : 0.0, limitMs,
                ms < limitMs ? "" : " TOO SLOW");
}

// The 999 names written straight into the list, one transaction.
double importFloorMs(const QTemporaryDir& dir)
{
    openFreshTimetable(dir, u"importfloor"_s);
    QElapsedTimer timer;
    timer.start();
    Transaction transaction(timetableDb);
    for (int i = 1; i <= 999; ++i)
        timetableDb.execute(u"insert into tn (id, tn, jn, gn) values (?, ?, '', '')"_s,
                            {u"%1"_s.arg(i, 3, 10, QChar(u'0')), u"教师%1"_s.arg(i)});
    transaction.commit();
    const double ms = msSince(timer);
    timetableDb.close();
    return ms;
}

double importNamesMs(const QTemporaryDir& dir)
{
    openFreshTimetable(dir, u"import"_s);
    QStringList names;
    for (int i = 1; i <= 999; ++i)
        names << u"教师%1"_s.arg(i);
    const QString block = names.join(u"\r\n"_s) + u"\r\n"_s;
    QElapsedTimer timer;
    timer.start();
    const NameImportResult result = importNames(BasicList::Teachers, block);
    const double ms = msSince(timer);
    const int rows = timetableDb.query(u"select count(*) from tn"_s).value(0, 0).toInt();
    if (!result.imported || rows != 999)
        std::printf("import failed: %d rows\n", rows);
    timetableDb.close();
    return ms;
}

// Moves period 008 into the free 009 with its lessons: through the program's
// move, or (floor) its four updates run bare.
double periodMoveMs(const QTemporaryDir& dir, bool floor, int lessons)
{
    openFreshTimetable(dir, floor ? u"movefloor"_s : u"move"_s);
    // The lessons over five days and the seven lesson periods, an eighth of
    // them in 第七节 (period 008), which then moves down into the free 009.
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
    const int moving = timetableDb.query(u"select count(*) from pn where bd = '008'"_s).value(0, 0).toInt();
    QElapsedTimer timer;
    timer.start();
    bool done = true;
    if (floor) {
        Transaction transaction(timetableDb);
        timetableDb.execute(u"update bn set id = '*009' where id = '009'"_s);
        timetableDb.execute(u"update bn set id = '009' where id = '008'"_s);
        timetableDb.execute(u"update pn set bd = '009' where bd = '008'"_s);
        timetableDb.execute(u"update bn set id = '008' where id = '*009'"_s);
        transaction.commit();
    } else {
        done = moveSlot(SlotTable::Periods, u"008"_s, 1).moved;
    }
    const double ms = msSince(timer);
    const int moved = timetableDb.query(u"select count(*) from pn where bd = '009'"_s).value(0, 0).toInt();
    if (!done || moved != moving)
        std::printf("move failed: %d of %d lessons moved\n", moved, moving);
    else if (!floor)
        std::printf("(%d of the %d lessons moved with their period)\n", moved, lessons);
    timetableDb.close();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool medium = argc > 1 && QByteArray(argv[1]) == "medium";
    const int lessons = medium ? 1200 : 4000;
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const double importMs = importNamesMs(dir);
    const double importFloor = importFloorMs(dir);
    const double moveMs = periodMoveMs(dir, false, lessons);
    const double moveFloor = periodMoveMs(dir, true, lessons);
    std::printf("| operation | ms | floor ms | ratio | limit ms |\n|---|---:|---:|---:|---:|\n");
    report("clipboard import of 999 names into an empty list", importMs, importFloor);
    report(qPrintable(u"period move in a timetable of %1 lessons"_s.arg(lessons)), moveMs, moveFloor);
    return importMs < limitMs && moveMs < limitMs ? 0 : 1;
}
