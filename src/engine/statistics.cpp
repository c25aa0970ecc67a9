#include "statistics.h"

#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"

#include <QBitArray>
#include <QHash>
#include <QSet>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const QString noTeacher = u"无教师"_s;
const QString lessonPeriod = u"否"_s;
const QString morning = u"上午"_s;
const QString afternoon = u"下午"_s;

// Texts compare as the database compares them.
QString keyOf(const QString& text)
{
    return noCaseKey(text);
}

QVariantList bound(const QStringList& values)
{
    QVariantList list;
    list.reserve(values.size());
    for (const QString& v : values)
        list << v;
    return list;
}

// The names of the slot rows of a table (an or bn) by id; the first row of an
// id in storage order gives its name.
QHash<QString, QString> slotNames(const QString& table)
{
    const QueryResult rows =
        timetableDb.query(u"select id, "_s + Database::requireIdentifier(table) + u" from "_s + table + u" order by rowid"_s);
    QHash<QString, QString> names;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString id = keyOf(rows.text(r, 0));
        if (!names.contains(id))
            names.insert(id, rows.text(r, 1));
    }
    return names;
}

QString firstName(const QString& table, const QString& id)
{
    const QueryResult rows = timetableDb.query(u"select "_s + Database::requireIdentifier(table) + u" from "_s + table
                                                   + u" where id = ? order by rowid limit 1"_s,
                                               {id});
    return rows.isEmpty() ? QString() : rows.text(0, 0);
}

// One column per name; a name given twice fills both of its columns.
QHash<QString, QList<int>> columnsOf(const QStringList& names, int firstColumn)
{
    QHash<QString, QList<int>> columns;
    for (int i = 0; i < names.size(); ++i)
        columns[keyOf(names[i])] << firstColumn + i;
    return columns;
}

// A teacher's lessons by the texts of one pn column (an or bn), as shown.
struct TeacherLessons {
    QString id;
    QString name;
    QList<QPair<QString, int>> byColumn;
};

// The lessons of the teachers by the pn column `column`, in teacher id
// order. A lesson is one slot (day and period id) in which the teacher
// teaches: its rows count once, whatever classes, places and week lists
// they hold (classes taught together, odd and even weeks, weeks apart).
// Grouped by SQLite, which shows for a group of names equal but for letter
// case the spelling of one of its rows.
QList<TeacherLessons> teacherLessonsByQuery(const QString& column)
{
    const QueryResult counts =
        timetableDb.query(u"select id, tn, "_s + column + u", count(*) from (select id, tn, "_s + column
                              + u" from pn where tn <> ? group by id, tn, ad, bd) group by id, tn, "_s + column
                              + u" order by id, tn"_s,
                          {noTeacher});
    QList<TeacherLessons> teachers;
    for (int r = 0; r < counts.rowCount(); ++r) {
        const QString id = counts.text(r, 0);
        const QString teacher = counts.text(r, 1);
        if (teachers.isEmpty() || !equalsNoCase(teachers.last().id, id) || !equalsNoCase(teachers.last().name, teacher))
            teachers.append({id, teacher, {}});
        teachers.last().byColumn.append({counts.text(r, 2), counts.value(r, 3).toInt()});
    }
    return teachers;
}

// One scan of pn for the teacher tables: id, tn, ad, bd, then the columns
// given (an, bn).
QueryResult teacherScan(const QStringList& columns)
{
    QString sql = u"select id, tn, ad, bd"_s;
    for (const QString& c : columns)
        sql += u", "_s + Database::requireIdentifier(c);
    return timetableDb.query(sql + u" from pn"_s);
}

