/*
 * Small file helpers with plain Qt calls: reading and writing whole files, copying a template into
 * place, and listing or snapshotting a folder. Reads return empty on failure, while a failed write
 * or copy stops the run with qFatal.
 */
#include "testfiles.h"

#include <QDir>
#include <QFile>

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile f(path);
    // A short write counts as a failure just like a failed open.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
}

void copyWritable(const QString& src, const QString& dst)
{
    if (!QFile::copy(src, dst))
        qFatal("cannot copy %s to %s", qPrintable(src), qPrintable(dst));
    // Owner read and write only; the result of setPermissions is not checked.
    QFile::setPermissions(dst, QFile::ReadOwner | QFile::WriteOwner);
}

QStringList folderEntries(const QString& path)
{
    return QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

FolderSnapshot folderSnapshot(const QString& path)
{
    FolderSnapshot s;
    const QDir dir(path);
    // Only files, hidden included; unlike folderEntries, subfolders and system entries are left
    // out.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden, QDir::Name))
        s.insert(name, fileBytes(dir.filePath(name)));
    return s;
}
