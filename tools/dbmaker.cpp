#include "dbmaker.h"
#include "common/password.h"
#include "platform/database.h"
#include "settings.h"

#include <QFile>

namespace {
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
    tx.commit();
}