// The same as teacherLessonsByQuery from teacherScan's rows, grouped in
// memory; nothing when the answer would depend on which row's spelling
// SQLite shows: a teacher's id or name spelt in two letter cases, or the
// rows of one slot naming two columns.
std::optional<QList<TeacherLessons>> teacherLessonsInMemory(const QueryResult& rows, int columnAt)
{
    NoCaseIds ids;
    const int noTeacherId = ids.idOf(noTeacher);
    QList<TeacherLessons> teachers;
    QList<QHash<int, int>> counts; // by column id, for each teacher
    QHash<QPair<int, int>, int> teacherIndex;
    // The column of each teacher's slot (teacher, day id, period id).
    QHash<QPair<int, QPair<int, int>>, int> columnOfLesson;
    QHash<int, QString> columnText;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString name = rows.text(r, 1);
        const int nameId = ids.idOf(name);
        if (nameId == noTeacherId)
            continue;
        const QString id = rows.text(r, 0);
        const auto [found, added] = [&] {
            const QPair<int, int> key{ids.idOf(id), nameId};
            const auto at = teacherIndex.constFind(key);
            if (at != teacherIndex.constEnd())
                return std::pair{*at, false};
            return std::pair{*teacherIndex.insert(key, int(teachers.size())), true};
        }();
        if (added) {
            teachers.append({id, name, {}});
            counts.append(QHash<int, int>());
        } else if (teachers[found].id != id || teachers[found].name != name) {
            return std::nullopt;
        }
        const QString text = rows.text(r, columnAt);
        const int columnId = ids.idOf(text);
        const QPair<int, QPair<int, int>> lesson{found, {ids.idOf(rows.text(r, 2)), ids.idOf(rows.text(r, 3))}};
        const auto seen = columnOfLesson.constFind(lesson);
        if (seen != columnOfLesson.constEnd()) {
            if (*seen != columnId)
                return std::nullopt;
            continue;
        }
        columnOfLesson.insert(lesson, columnId);
        columnText.insert(columnId, text);
        ++counts[found][columnId];
    }
    QList<int> order(teachers.size());
    for (int t = 0; t < order.size(); ++t)
        order[t] = t;
    std::sort(order.begin(), order.end(), [&teachers](int a, int b) {
        if (const int byId = compareNoCase(teachers[a].id, teachers[b].id))
            return byId < 0;
        return compareNoCase(teachers[a].name, teachers[b].name) < 0;
    });
    QList<TeacherLessons> inIdOrder;
    inIdOrder.reserve(order.size());
    for (int t : order) {
        for (const auto [columnId, count] : counts[t].asKeyValueRange())
            teachers[t].byColumn.append({columnText.value(columnId), count});
        inIdOrder.append(std::move(teachers[t]));
    }
    return inIdOrder;
}

// The lessons of the teachers by the pn column `slotColumn` (bn or an),
// pivoted into the columns of the names (at least one); scan is
// teacherScan's, with the column at columnAt.
CountTable teacherCounts(const QStringList& names, const QString& slotColumn, const QString& className,
                         CountScope scope, const QueryResult& scan, int columnAt)
{
    CountTable table;
    table.built = true;
    table.heading << u"科目"_s << u"编号"_s << u"老师"_s << names;
    const QHash<QString, QList<int>> columns = columnsOf(names, 3);
    const QString column = Database::requireIdentifier(slotColumn);
    std::optional<QList<TeacherLessons>> teachers = teacherLessonsInMemory(scan, columnAt);
    if (!teachers)
        teachers = teacherLessonsByQuery(column);
    for (const TeacherLessons& t : *teachers) {
        QStringList row(int(table.heading.size()));
        row[1] = t.id;
        row[2] = t.name;
        // Names equal but for letter case add up in their column.
        for (const auto& [text, count] : t.byColumn)
            for (int c : columns.value(keyOf(text)))
                row[c] = QString::number(row[c].toInt() + count);
        table.rows << row;
    }
    table.hidden = QList<bool>(table.rows.size(), false);
    if (scope != CountScope::CurrentClass)
        return table;

    const QueryResult assigned = timetableDb.query(u"select tn, kn from fn where cn = ? order by rowid"_s, {className});
    QHash<QString, QString> subjectOf;
    for (int r = 0; r < assigned.rowCount(); ++r) {
        const QString teacher = keyOf(assigned.text(r, 0));
        if (!subjectOf.contains(teacher))
            subjectOf.insert(teacher, assigned.text(r, 1));
    }
    for (int r = 0; r < table.rows.size(); ++r) {
        const auto found = subjectOf.constFind(keyOf(trimBlanks(table.rows[r][2])));
        if (found == subjectOf.constEnd())
            table.hidden[r] = true;
        else
            table.rows[r][0] = *found;
    }
    return table;
}

QStringList column(const QueryResult& rows, int c)
{
    QStringList texts;
    texts.reserve(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r)
        texts << rows.text(r, c);
    return texts;
}

