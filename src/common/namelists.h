#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

// Quoted name lists: each name in single quotes with inner quotes doubled,
// joined by "," without blanks; "''" for no name.
QString sqlQuoted(const QString& text);
QString sqlListFromNames(const QStringList& names);
// Takes a quoted name list apart entry by entry, by the rules of SQL text
// literals, so a name holding ' or , comes back whole. "''" gives no name.
QStringList namesFromSqlList(const QString& quotedList);

// A stored quoted name list as a bound `in` list: the placeholders
// ("(?, ?)", "()" for no name) and the names to bind, so that the stored text
// never becomes part of a statement:
//   const BoundNameList days = boundNameList(storedColname);
//   timetableDb.query("select * from an where an in " + days.placeholders, days.values);
struct BoundNameList {
    QString placeholders;
    QVariantList values;
};
BoundNameList boundNameList(const QString& quotedList);
