#pragma once
#include "basiclists.h"

#include <QString>
#include <QStringList>

// Names pasted from a spreadsheet into one of the seven free lists.

// The most rows of a pasted block that are read; rows after it are dropped.
constexpr int importRowLimit = 999;

// The first cell of each of the block's first importRowLimit rows, in order,
// U+0020 blanks removed at both ends. Rows end at CR LF, CR or LF alike (a
// spreadsheet on Windows puts CR LF, one on Linux LF); cells end at a tab.
// Empty results stay in the list, so a row's position is kept.
QStringList firstColumnCells(const QString& block);

struct NameImportResult {
    bool imported;
    int added;       // imported: the number of new rows
    QString message; // not imported: the refusal to show
};

// Appends to the list the names of the block's first column that it does not
// hold yet (letter case ignored), in the block's order, each with the next id
// counting up from the largest. Empty cells are ignored. Refused, with the
// list unchanged, when a name is longer than 20 characters, when the block
// holds a name twice, when a teacher would be named "无教师", or when the ids
// of the new names would pass 999. The names are staged in dn, and the whole
// import runs in one transaction: a refusal or an error leaves dn and the
// list as they were. failureFlag is -1 after a refusal, 0 otherwise.
NameImportResult importNames(BasicList list, const QString& block);
