/*
 * Validates and writes the nine basic lists, driven by two constant tables: lists gives each
 * list's table, name column, column count and flags, and copies names every column elsewhere that
 * repeats a list's id or name. A cell save cleans and checks the entry, then writes it and carries
 * the old-to-new value into every matching copy. A delete removes or empties the entry's own row,
 * then applies each copy's OnDelete rule to rows holding its name. Each writing call wraps its
 * changes in one Transaction that is committed only at the end.
 */
#include "basiclists.h"

#include "common/lookups.h"
#include "common/sharedstate.h"
#include "common/tablestatements.h"
#include "platform/database.h"
#include "platform/dberror.h"
#include "platform/numbers.h"
#include "platform/textcompare.h"

#include <array>

namespace {

using namespace Qt::StringLiterals;

// Rows must stay in BasicList order, because basicList indexes this array by the enum's value.
// Only days and periods are slots, and only classes, days and periods empty the copy area on a
// name change or delete.
constexpr std::array<BasicListInfo, 9> lists{{
    {BasicList::Teachers, "tn", "tn", 4, false, false, "选中教师", "确认删除 ", "  的教师吗?"},
    {BasicList::Subjects, "kn", "kn", 3, false, false, "选中科目", "确认删除  ", "  的科目吗?"},
    {BasicList::Classes, "cn", "cn", 2, false, true, "选中班级", "确认删除  ", "  班级吗?"},
    {BasicList::Grades, "gn", "gn", 2, false, false, "选中年级", "确认删除  ", "  年级吗?"},
    {BasicList::Groups, "jn", "jn", 2, false, false, "选中教研组", "确认删除  ", "  教研组吗?"},
    {BasicList::Places, "rm", "rm", 3, false, false, "选中地点", "确认删除  ", "  地点吗?"},
    {BasicList::Days, "an", "an", 2, true, true, "选中星期", "确认删除  ", "  的星期吗?"},
    {BasicList::Periods, "bn", "bn", 5, true, true, "选中节次", "确认删除  ", "  的节次吗?"},
    {BasicList::Activities, "jt", "jt", 2, false, false, "选中活动", "确认删除  ", "  活动吗?"},
}};

// A delete finds the dependent rows by the entry's name, so id copies take
// no part in it.
constexpr std::array<ValueCopy, 29> copies{{
    {BasicList::Teachers, ListField::Id, "pn", "id", OnDelete::Nothing, false},
    {BasicList::Teachers, ListField::Id, "fn", "id", OnDelete::Nothing, false},
    {BasicList::Teachers, ListField::Id, "tn1", "id", OnDelete::Nothing, false},
    {BasicList::Teachers, ListField::Name, "pn", "tn", OnDelete::DeleteRow, false},
    {BasicList::Teachers, ListField::Name, "fn", "tn", OnDelete::DeleteRow, false},
    {BasicList::Teachers, ListField::Name, "tn1", "tn", OnDelete::DeleteRow, false},
    {BasicList::Teachers, ListField::Name, "gkn", "tn", OnDelete::DeleteRow, false},
    {BasicList::Subjects, ListField::Id, "fn", "kd", OnDelete::Nothing, false},
    {BasicList::Subjects, ListField::Name, "fn", "kn", OnDelete::DeleteRow, false},
    {BasicList::Subjects, ListField::Name, "pn", "kn", OnDelete::DeleteRow, false},
    {BasicList::Subjects, ListField::Name, "gkn", "kn", OnDelete::DeleteRow, false},
    {BasicList::Classes, ListField::Id, "fn", "cd", OnDelete::Nothing, false},
    {BasicList::Classes, ListField::Id, "gkn", "id", OnDelete::Nothing, false},
    {BasicList::Classes, ListField::Name, "fn", "cn", OnDelete::DeleteRow, false},
    {BasicList::Classes, ListField::Name, "pn", "cn", OnDelete::DeleteRow, false},
    {BasicList::Classes, ListField::Name, "gkn", "cn", OnDelete::DeleteRow, false},
    {BasicList::Grades, ListField::Name, "tn", "gn", OnDelete::EmptyValue, false},
    {BasicList::Groups, ListField::Name, "tn", "jn", OnDelete::EmptyValue, false},
    {BasicList::Places, ListField::Name, "pn", "rm", OnDelete::DeleteRow, true},
    // A lesson in the place also holds its name in rmn; it goes with its rm.
    {BasicList::Places, ListField::Name, "pn", "rmn", OnDelete::Nothing, false},
    {BasicList::Activities, ListField::Name, "tn1", "jt", OnDelete::EmptyValue, false},
    {BasicList::Days, ListField::Id, "pn", "ad", OnDelete::Nothing, false},
    {BasicList::Days, ListField::Name, "pn", "an", OnDelete::DeleteRow, false},
    {BasicList::Days, ListField::Name, "gkn", "an", OnDelete::DeleteRow, false},
    {BasicList::Days, ListField::Name, "tn1", "an", OnDelete::DeleteRow, false},
    {BasicList::Periods, ListField::Id, "pn", "bd", OnDelete::Nothing, false},
    {BasicList::Periods, ListField::Name, "pn", "bn", OnDelete::DeleteRow, false},
    {BasicList::Periods, ListField::Name, "gkn", "bn", OnDelete::DeleteRow, false},
    {BasicList::Periods, ListField::Name, "tn1", "bn", OnDelete::DeleteRow, false},
}};

// The reserved teacher name, refused as a teacher name with letter case ignored.
const QString noTeacher = u"无教师"_s;

// A table or column name of the tables above.
QString sqlName(const char* name) { return QString::fromLatin1(name); }
// The messages in lists are UTF-8 literals, so they are read as UTF-8 rather than through
// sqlName's Latin-1.
QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// A refusal carries only the message; the text stays empty.
SaveResult refused(const QString& message) { return {SaveResult::Refused, QString(), message}; }

// Line feed, carriage return, vertical tab, form feed, NEL and the Unicode line and paragraph
// separators all count as line breaks.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0x85) || c == QChar(0x2028) ||
           c == QChar(0x2029);
}