QStringList lessonPeriodNames()
{
    return column(timetableDb.query(u"select bn from bn where g = ? and bn <> '' order by id, rowid"_s, {lessonPeriod}),
                  0);
}

QStringList dayNames()
{
    return column(timetableDb.query(u"select an from an where an <> '' order by id, rowid"_s), 0);
}

// The rank of each text in the order the database sorts them, letter case
// ignored: texts equal ignoring case share a rank.
QList<int> noCaseRanks(const QStringList& texts)
{
    QList<int> order(texts.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&texts](int a, int b) { return compareNoCase(texts[a], texts[b]) < 0; });
    QList<int> ranks(texts.size());
    for (int i = 0, rank = 0; i < order.size(); ++i) {
        if (i > 0 && compareNoCase(texts[order[i - 1]], texts[order[i]]) != 0)
            ++rank;
        ranks[order[i]] = rank;
    }
    return ranks;
}

// A teacher, a class or a subject as one spelling shows it.
struct Shown {
    QString first;
    QString second;
};

// Entries keyed by two texts (a teacher's id and name, a class and a
// subject), texts equal but for letter case being the same, as in the
// database's grouping; each entry keeps the spelling it was first seen in.
class SpeltPairs {
public:
    // The number of the entry, the next number for a new one; -1 when the
    // entry was seen spelt otherwise.
    int indexOf(const QString& first, const QString& second)
    {
        const QPair<int, int> key{idOf(firsts_, first), idOf(seconds_, second)};
        const auto at = indexes_.constFind(key);
        if (at == indexes_.constEnd()) {
            indexes_.insert(key, int(keys_.size()));
            keys_.append(key);
            shown_.append({first, second});
            return int(keys_.size()) - 1;
        }
        return shown_[*at].first == first && shown_[*at].second == second ? *at : -1;
    }
    const Shown& shown(int index) const { return shown_[index]; }
    // The entries as the database sorts them: by the first text, then the
    // second, letter case ignored.
    QList<int> inOrder() const
    {
        const QList<int> firstRanks = noCaseRanks(firsts_.spellings);
        const QList<int> secondRanks = noCaseRanks(seconds_.spellings);
        QList<int> order(keys_.size());
        for (int i = 0; i < order.size(); ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            return QPair{firstRanks[keys_[a].first], secondRanks[keys_[a].second]}
                   < QPair{firstRanks[keys_[b].first], secondRanks[keys_[b].second]};
        });
        return order;
    }

private:
    // Numbers for texts, with one spelling of each number to sort by.
    struct Texts {
        NoCaseIds ids;
        QStringList spellings;
    };
    static int idOf(Texts& texts, const QString& text)
    {
        const int id = texts.ids.idOf(text);
        if (id == texts.spellings.size())
            texts.spellings << text;
        return id;
    }
    Texts firsts_;
    Texts seconds_;
    QHash<QPair<int, int>, int> indexes_;
    QList<QPair<int, int>> keys_;
    QList<Shown> shown_;
};

// The three-in-a-row check from one plain scan of pn. The days are the
// numbers 0 to days.size()-1 and the periods of the ranges 0 to P-1 (ids
// equal but for letter case sharing one), so that each teacher's lessons
// are a table of the slots taught, day by period. Nothing when a teacher's
// id or name is spelt two ways in the rows examined: the database's grouping
// decides which spelling is shown then.
std::optional<QList<QStringList>> runsInMemory(const QList<QStringList>& ranges, const QStringList& days)
{
    NoCaseIds dayIds;
    for (const QString& day : days)
        dayIds.idOf(day);
    const int dayCount = dayIds.size();
    NoCaseIds periodIds;
    QList<QList<int>> rangePeriods;
    for (const QStringList& range : ranges) {
        QList<int> numbers;
        for (const QString& id : range)
            numbers << periodIds.idOf(id);
        rangePeriods << numbers;
    }
    const int periodCount = periodIds.size();

    // The scan: each row in a day and a range period, of a teacher but
    // "无教师", marks its slot in the teacher's table.
    const QueryResult rows = timetableDb.query(u"select id, tn, ad, bd from pn"_s);
    SpeltPairs teachers;
    QList<QBitArray> taught;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QList<QVariant>& row = rows.row(r);
        const int day = dayIds.idOf(row[2].toString());
        if (day >= dayCount)
            continue;
        const int period = periodIds.idOf(row[3].toString());
        if (period >= periodCount)
            continue;
        const QString name = row[1].toString();
        if (equalsNoCase(name, noTeacher))
            continue;
        const int t = teachers.indexOf(row[0].toString(), name);
        if (t < 0)
            return std::nullopt;
        if (t == taught.size())
            taught.append(QBitArray(dayCount * periodCount));
        taught[t].setBit(day * periodCount + period);
    }
    const QList<int> order = teachers.inOrder();

    // Every window of three neighbouring periods of a range, on every day:
    // the teachers who teach in all three.
    QList<QStringList> listed;
    for (const QList<int>& range : rangePeriods)
        for (int k = 0; k + 2 < range.size(); ++k)
            for (int day = 0; day < dayCount; ++day) {
                const int slot = day * periodCount;
                for (int t : order)
                    if (taught[t].testBit(slot + range[k]) && taught[t].testBit(slot + range[k + 1])
                        && taught[t].testBit(slot + range[k + 2]))
                        listed << QStringList{teachers.shown(t).first, teachers.shown(t).second};
            }
    return listed;
}

