#pragma once
// Reading a timetable back as text rows. Widget-free.
#include "platform/database.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Each row of the query on db as its values joined by "|".
QStringList queryRows(Database& db, const QString& sql, const QVariantList& params = {});
// The rows of a table of another timetable file, in rowid order.
QStringList fileRows(const QString& path, const QString& table);
// Every row of each of the tables of the open timetable, by table.
QMap<QString, QStringList> tableContents(const QStringList& tables);

// pn as "rowid|cn|ad|an|bd|bn|kn|tn|id|jd|rm|jm|lk|wkn|wk|rmn|zk", in rowid order.
QStringList lessonRows();
// Every row of pn with its rowid, each value as its storage type and bytes.
QStringList storedLessons();
// The whole open timetable file as it lies on disk.
QByteArray timetableFileBytes();
