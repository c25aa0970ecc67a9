#include "mastertable.h"

#include "common/sharedstate.h"
#include "platform/database.h"
#include "platform/textcompare.h"
#include "engine/celltexts.h"

#include <QHash>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Every class row, empty names included.
const QString classQuery = u"select * from cn order by id, rowid"_s;
const QString periodQuery = u"select * from bn where bn <> '' order by id, rowid"_s;
const QString dayQuery = u"select * from an where an <> '' order by id, rowid"_s;
// All lessons in one plain scan of the table, which is in rowid order.
const QString lessonQuery = u"select cn, an, bn, kn, ad, bd from pn order by rowid"_s;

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
    return noCaseKey(name);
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
// cell are joined with "|" in the order of their day id, period id (compared
// as the database compares them) and rowid, the order in which they were
// stored; a cell of blanks only is empty, as in the timetable pages, and the
// next subject replaces it.
void placeLessons(MasterTable& table, const QHash<SlotKey, int>& slotIndex, const QHash<QString, int>& classIndex,
                  Layout layout)
{
    sharedRecordset1 = timetableDb.query(lessonQuery);
    const QueryResult& lessons = sharedRecordset1;
    const qint64 width = table.cols();
    // The names of a slot or class recur, so each is folded once.
    QHash<QPair<QString, QString>, int> slotOfText;
    QHash<QString, int> classOfText;
    const auto cached = [](auto& cache, const auto& text, auto&& find) {
        auto found = cache.constFind(text);
        if (found == cache.constEnd())
            found = cache.insert(text, find());
        return *found;
    };
    // Each lesson that has a cell, in rowid order: its cell, row and subject,
    // taken in the one pass over the rows, so that the cells are filled from
    // this list and not by going back to rows all over the result. Each
    // subject is kept as one text, which the cells share.
    struct Placed {
        qint64 cell;
        int row;
        QString subject;
    };
    std::vector<Placed> placed;
    placed.reserve(size_t(lessons.rowCount()));
    QHash<QString, QString> subjects;
    for (int i = 0; i < lessons.rowCount(); ++i) {
        const QString day = lessons.text(i, 1);
        const QString period = lessons.text(i, 2);
        const int slotAt = cached(slotOfText, qMakePair(day, period), [&] {
            return slotIndex.value(slotKey(day, period), -1);
        });
        const QString className = lessons.text(i, 0);
        const int classAt = cached(classOfText, className, [&] { return classIndex.value(keyOf(className), -1); });
        if (slotAt < 0 || classAt < 0)
            continue;
        const qint64 row = layout == Layout::Across ? slotAt : classAt;
        const qint64 col = layout == Layout::Across ? classAt : slotAt;
        const QString subject = lessons.text(i, 3);
        auto shared = subjects.constFind(subject);
        if (shared == subjects.constEnd())
            shared = subjects.insert(subject, subject);
        placed.push_back({row * width + col, i, *shared});
    }
    // Lessons grouped by cell in rowid order (a counting sort: linear in the
    // lessons, where a sort of them all would grow faster), then the few of
    // each cell put in day-id and period-id order; equal ids keep rowid order.
    const qint64 cellCount = qint64(table.rows()) * width;
    std::vector<int> first(size_t(cellCount) + 1, 0);
    for (const Placed& entry : placed)
        ++first[size_t(entry.cell) + 1];
    for (size_t c = 1; c < first.size(); ++c)
        first[c] += first[c - 1];
    // Positions in `placed`, grouped by cell, each cell's in rowid order.
    std::vector<int> byCell(placed.size());
    {
        std::vector<int> next(first.begin(), first.end() - 1);
        for (size_t k = 0; k < placed.size(); ++k)
            byCell[size_t(next[size_t(placed[k].cell)]++)] = int(k);
    }
    const auto slotOrder = [&lessons, &placed](int a, int b) {
        const int rowA = placed[size_t(a)].row, rowB = placed[size_t(b)].row;
        if (const int day = compareNoCase(lessons.text(rowA, 4), lessons.text(rowB, 4)))
            return day < 0;
        return compareNoCase(lessons.text(rowA, 5), lessons.text(rowB, 5)) < 0;
    };
    for (qint64 cellAt = 0; cellAt < cellCount; ++cellAt) {
        const auto begin = byCell.begin() + first[size_t(cellAt)];
        const auto end = byCell.begin() + first[size_t(cellAt) + 1];
        if (begin == end)
            continue;
        if (end - begin > 1)
            std::stable_sort(begin, end, slotOrder);
        QString& cell = table.cells[int(cellAt / width)][int(cellAt % width)];
        for (auto it = begin; it != end; ++it)
            cell = appendLessonText(cell, placed[size_t(*it)].subject);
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
