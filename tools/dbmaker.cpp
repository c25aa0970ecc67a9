/*
 * Builds the program's system database and empty timetable template from schema scripts stored as
 * embedded resources, and keeps a program folder's copies current. updateProgramData creates
 * pk.mdb once, then rebuilds the template in a temporary file and replaces the folder's copy only
 * when the bytes differ.
 */
#include "dbmaker.h"
#include "common/password.h"
#include "platform/database.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// A missing resource throws AppError rather than returning empty text.
QString schemaText(const QString& name)
{
    QFile f(QStringLiteral(":/schema/") + name);
    if (!f.open(QIODevice::ReadOnly))
        throw AppError(2, QStringLiteral("没有数据库结构 %1").arg(name));
    return QString::fromUtf8(f.readAll());
}
} // namespace

void writeSystemDatabase(const QString& path)
{
    Database db;
    db.create(path, QString::fromLatin1(settings::systemDbPassword));
    // commit is reached only after every script and insert succeeded.
    Transaction tx(db);
    db.executeScript(schemaText(QStringLiteral("pk.sql")));
    db.execute(QStringLiteral("insert into pw (pw) values (?)"),
               {storedPasswordForm(QString::fromLatin1(settings::initialLoginPassword))});
    tx.commit();
}

void writeTimetableTemplate(const QString& path)
{
    Database db;
    db.create(path);
    Transaction tx(db);
    db.executeScript(schemaText(QStringLiteral("rq61839.sql")));
    db.executeScript(schemaText(QStringLiteral("indexes.sql")));
    tx.commit();
}

namespace {
// A missing or unreadable file yields empty bytes, so a missing template compares unequal.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

void updateProgramData(const QString& folder)
{
    const QDir dir(folder);
    const QString pk = dir.filePath(QStringLiteral("pk.mdb"));
    if (!QFileInfo::exists(pk)) {
        // Written beside and renamed into place, so an interrupted build never
        // leaves a half-written system database that a later build would keep.
        const QString part = pk + QStringLiteral(".part");
        // Clears a leftover from an interrupted run, since the writers expect no existing file.
        QFile::remove(part);
        writeSystemDatabase(part);
        if (!QFile::rename(part, pk))
            throw AppError(2, QStringLiteral("不能写入 %1").arg(pk));
    }

    const QString templatePath = dir.filePath(QStringLiteral("rq61839.mdb"));
    const QString fresh = templatePath + QStringLiteral(".part");
    QFile::remove(fresh);
    writeTimetableTemplate(fresh);
    // The fresh build is read into memory and its file deleted, so only the contents are compared.
    const QByteArray bytes = fileBytes(fresh);
    QFile::remove(fresh);
    if (bytes.isEmpty())
        throw AppError(2, QStringLiteral("不能写入 %1").arg(templatePath));
    // Identical contents leave the existing file untouched.
    if (fileBytes(templatePath) == bytes)
        return;
    // QSaveFile replaces the target only on a successful commit.
    QSaveFile out(templatePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        throw AppError(2, QStringLiteral("不能写入 %1").arg(templatePath));
}
