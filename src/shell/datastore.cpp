#include "datastore.h"
#include "common/sharedstate.h"
#include "settings.h"

void openSystemDatabase()
{
    const QString path = programFile(QStringLiteral("pk.mdb"));
    const QString key = QString::fromLatin1(settings::systemDbPassword);
    systemDb.open(path, key);
    timetableDb.open(path, key);
    sharedRecordset1 = {};
    sharedRecordset2 = {};
    sharedRecordset3 = {};
    sharedRecordset4 = {};
}

void closeAllData()
{
    sharedRecordset1 = {};
    sharedRecordset2 = {};
    sharedRecordset3 = {};
    sharedRecordset4 = {};
    timetableDb.close();
    systemDb.close();
}