// The three-in-a-row check with the database grouping the slots taught, each
// teacher shown as its grouping shows the rows.
QList<QStringList> runsByQuery(const QList<QStringList>& ranges, const QStringList& days)
{
    QStringList rangeIds = ranges[0];
    if (ranges.size() > 1)
        rangeIds << ranges[1];
    QVariantList params{noTeacher};
    params << bound(days) << bound(rangeIds);
    const QueryResult taught = timetableDb.query(u"select id, tn, ad, bd from pn where tn <> ? and ad in "_s
                                                     + inPlaceholders(int(days.size())) + u" and bd in "_s
                                                     + inPlaceholders(int(rangeIds.size()))
                                                     + u" group by id, tn, ad, bd order by id, tn"_s,
                                                 params);
    // The (day, period) slots in which each teacher teaches, teachers in id order.
    QList<Shown> teachers;
    QList<QSet<QString>> taughtSlots;
    for (int r = 0; r < taught.rowCount(); ++r) {
        const QString id = taught.text(r, 0);
        const QString name = taught.text(r, 1);
        if (teachers.isEmpty() || !equalsNoCase(teachers.last().first, id)
            || !equalsNoCase(teachers.last().second, name)) {
            teachers << Shown{id, name};
            taughtSlots << QSet<QString>();
        }
        taughtSlots.last().insert(keyOf(taught.text(r, 2)) + u'\n' + keyOf(taught.text(r, 3)));
    }

    QList<QStringList> listed;
    for (const QStringList& range : ranges)
        for (int k = 0; k + 2 < range.size(); ++k)
            for (const QString& day : days) {
                const QString dayKey = keyOf(day) + u'\n';
                for (int t = 0; t < teachers.size(); ++t) {
                    const QSet<QString>& s = taughtSlots[t];
                    if (s.contains(dayKey + keyOf(range[k])) && s.contains(dayKey + keyOf(range[k + 1]))
                        && s.contains(dayKey + keyOf(range[k + 2])))
                        listed << QStringList{teachers[t].first, teachers[t].second};
                }
            }
    return listed;
}

// The uneven-spread check from one plain scan of pn: the rows on the days
// given (numbered 0 to dayIds.size()-1, ids equal but for letter case
// sharing one) counted by class and subject. Nothing when a pair's class or
// subject is spelt two ways in those rows: the database's grouping decides
// which spelling is shown then.
std::optional<QList<QStringList>> unevenSpreadInMemory(const QStringList& dayIds, const QStringList& dayNames)
{
    NoCaseIds days;
    for (const QString& day : dayIds)
        days.idOf(day);
    const int dayCount = days.size();

    // The scan: each row on one of the days counts for its class and subject.
    const QueryResult rows = timetableDb.query(u"select cn, kn, ad from pn"_s);
    SpeltPairs pairs;
    QList<QList<int>> perDay;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QList<QVariant>& row = rows.row(r);
        const int day = days.idOf(row[2].toString());
        if (day >= dayCount)
            continue;
        const int p = pairs.indexOf(row[0].toString(), row[1].toString());
        if (p < 0)
            return std::nullopt;
        if (p == perDay.size())
            perDay.append(QList<int>(dayCount, 0));
        ++perDay[p][day];
    }

    // A pair is uneven when its busiest day (the first with the highest
    // count) has two or more rows more than its emptiest, a day without any
    // counting 0.
    QList<QStringList> listed;
    for (int p : pairs.inOrder()) {
        const QList<int>& counts = perDay[p];
        const auto busiest = std::max_element(counts.begin(), counts.end());
        if (*busiest - *std::min_element(counts.begin(), counts.end()) >= 2)
            listed << QStringList{pairs.shown(p).first, pairs.shown(p).second,
                                  dayNames[int(busiest - counts.begin())]};
    }
    return listed;
}