// Exactly three ASCII digits: "001" passes, "1", "0001" and "１２３" in full-width digits fail.
bool isThreeDigits(const QString& t)
{
    return t.size() == 3 && std::all_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The largest value comes first, e.g. most 999 and fewest 1 give "…999和 1 之间".
QString rangeMessage(const QString& what, int most, int fewest)
{
    return what + QString::number(most) + u"和 "_s + QString::number(fewest) + u" 之间"_s;
}

// The check of an id or capacity cell: the message of the first rule the
// entry breaks, or "" when it is accepted.
QString numberMessage(const QString& entry, bool idColumn, int most, int fewest)
{
    // The checks run in order, and the first one broken gives the message: a number, at most 6
    // characters, three digits for an id, then the range.
    const std::optional<double> number = parseStrictNumber(entry, true);
    if (!number)
        return u" 输入的不是数子"_s;
    // Counts characters of the cleaned entry, so "1234567" fails here even though it is a number.
    if (characterCount(entry) > 6)
        return u" 输入的数字太多"_s;
    if (idColumn && !isThreeDigits(entry))
        return u"编号用三个数字表示，如1号应为001"_s;
    // Only the rounded value is range-checked. For a capacity, "0.5" rounds to 0 and is refused,
    // while "2.5" rounds to 2 and passes. An id has already passed as three digits, so rounding
    // leaves it unchanged.
    const double whole = roundHalfEven(*number);
    if (whole > most || whole < fewest)
        return rangeMessage(u"此处数字应在 "_s, most, fewest);
    return QString();
}

QString lengthMessage(const QString& entry, int most, int fewest)
{
    // A name's length must lie between fewest and most, inclusive; saveListCell uses 1..20.
    const int length = characterCount(entry);
    if (length > most || length < fewest)
        return rangeMessage(u"此处字符个数应在 "_s, most, fewest);
    return QString();
}

// The search covers every row of the table, including the row being edited.
bool taken(const QString& table, const QString& column, const QString& value)
{
    return findFirstRow(u"select * from %1 order by id, rowid"_s.arg(Database::requireIdentifier(table)), {column},
                        {value}) >= 0;
}

// When several rows share an id, the earliest by rowid is the one read.
QueryResult rowWithId(const QString& table, const QString& id)
{
    return timetableDb.query(
        u"select * from %1 where id = ? collate nocase order by rowid limit 1"_s.arg(Database::requireIdentifier(table)),
        {id});
}

// Every copy of the list's field that holds oldValue takes newValue.
void carry(BasicList list, ListField field, const QString& oldValue, const QString& newValue)
{
    // Copies are visited in table order; entries for other lists or fields are skipped.
    for (const ValueCopy& copy : copies) {
        if (copy.list != list || copy.field != field)
            continue;
        // Only lessons held in a place are renamed, so lessons in a class's own room keep the
        // class's name in pn.rm.
        if (copy.placeLessonsOnly) {
            timetableDb.execute(u"update %1 set %2 = ? where %2 = ? collate nocase and %3 <> ''"_s.arg(
                                    sqlName(copy.table), sqlName(copy.column), u"rmn"_s),
                                {newValue, oldValue});
        } else {
            renameValue(sqlName(copy.table), sqlName(copy.column), oldValue, newValue);
        }
    }
}

// Only name copies are visited, since a delete finds dependent rows by name.
void removeDependents(BasicList list, const QString& name)
{
    for (const ValueCopy& copy : copies) {
        if (copy.list != list || copy.field != ListField::Name)
            continue;
        switch (copy.onDelete) {
        case OnDelete::Nothing:
            break;
        // Grade and group names in teacher rows, and activity names in tn1, become empty while the
        // rows stay.
        case OnDelete::EmptyValue:
            renameValue(sqlName(copy.table), sqlName(copy.column), name, u""_s);
            break;
        case OnDelete::DeleteRow:
            // Only lessons held in a place are deleted; a lesson whose pn.rm holds a class named
            // like the place survives.
            if (copy.placeLessonsOnly)
                timetableDb.execute(u"delete from %1 where %2 = ? collate nocase and %3 <> ''"_s.arg(
                                        sqlName(copy.table), sqlName(copy.column), u"rmn"_s),
                                    {name});
            else
                deleteRowsWhereField(sqlName(copy.table), sqlName(copy.column), name);
            break;
        }
    }
}

} // namespace

