#include "mastertable.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "engine/celltexts.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace {

// Every class row, empty names included.
const QString classQuery = u"select * from cn order by id, rowid"_s;
const QString periodQuery = u"select * from bn where bn <> '' order by id, rowid"_s;
const QString dayQuery = u"select * from an where an <> '' order by id, rowid"_s;
// Lessons of one cell keep the order in which they were stored.
const QString lessonQuery = u"select cn, an, bn, kn from pn order by ad, bd, rowid"_s;

QStringList textsOf(const QueryResult& result, const QString& column)
{
    QStringList texts;
    texts.reserve(result.rowCount());
    for (int r = 0; r < result.rowCount(); ++r)
        texts << result.text(r, column);
    return texts;
}

// Names compare as the database compares them; the first of equal names
// takes every lesson of that name.
QString keyOf(const QString& name)
{
    return name.toCaseFolded();
}

using SlotKey = QPair<QString, QString>;

SlotKey slotKey(const QString& day, const QString& period)
{
    return {keyOf(day), keyOf(period)};
}

template <class Key>
void addFirst(QHash<Key, int>& index, const Key& key, int position)
{
    if (!index.contains(key))
        index.insert(key, position);
}

enum class Layout { Across, Down };

// Writes each placed lesson's subject into the cell of its slot and class:
// across, slots are rows and classes columns; down, the other way round. A
// lesson of a slot or class the table lacks is left out. Lessons of one
// cell are joined with "|"; a cell of blanks only is empty, as in the
// timetable pages, and the next subject replaces it.
void placeLessons(MasterTable& table, const QHash<SlotKey, int>& slotIndex, const QHash<QString, int>& classIndex,
                  Layout layout)
{
    sharedRecordset1 = timetableDb.query(lessonQuery);
    for (int i = 0; i < sharedRecordset1.rowCount(); ++i) {
        const int slotAt = slotIndex.value(slotKey(sharedRecordset1.text(i, 1), sharedRecordset1.text(i, 2)), -1);
        const int classAt = classIndex.value(keyOf(sharedRecordset1.text(i, 0)), -1);
        if (slotAt < 0 || classAt < 0)
            continue;
        QString& cell = layout == Layout::Across ? table.cells[slotAt][classAt] : table.cells[classAt][slotAt];
        cell = appendLessonText(cell, sharedRecordset1.text(i, 3));
    }
}

} // namespace

MasterTable buildHorizontalMasterTable()
{
    MasterTable table;
    sharedRecordset1 = timetableDb.query(classQuery);
    const QStringList classes = textsOf(sharedRecordset1, u"cn"_s);
    const int cols = int(classes.size()) + 2;

    QStringList heading(cols);
    heading[0] = u"星期"_s;
    heading[1] = u"节次"_s;
    QHash<QString, int> classCol;
    for (int k = 0; k < classes.size(); ++k) {
        heading[k + 2] = classes[k];
        addFirst(classCol, keyOf(classes[k]), k + 2);
    }
    table.cells << heading;

    sharedRecordset2 = timetableDb.query(periodQuery);
    const QStringList periods = textsOf(sharedRecordset2, u"bn"_s);
    if (periods.isEmpty()) {
        table.complete = false;
        return table;
    }

    sharedRecordset1 = timetableDb.query(dayQuery);
    const QStringList days = textsOf(sharedRecordset1, u"an"_s);
    QHash<SlotKey, int> slotRow;
    for (const QString& day : days)
        for (const QString& period : periods) {
            QStringList row(cols);
            row[0] = day;
            row[1] = period;
            addFirst(slotRow, slotKey(day, period), int(table.cells.size()));
            table.cells << row;
        }

    placeLessons(table, slotRow, classCol, Layout::Across);
    return table;
}

MasterTable buildVerticalMasterTable()
{
    MasterTable table;
    sharedRecordset1 = timetableDb.query(periodQuery);
    const QStringList periods = textsOf(sharedRecordset1, u"bn"_s);
    sharedRecordset1 = timetableDb.query(dayQuery);
    const QStringList days = textsOf(sharedRecordset1, u"an"_s);
    const int cols = int(days.size() * periods.size()) + 1;

    QStringList dayRow(cols);
    QStringList periodRow(cols);
    dayRow[0] = u"星期"_s;
    periodRow[0] = u"班级"_s;
    QHash<SlotKey, int> slotCol;
    int col = 1;
    for (const QString& day : days)
        for (const QString& period : periods) {
            dayRow[col] = day;
            periodRow[col] = period;
            addFirst(slotCol, slotKey(day, period), col);
            ++col;
        }
    table.cells << dayRow << periodRow;

    sharedRecordset1 = timetableDb.query(classQuery);
    QHash<QString, int> classRow;
    for (int k = 0; k < sharedRecordset1.rowCount(); ++k) {
        QStringList row(cols);
        row[0] = sharedRecordset1.text(k, u"cn"_s);
        addFirst(classRow, keyOf(row[0]), int(table.cells.size()));
        table.cells << row;
    }
    table.cells << QStringList(cols);

    placeLessons(table, slotCol, classRow, Layout::Down);
    return table;
}
