// Times the clipboard import of 999 names into an empty list and a period
// move in a timetable of 4,000 lessons, each on a fresh timetable file made
// from the template in a temporary folder, and prints each figure beside its
// floor.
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

constexpr double floorMs = 1000;

void openFreshTimetable(const QTemporaryDir& dir, const QString& name)
{
    const QString path = QDir(dir.path()).filePath(name + u".mdb"_s);
    writeTimetableTemplate(path);
    timetableDb.open(path);
}

void report(const char* what, double ms)
{
    std::printf("%-52s %8.1f ms   (floor %.0f ms) %s\n", what, ms, floorMs, ms < floorMs ? "ok" : "TOO SLOW");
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
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const int rows = timetableDb.query(u"select count(*) from tn"_s).value(0, 0).toInt();
    if (!result.imported || rows != 999)
        std::printf("import failed: %d rows\n", rows);
    timetableDb.close();
    return ms;
}

double periodMoveMs(const QTemporaryDir& dir)
{
    openFreshTimetable(dir, u"move"_s);
    // 4,000 lessons over five days and the seven lesson periods, 500 of them
    // in 第七节 (period 008), which then moves down into the free 009.
    {
        Transaction transaction(timetableDb);
        const QStringList days{u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s};
        const QStringList periodIds{u"001"_s, u"002"_s, u"004"_s, u"005"_s, u"006"_s, u"007"_s, u"008"_s};
        const QStringList periodNames{u"第一节"_s, u"第二节"_s, u"第三节"_s, u"第四节"_s,
                                      u"第五节"_s, u"第六节"_s, u"第七节"_s};
        for (int i = 0; i < 4000; ++i) {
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
    const SlotMoveResult result = moveSlot(SlotTable::Periods, u"008"_s, 1);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    const int moved = timetableDb.query(u"select count(*) from pn where bd = '009'"_s).value(0, 0).toInt();
    if (!result.moved || moved != moving)
        std::printf("move failed: %d of %d lessons moved\n", moved, moving);
    else
        std::printf("(%d of the 4000 lessons moved with their period)\n", moved);
    timetableDb.close();
    return ms;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const double importMs = importNamesMs(dir);
    const double moveMs = periodMoveMs(dir);
    report("clipboard import of 999 names into an empty list", importMs);
    report("period move in a timetable of 4,000 lessons", moveMs);
    return importMs < floorMs && moveMs < floorMs ? 0 : 1;
}