// The uneven-spread check with the database counting the rows by class,
// subject and day, each pair shown as its grouping shows the rows.
QList<QStringList> unevenSpreadByQuery(const QStringList& dayIds, const QStringList& dayNames)
{
    QHash<QString, QString> dayName;
    for (int d = 0; d < dayIds.size(); ++d)
        dayName.insert(keyOf(dayIds[d]), dayNames[d]);
    const QueryResult counts = timetableDb.query(u"select cn, kn, ad, count(*) from pn where ad in "_s
                                                     + inPlaceholders(int(dayIds.size()))
                                                     + u" group by cn, kn, ad order by cn, kn, ad"_s,
                                                 bound(dayIds));
    QList<QStringList> listed;
    int r = 0;
    while (r < counts.rowCount()) {
        const QString cls = counts.text(r, 0);
        const QString subject = counts.text(r, 1);
        int highest = 0;
        int lowest = 0;
        int daysWith = 0;
        QString busiest;
        for (; r < counts.rowCount() && equalsNoCase(counts.text(r, 0), cls) && equalsNoCase(counts.text(r, 1), subject);
             ++r) {
            const int n = counts.value(r, 3).toInt();
            if (daysWith == 0 || n > highest) {
                highest = n;
                busiest = counts.text(r, 2);
            }
            lowest = daysWith == 0 ? n : std::min(lowest, n);
            ++daysWith;
        }
        if (daysWith < dayIds.size())
            lowest = 0;
        if (highest - lowest >= 2)
            listed << QStringList{cls, subject, dayName.value(keyOf(busiest))};
    }
    return listed;
}

} // namespace

const QueryResult* TeacherCountTables::lessons()
{
    if (!lessons_)
        lessons_ = teacherScan({u"bn"_s, u"an"_s});
    return &*lessons_;
}

CountTable TeacherCountTables::periods(const QString& className, CountScope scope)
{
    const QStringList periods = lessonPeriodNames();
    if (periods.isEmpty())
        return {};
    return teacherCounts(periods, u"bn"_s, className, scope, *lessons(), 4);
}

CountTable TeacherCountTables::days(const QString& className, CountScope scope)
{
    const QStringList days = dayNames();
    if (days.isEmpty())
        return {};
    return teacherCounts(days, u"an"_s, className, scope, *lessons(), 5);
}

CountTable slotSubjectCounts()
{
    CountTable table;
    const QStringList subjects = column(timetableDb.query(u"select kn from kn order by id, rowid"_s), 0);
    if (subjects.isEmpty())
        return table;
    table.built = true;
    table.heading << u"星期"_s << u"节次"_s << subjects;
    const QHash<QString, QList<int>> columns = columnsOf(subjects, 2);
    const QHash<QString, QString> days = slotNames(u"an"_s);
    const QHash<QString, QString> periods = slotNames(u"bn"_s);
    // One plain scan: the lessons of each day and period id by subject,
    // the slots then in id order as the database compares ids.
    const QueryResult lessons = timetableDb.query(u"select ad, bd, kn from pn"_s);
    struct Slot {
        QString day, period;
        QHash<int, int> bySubject;
    };
    NoCaseIds ids;
    QList<Slot> slotRows;
    QHash<QPair<int, int>, int> slotAt;
    QHash<int, QString> subjectText;
    for (int r = 0; r < lessons.rowCount(); ++r) {
        const QString day = lessons.text(r, 0);
        const QString period = lessons.text(r, 1);
        const QPair<int, int> key{ids.idOf(day), ids.idOf(period)};
        auto at = slotAt.constFind(key);
        if (at == slotAt.constEnd()) {
            at = slotAt.insert(key, int(slotRows.size()));
            slotRows.append({day, period, {}});
        }
        const QString subject = lessons.text(r, 2);
        const int subjectId = ids.idOf(subject);
        subjectText.insert(subjectId, subject);
        ++slotRows[*at].bySubject[subjectId];
    }
    std::sort(slotRows.begin(), slotRows.end(), [](const Slot& a, const Slot& b) {
        if (const int byDay = compareNoCase(a.day, b.day))
            return byDay < 0;
        return compareNoCase(a.period, b.period) < 0;
    });
    for (const Slot& slot : slotRows) {
        QStringList row(int(table.heading.size()));
        row[0] = days.value(keyOf(slot.day));
        row[1] = periods.value(keyOf(slot.period));
        for (const auto [subjectId, count] : slot.bySubject.asKeyValueRange())
            for (int c : columns.value(keyOf(subjectText.value(subjectId))))
                row[c] = QString::number(count);
        table.rows << row;
    }
    table.hidden = QList<bool>(table.rows.size(), false);
    return table;
}

