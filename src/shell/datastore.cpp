#include "datastore.h"
#include "common/sharedstate.h"
#include "settings.h"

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