std::span<const BasicListInfo> basicLists() { return lists; }

// at() throws std::out_of_range for a value outside the nine lists.
const BasicListInfo& basicList(BasicList list) { return lists.at(std::size_t(list)); }

std::span<const ValueCopy> valueCopies() { return copies; }

// For example, "  张三\t李\r\n备注" is cut at the CR to "  张三\t李", the tab becomes a blank, and
// trimming gives "张三 李".
QString cleanCellEntry(const QString& typed)
{
    QString entry = typed;
    for (qsizetype i = 0; i < entry.size(); ++i) {
        if (isLineBreak(entry.at(i))) {
            entry.truncate(i);
            break;
        }
    }
    // This runs after the cut, so the remaining control characters are tabs and the like, not line
    // breaks.
    for (QChar& c : entry)
        if (c.category() == QChar::Other_Control)
            c = u' ';
    return trimNameBlanks(entry);
}

SaveResult saveListCell(BasicList list, ListField field, const QString& key, const QString& typed)
{
    const BasicListInfo& info = basicList(list);
    const QString table = sqlName(info.table);
    // Slot ids are refused before any check or database read.
    if (field == ListField::Id && list == BasicList::Days)
        return refused(u"星期总数固定，星期编号不可编辑"_s);
    if (field == ListField::Id && list == BasicList::Periods)
        return refused(u"节次总数固定，节次编号不可编辑"_s);
    // A capacity on any list other than places is thrown as AppError rather than refused.
    if (field == ListField::Capacity && list != BasicList::Places)
        throw AppError(3265, u"表 %1 没有容量字段"_s.arg(table));

    const QString entry = cleanCellEntry(typed);
    // Names take 1..20 characters; ids and capacities take the range 1..999.
    const QString message =
        field == ListField::Name ? lengthMessage(entry, 20, 1) : numberMessage(entry, field == ListField::Id, 999, 1);
    if (!message.isEmpty())
        return refused(message);
    // The parse cannot fail here because the entry already passed numberMessage. A capacity is
    // stored as its rounded whole number, e.g. "010" becomes "10" and "12.5" becomes "12"; ids and
    // names are stored as cleaned.
    const QString value = field == ListField::Capacity
                              ? QString::number(qint64(roundHalfEven(*parseStrictNumber(entry, true))))
                              : entry;

    const QString column = field == ListField::Id     ? u"id"_s
                           : field == ListField::Name ? sqlName(info.nameColumn)
                                                      : u"bs"_s;
    // The row is found by key, ignoring letter case. A row deleted since the grid was filled gives
    // a refusal, not an error.
    const QueryResult row = rowWithId(table, key);
    if (row.isEmpty())
        return refused(u"该行已不在表中，请刷新后再编辑"_s);
    const QString oldValue = row.text(0, column);
    // The comparison is exact text, so "010" against a stored "10" is Unchanged. A
    // letter-case-only change goes on to taken, which finds the row itself.
    if (value == oldValue)
        return {SaveResult::Unchanged, value, QString()};

    // Capacities have no duplicate test.
    if (field == ListField::Id && taken(table, column, value))
        return refused(u"此编号已存在"_s);
    if (field == ListField::Name) {
        if (list == BasicList::Teachers && equalsNoCase(value, noTeacher))
            return refused(u"“无教师”表示没有任课教师，不能作为教师姓名"_s);
        if (taken(table, column, value))
            return refused(u"此字符内容已存在"_s);
    }

    Transaction transaction(timetableDb);
    setFieldByKey(table, u"id"_s, key, column, value);
    // A blank old value is not carried: renaming "" would rewrite every blank copy. Capacities
    // have no copies.
    if (field != ListField::Capacity && !trimBlanks(oldValue).isEmpty()) {
        carry(list, field, oldValue, value);
        // The copy area is emptied only on a name change; an id change leaves it.
        if (field == ListField::Name && info.emptiesCopyArea)
            deleteAllRows(u"area"_s);
    }
    transaction.commit();
    return {SaveResult::Saved, value, QString()};
}

