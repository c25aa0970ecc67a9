#pragma once
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Files as a test reads and writes them, without the program's file seam.

// The bytes of a file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);
// Writes the whole file, replacing it; a failure ends the test run.
void writeFile(const QString& path, const QByteArray& content);
// Copies src to dst and makes the copy writable (the template may be read-only).
void copyWritable(const QString& src, const QString& dst);
// Names of the entries of a folder (files and folders, hidden ones included), sorted.
QStringList folderEntries(const QString& path);

// Every file of a folder (hidden ones included) with its bytes.
using FolderSnapshot = QMap<QString, QByteArray>;
FolderSnapshot folderSnapshot(const QString& path);
