#include "datastore.h"
#include "common/sharedstate.h"
#include "settings.h"

const QString systemDbMissingText = QStringLiteral("找不到系统数据库文件pk.mdb，请重新安装本程序。");
const QString systemDbUnreadableText =
    QStringLiteral("系统数据库文件pk.mdb不能打开（文件已损坏、被其他程序独占或不属于本程序），请重新安装本程序。");

void openSystemDatabase()
{
    const QString path = programFile(QStringLiteral("pk.mdb"));
    const QString key = QString::fromLatin1(settings::systemDbPassword);
    systemDb.open(path, key);
    timetableDb.open(path, key);
    clearSharedRecordsets();
}

void closeAllData()
{
    clearSharedRecordsets();
    timetableDb.close();
    systemDb.close();
}