// The prefixes differ in their spacing, so each list's own text is used.
QString deleteQuestion(BasicList list, const QString& name)
{
    const BasicListInfo& info = basicList(list);
    return text(info.questionPrefix) + name + text(info.questionEnding);
}

bool deleteListEntry(BasicList list, const QString& key)
{
    const BasicListInfo& info = basicList(list);
    const QString table = sqlName(info.table);
    const QString nameColumn = sqlName(info.nameColumn);
    const QueryResult row = rowWithId(table, key);
    if (row.isEmpty())
        return false;
    // The name is read before anything is written, because the dependents are found by it.
    const QString name = row.text(0, nameColumn);
    // A blank name is no reference: rows whose copy is blank do not belong
    // to this entry.
    const bool named = !trimBlanks(name).isEmpty();

    Transaction transaction(timetableDb);
    // The slot's id and row stay. A period also loses its g, ap and n1 values.
    if (info.isSlot) {
        const QStringList slotColumns = list == BasicList::Periods
                                            ? QStringList{u"g"_s, u"ap"_s, u"n1"_s, nameColumn}
                                            : QStringList{nameColumn};
        for (const QString& column : slotColumns)
            setFieldByKey(table, u"id"_s, key, column, u""_s);
    } else if (named) {
        // The delete matches by name, not key, so every row of the list holding the same name goes
        // too.
        deleteRowsWhereField(table, nameColumn, name);
    } else {
        // Both the id and the blank name must match, so other unnamed rows stay.
        deleteRowsWhereTwoFields(table, u"id"_s, key, nameColumn, name);
    }
    // Dependents and the copy area are touched only for a named entry.
    if (named) {
        removeDependents(list, name);
        if (info.emptiesCopyArea)
            deleteAllRows(u"area"_s);
    }
    transaction.commit();
    return true;
}

AddResult addListEntry(BasicList list)
{
    const BasicListInfo& info = basicList(list);
    const QString table = sqlName(info.table);
    if (info.isSlot)
        throw AppError(3265, u"表 %1 的行数固定，不能新增"_s.arg(table));
    const int next = nextTableId(table);
    // For example, when the largest id is 999, next is 1000 and the add is refused before anything
    // is written.
    if (next > 999)
        return {false, QString(), u"编号已到最大值，请将现有最大值改小后再增加。"_s};
    // The id takes the three-digit form that saveListCell's isThreeDigits check demands.
    const QString id = formatId3(next);
    const QString empty(u""_s);
    // columnCount from lists gives how many columns the new row fills: the id, then the empty
    // text.
    insertRowValues(table, info.columnCount, id, empty, empty, empty);
    return {true, id, QString()};
}