QString dayNameOf(const QString& dayId)
{
    return firstName(u"an"_s, dayId);
}

QString periodNameOf(const QString& periodId)
{
    return firstName(u"bn"_s, periodId);
}

QList<int> descendingOrder(const QStringList& keys)
{
    QList<int> order(keys.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    // 0 numbers, 1 other texts, 2 empty cells.
    const auto rank = [](const QString& key) {
        if (key.isEmpty())
            return 2;
        return parseStrictNumber(key, true) ? 0 : 1;
    };
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const QString& ka = keys[a];
        const QString& kb = keys[b];
        const int ra = rank(ka);
        const int rb = rank(kb);
        if (ra != rb)
            return ra < rb;
        if (ra == 0)
            return *parseStrictNumber(ka, true) > *parseStrictNumber(kb, true);
        return compareNoCase(ka, kb) > 0;
    });
    return order;
}

QList<QStringList> threeInARow(const QString& lastDayId, bool withPublic)
{
    const QueryResult periods =
        timetableDb.query(u"select id, g, ap from bn where bn <> '' order by id, rowid"_s);
    QString lastMorning;
    QString firstAfternoon;
    for (int r = 0; r < periods.rowCount(); ++r) {
        const QString id = periods.text(r, 0);
        const QString half = periods.text(r, 2);
        if (equalsNoCase(half, morning) && (lastMorning.isEmpty() || id > lastMorning))
            lastMorning = id;
        if (equalsNoCase(half, afternoon) && (firstAfternoon.isEmpty() || id < firstAfternoon))
            firstAfternoon = id;
    }
    // Without an afternoon period the second run starts after the morning.
    if (firstAfternoon.isEmpty())
        for (int r = 0; r < periods.rowCount(); ++r) {
            const QString id = periods.text(r, 0);
            if ((lastMorning.isEmpty() || id > lastMorning) && (firstAfternoon.isEmpty() || id < firstAfternoon))
                firstAfternoon = id;
        }

    QList<QStringList> ranges(2);
    for (int r = 0; r < periods.rowCount(); ++r) {
        if (!withPublic && !equalsNoCase(periods.text(r, 1), lessonPeriod))
            continue;
        const QString id = periods.text(r, 0);
        if (!lastMorning.isEmpty() && id <= lastMorning)
            ranges[0] << id;
        if (!firstAfternoon.isEmpty() && id >= firstAfternoon)
            ranges[1] << id;
    }
    ranges.removeIf([](const QStringList& range) { return range.size() < 3; });
    const int lastDay = lastDayId.toInt();
    QStringList days;
    for (int d = 1; d <= lastDay; ++d)
        days << formatId3(d);
    if (ranges.isEmpty() || days.isEmpty())
        return {};
    if (std::optional<QList<QStringList>> listed = runsInMemory(ranges, days))
        return *listed;
    return runsByQuery(ranges, days);
}

QList<QStringList> sharedSlots(const QString& teacher1, const QString& teacher2)
{
    // One row per lesson of teacher1 (day, period and week list), however
    // many classes it has; the names are those of its first row.
    const QueryResult rows = timetableDb.query(
        u"select a.an, a.bn, min(a.rowid) as first from pn a where a.tn = ?"
        " and exists (select 1 from pn b where b.tn = ? and b.an = a.an and b.bn = a.bn)"
        " group by a.ad, a.bd, a.wk order by a.ad, a.bd, first"_s,
        {teacher1, teacher2});
    QList<QStringList> listed;
    for (int r = 0; r < rows.rowCount(); ++r)
        listed << QStringList{rows.text(r, 0), rows.text(r, 1)};
    return listed;
}

