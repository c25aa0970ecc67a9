#pragma once
#include <QString>

#include <span>

// Writing the nine basic lists of the open timetable (timetableDb) and
// carrying each change into the tables that hold copies of the values.
//
// The split with the basic-data window: these functions decide and write;
// they show nothing. A refusal comes back as an outcome with the exact
// message text, which the window shows through dialogs().inform, and a
// committed save comes back with the text the edited cell takes. A database
// error is thrown as AppError; every change of one call runs in one
// transaction, so after an error every table is as it was before the call.
//
// Text equality ignores letter case, as the database compares text. Values
// go into statements only as bound parameters.

// The nine lists, numbered as the window's tabs.
enum class BasicList {
    Teachers = 0,   // tn
    Subjects = 1,   // kn
    Classes = 2,    // cn
    Grades = 3,     // gn
    Groups = 4,     // jn: teaching-research groups
    Places = 5,     // rm
    Days = 6,       // an: day slots
    Periods = 7,    // bn: period slots
    Activities = 8, // jt: collective activities or personal reasons
};

// The edited column of a list grid; the values are the grid's column numbers.
enum class ListField {
    Id = 0,
    Name = 1,
    Capacity = 2, // rm.bs, the places list only
};

struct BasicListInfo {
    BasicList list;
    const char* table;      // the list table
    const char* nameColumn; // the name column, named like the table
    int columnCount;        // columns of the table, as a new row fills them
    // Day and period slots: a fixed number of rows whose ids never change by
    // editing; a delete empties the slot instead of removing it.
    bool isSlot;
    // A change of a name of this list empties the copy area `area`, which
    // holds class names and day*period slots.
    bool emptiesCopyArea;
    const char* selectionMessage; // "删除" with no row chosen
    const char* questionPrefix;   // the delete question: prefix, name, ending
    const char* questionEnding;
};

// The nine lists in tab order.
std::span<const BasicListInfo> basicLists();
const BasicListInfo& basicList(BasicList list);

// What a delete of the entry does to a row holding a copy of its name.
enum class OnDelete {
    Nothing,    // the row goes with another copy of the same row, or an id
    DeleteRow,  // the row depends on the entry and is deleted
    EmptyValue, // the row stays; the copy becomes the empty text
};

// One column that holds a copy of a basic-list id or name. A rename rewrites
// every copy of the old value; a delete applies onDelete to the rows whose
// copy of the name is the deleted name.
struct ValueCopy {
    BasicList list;
    ListField field;
    const char* table;
    const char* column;
    OnDelete onDelete;
    // Only lessons held in a place (pn.rmn not empty): a lesson in a class's
    // own room holds the class's name in pn.rm, and a class may be named like
    // a place.
    bool placeLessonsOnly;
};

// Every copy, in the order a rename rewrites them. The day and period ids
// (pn.ad, pn.bd) follow only slot moves: no save retypes a slot's id.
std::span<const ValueCopy> valueCopies();

// The typed text as a cell stores it: cut before its first line break, other
// control characters (tabs) made blanks, then the blanks at both ends
// removed (U+0020 and the full-width U+3000).
QString cleanCellEntry(const QString& typed);

struct SaveResult {
    enum Kind {
        Refused,   // message is to be shown; nothing written; the editor stays
        Unchanged, // the stored value already is the entry; nothing written
        Saved,     // written, with the copies carried
    };
    Kind kind;
    QString text;    // Unchanged, Saved: what the cell shows now
    QString message; // Refused: the message to show
};

// Saves one edited cell of the row whose id is key: the id, the name or (on
// the places list) the class capacity, from the text as typed. The entry is
// cleaned (cleanCellEntry) and validated as the cells are: ids are three
// digits 001..999, not yet taken; names 1..20 characters, not yet held by
// another row of the list (letter case ignored; a change of letter case only
// finds the row itself and is refused); a teacher is never named "无教师";
// capacities are numbers of at most 6 characters whose value rounded half
// to even lies in 1..999, stored as that whole number ("010" -> "10").
// A changed id or name whose old value was not blank is carried into every
// copy (valueCopies), and a changed class, day or period name empties the
// copy area, all in one transaction. The slot ids of days and periods are
// refused. The duplicate tests leave the list's rows in sharedRecordset3, a
// write leaves them in sharedRecordset1.
SaveResult saveListCell(BasicList list, ListField field, const QString& key, const QString& typed);

// The question asked before a delete, e.g. "确认删除 张三  的教师吗?".
QString deleteQuestion(BasicList list, const QString& name);

// Deletes the entry whose id is key with its dependent rows, in one
// transaction: a row of a free list is deleted, a day or period slot keeps
// its row and id and is emptied (a period's nature and half day too). Rows
// holding the entry's name are deleted or have the name emptied as
// valueCopies says, and a class, day or period delete empties the copy area.
// An entry still without a name has no copies: only its own row is deleted
// or emptied. Returns false, changing nothing, when no row has the id.
bool deleteListEntry(BasicList list, const QString& key);

struct AddResult {
    bool added;
    QString id;      // added: the new row's id
    QString message; // not added: the message to show
};

// "新增" on a free list: a row with the next id (the largest plus one) and
// the empty text in every other column; refused with its message once the
// next id would pass 999. Day and period slots take no new rows (AppError).
// failureFlag and sharedRecordset1 are left as nextTableId leaves them.
AddResult addListEntry(BasicList list);
