/*
 * Moves day and period slots and sets a period's nature and half day, with each call's writes
 * inside one Transaction. slotInfo picks, per SlotTable, the slot table, the lesson column in pn
 * and the refusal texts. slotNameIsEmpty scans a slot table in id order for one id and reports
 * whether that row's name is empty. moveSlot exchanges two slot ids through a parked id and
 * carries the lessons along.
 */
#include "slotmoves.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"

using namespace Qt::StringLiterals;

namespace {

struct SlotInfo {
    QString table;
    QString lessonColumn;
    QString noSelectionUp;
    QString noSelectionDown;
};

SlotInfo slotInfo(SlotTable table)
{
    if (table == SlotTable::Days)
        return {u"an"_s, u"ad"_s, u"选中上移的星期"_s, u"选中下移的星期"_s};
    return {u"bn"_s, u"bd"_s, u"选中上移的节次"_s, u"选中下移的节次"_s};
}

// The name column carries the table's own name (an.an, bn.bn), hence columnIndex(table).
bool slotNameIsEmpty(const QString& table, const QString& id)
{
    sharedRecordset3 = timetableDb.query(u"select * from %1 order by id, rowid"_s.arg(Database::requireIdentifier(table)));
    const QueryResult rows = sharedRecordset3;
    const int idColumn = rows.columnIndex(u"id"_s);
    const int nameColumn = rows.columnIndex(table);
    for (int r = 0; r < rows.rowCount(); ++r)
        if (rows.text(r, idColumn) == id)
            return rows.text(r, nameColumn).isEmpty();
    // A missing id counts as not empty, so moveSlot refuses a move past the first or last slot.
    return false;
}

} // namespace

bool dayNameIsEmpty(const QString& id)
{
    return slotNameIsEmpty(u"an"_s, id);
}

bool periodNameIsEmpty(const QString& id)
{
    return slotNameIsEmpty(u"bn"_s, id);
}

SlotMoveResult moveSlot(SlotTable table, const QString& selectedId, int step)
{
    const SlotInfo info = slotInfo(table);
    if (selectedId.isEmpty())
        return {false, step < 0 ? info.noSelectionUp : info.noSelectionDown};
    const QString blocked = step < 0 ? u"该行的上一行为空才能上移"_s : u"该行的下一行为空才能下移"_s;
    bool ok = false;
    const int source = selectedId.toInt(&ok);
    // Outside 1..999 the target is the empty text, which no slot has.
    const QString target = ok ? formatId3(source + step) : QString();
    if (target.isEmpty() || !slotNameIsEmpty(info.table, target))
        return {false, blocked};

    // The target row is moved aside first, so the table never holds the same id twice while the
    // two ids are exchanged.
    const QString parked = u"*"_s + target;
    Transaction transaction(timetableDb);
    renameValue(info.table, u"id"_s, target, parked);
    renameValue(info.table, u"id"_s, selectedId, target);
    // Lessons holding selectedId take the target id before the parked row gets selectedId back.
    renameValue(u"pn"_s, info.lessonColumn, selectedId, target);
    renameValue(info.table, u"id"_s, parked, selectedId);
    transaction.commit();
    return {true, QString()};
}

bool timetableHasLessons()
{
    return !timetableDb.query(u"select 1 from pn limit 1"_s).isEmpty();
}

void setPeriodNature(const QString& id, const QString& periodName, const QString& nature, bool deleteLessons)
{
    Transaction transaction(timetableDb);
    if (deleteLessons) {
        // Lessons are matched by the period's name in pn.bn, not by its id.
        deleteRowsWhereField(u"pn"_s, u"bn"_s, periodName);
        // The copy area names its slots by day and period; a public activity
        // holds no lessons to copy.
        deleteAllRows(u"area"_s);
    }
    setFieldByKey(u"bn"_s, u"id"_s, id, u"g"_s, nature);
    transaction.commit();
}

// Gives the n1 text stored beside ap, which the half-day order check before scheduling reads.
QString halfDayNumber(const QString& halfDay)
{
    if (halfDay == u"上午")
        return u"0"_s;
    if (halfDay == u"下午")
        return u"1"_s;
    if (halfDay == u"晚上")
        return u"2"_s;
    return QString();
}

void setPeriodHalfDay(const QString& id, const QString& halfDay)
{
    Transaction transaction(timetableDb);
    setFieldByKey(u"bn"_s, u"id"_s, id, u"ap"_s, halfDay);
    // ap and n1 are written in the same transaction; any text other than the three half days
    // writes an empty n1.
    setFieldByKey(u"bn"_s, u"id"_s, id, u"n1"_s, halfDayNumber(halfDay));
    transaction.commit();
}