QList<QStringList> teachersInBothPeriods(const QString& period1Id, const QString& period2Id)
{
    // One read of the two periods' lessons; the days and the matching in memory.
    const QueryResult lessons =
        timetableDb.query(u"select tn, ad, bd from pn where bd in (?, ?)"_s, {period1Id, period2Id});
    NoCaseIds ids;
    QSet<int> days;
    for (int d = 1; d <= 7; ++d)
        days.insert(ids.idOf(formatId3(d)));
    const int first = ids.idOf(period1Id);
    // The (teacher, day) pairs of the first period, then of the second.
    QSet<QPair<int, int>> withFirst;
    QList<QPair<int, int>> withSecond;
    for (int r = 0; r < lessons.rowCount(); ++r) {
        const int day = ids.idOf(lessons.text(r, 1));
        if (!days.contains(day))
            continue;
        const QPair<int, int> taught{ids.idOf(lessons.text(r, 0)), day};
        if (ids.idOf(lessons.text(r, 2)) == first)
            withFirst.insert(taught);
        else
            withSecond.append(taught);
    }
    QSet<int> teachers;
    for (const QPair<int, int>& taught : withSecond)
        if (withFirst.contains(taught))
            teachers.insert(taught.first);
    QList<QStringList> listed;
    if (teachers.isEmpty())
        return listed;
    const QueryResult rows = timetableDb.query(u"select id, tn from tn order by id, rowid"_s);
    for (int r = 0; r < rows.rowCount(); ++r)
        if (teachers.contains(ids.idOf(rows.text(r, 1))))
            listed << QStringList{rows.text(r, 0), rows.text(r, 1)};
    return listed;
}

QList<QStringList> unevenSpread(const QString& lastDayId)
{
    const QueryResult named =
        timetableDb.query(u"select id, an from an where an <> '' and id <= ? order by id, rowid"_s, {lastDayId});
    QStringList dayIds;
    QStringList dayNames;
    QSet<QString> seen;
    for (int r = 0; r < named.rowCount(); ++r) {
        const QString key = keyOf(named.text(r, 0));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        dayIds << named.text(r, 0);
        dayNames << named.text(r, 1);
    }
    if (dayIds.isEmpty())
        return {};
    if (std::optional<QList<QStringList>> listed = unevenSpreadInMemory(dayIds, dayNames))
        return *listed;
    return unevenSpreadByQuery(dayIds, dayNames);
}

QList<QStringList> sameSubjectInPeriod(const QString& periodId)
{
    const QueryResult rows = timetableDb.query(
        u"select cn, kn from pn where bd = ? group by cn, kn having count(*) >= 2 order by cn, kn"_s, {periodId});
    QList<QStringList> listed;
    for (int r = 0; r < rows.rowCount(); ++r)
        listed << QStringList{rows.text(r, 0), rows.text(r, 1)};
    return listed;
}

QList<QStringList> lessonsOf(const QStringList& classes, const QStringList& periodIds, const QStringList& subjects)
{
    if (classes.isEmpty() || periodIds.isEmpty() || subjects.isEmpty())
        return {};
    QVariantList params = bound(classes);
    params << bound(periodIds) << bound(subjects);
    const QueryResult rows = timetableDb.query(u"select cn, ad, bd, kn from pn where cn in "_s
                                                   + inPlaceholders(int(classes.size())) + u" and bd in "_s
                                                   + inPlaceholders(int(periodIds.size())) + u" and kn in "_s
                                                   + inPlaceholders(int(subjects.size()))
                                                   + u" order by cn, ad, bd, kn, rowid"_s,
                                               params);
    const QHash<QString, QString> days = slotNames(u"an"_s);
    const QHash<QString, QString> periods = slotNames(u"bn"_s);
    QList<QStringList> listed;
    for (int r = 0; r < rows.rowCount(); ++r)
        listed << QStringList{rows.text(r, 0), days.value(keyOf(rows.text(r, 1))), periods.value(keyOf(rows.text(r, 2))),
                              rows.text(r, 3)};
    return listed;
}
