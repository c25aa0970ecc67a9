#pragma once
#include <QString>
#include <QVariant>

// Generic statements on the open timetable (timetableDb). Table and column
// names are the caller's fixed names and are refused unless they are plain
// identifiers; every value is a bound parameter. Text equality ignores letter
// case, as the database compares text. A database error goes to the caller.

// The next basic-list id of the table: one more than the largest id made of
// exactly three ASCII digits, 1 when there is none. failureFlag becomes -1
// (without a message) when that number passes 999, else 0. sharedRecordset1
// holds the table's rows in descending id order.
int nextTableId(const QString& table);

// 1..999 as a three-digit id ("001", "010", "100"); any other number gives "".
QString formatId3(int number);

// Inserts one row whose first count columns, in the table's column order, take
// value1..value(count) as text; the other columns keep their defaults. A count
// outside 1..7 writes nothing.
void insertRowValues(const QString& table, int count, const QVariant& value1 = {}, const QVariant& value2 = {},
                     const QVariant& value3 = {}, const QVariant& value4 = {}, const QVariant& value5 = {},
                     const QVariant& value6 = {}, const QVariant& value7 = {});
// insertRowValues for many rows of one table, each row's values in order (a
// row shorter than count leaves the rest empty text): the columns are read
// once and one statement is run for every row.
void insertRows(const QString& table, int count, const QList<QVariantList>& rows);

// Sets column of the first row whose keyColumn equals keyValue to newValue,
// stored in newValue's own type (a number stays a number). No matching row:
// nothing changes. sharedRecordset1 holds the table's rows afterwards.
void setFieldByKey(const QString& table, const QString& keyColumn, const QString& keyValue, const QString& column,
                   const QVariant& newValue);

// Adds amount (may be negative) to column in every row whose keyColumn equals
// keyValue.
void addToFieldWhere(const QString& table, const QString& keyColumn, const QString& keyValue, const QString& column,
                     int amount);

// Every row whose column equals oldValue takes newValue there.
void renameValue(const QString& table, const QString& column, const QString& oldValue, const QString& newValue);

void deleteAllRows(const QString& table);
void deleteRowsWhereField(const QString& table, const QString& column, const QString& value);
void deleteRowsWhereTwoFields(const QString& table, const QString& column1, const QString& value1,
                              const QString& column2, const QString& value2);
void deleteRowsWhereThreeFields(const QString& table, const QString& column1, const QString& value1,
                                const QString& column2, const QString& value2, const QString& column3,
                                const QString& value3);
void deleteRowsWhereFourFields(const QString& table, const QString& column1, const QString& value1,
                               const QString& column2, const QString& value2, const QString& column3,
                               const QString& value3, const QString& column4, const QString& value4);
