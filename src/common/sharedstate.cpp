#include "sharedstate.h"

Database systemDb;
Database timetableDb;
QueryResult sharedRecordset1;
QueryResult sharedRecordset2;
QueryResult sharedRecordset3;
QueryResult sharedRecordset4;
qint16 failureFlag = 0;
qint16 recordExists = 0;
QString validatedText;
QString openTimetableName;
QString openTimetablePath;
qint16 timetableOpened = 0;
QString systemDbPath;
FileSystem* fileSystem = nullptr;

void resetSharedState()
{
    sharedRecordset1 = {};
    sharedRecordset2 = {};
    sharedRecordset3 = {};
    sharedRecordset4 = {};
    timetableDb.close();
    systemDb.close();
    failureFlag = 0;
    recordExists = 0;
    validatedText.clear();
    openTimetableName.clear();
    openTimetablePath.clear();
    timetableOpened = 0;
    systemDbPath.clear();
    fileSystem = nullptr;
}
