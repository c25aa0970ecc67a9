#include "completeness.h"

#include "common/sharedstate.h"
#include "platform/dialogs.h"
#include "platform/numbers.h"

#include <cmath>
#include <optional>

namespace {
const QString periodsInUse = QStringLiteral("select * from bn where bn <> '' order by id, rowid");

// The half-day number of a period slot: its n1 when that is a whole number.
// A slot whose n1 the program did not write falls back on the half day it
// shows; with neither there is no number and the order counts as wrong.
std::optional<int> halfDayNumber(const QString& n1, const QString& ap)
{
    if (const std::optional<double> n = parseStrictNumber(n1); n && std::floor(*n) == *n && std::abs(*n) < 1e9)
        return int(*n);
    if (ap == u"上午")
        return 0;
    if (ap == u"下午")
        return 1;
    if (ap == u"晚上")
        return 2;
    return std::nullopt;
}
} // namespace

qint16 checkHalfDaySettings()
{
    sharedRecordset1 = timetableDb.query(periodsInUse);
    const QueryResult periods = sharedRecordset1;
    for (int r = 0; r < periods.rowCount(); ++r) {
        if (periods.text(r, QStringLiteral("ap")).isEmpty()) {
            dialogs().inform(QStringLiteral("上下午设置不全"));
            return -1;
        }
    }

    sharedRecordset3 = timetableDb.query(periodsInUse);
    const QueryResult ordered = sharedRecordset3;
    int previous = 0;
    for (int r = 0; r < ordered.rowCount(); ++r) {
        const std::optional<int> number =
            halfDayNumber(ordered.text(r, QStringLiteral("n1")), ordered.text(r, QStringLiteral("ap")));
        if (!number || *number < previous) {
            dialogs().inform(QStringLiteral("上午 下午 晚上 设置出错"));
            return -1;
        }
        previous = *number;
    }
    return 0;
}

qint16 checkPeriodNatureSet()
{
    sharedRecordset1 = timetableDb.query(periodsInUse);
    const QueryResult periods = sharedRecordset1;
    for (int r = 0; r < periods.rowCount(); ++r) {
        if (periods.text(r, QStringLiteral("g")).isEmpty()) {
            dialogs().inform(QStringLiteral("请设置节次性质 是否是公共活动课"));
            return -1;
        }
    }
    return 0;
}

qint16 checkPlaceCapacitySet()
{
    // Every row counts, also one just added whose name is still empty.
    sharedRecordset1 = timetableDb.query(QStringLiteral("select * from rm order by id, rowid"));
    const QueryResult places = sharedRecordset1;
    for (int r = 0; r < places.rowCount(); ++r) {
        if (places.text(r, QStringLiteral("bs")).isEmpty()) {
            dialogs().inform(QStringLiteral("请设置地点中的班级容量"));
            return -1;
        }
    }
    return 0;
}

void checkBeforeScheduling()
{
    failureFlag = 0;
    try {
        if (checkHalfDaySettings() == -1 || checkPeriodNatureSet() == -1 || checkPlaceCapacitySet() == -1)
            failureFlag = -1;
    } catch (...) {
        // A check that could not read the tables has not passed.
        failureFlag = -1;
        throw;
    }
}
