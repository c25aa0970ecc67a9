#include "sharedstate.h"

#include <vector>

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

namespace {
// A function-local static, so a registration made while another file's
// globals are initialised finds the list already built.
std::vector<std::function<void()>>& stateResets()
{
    static std::vector<std::function<void()>> resets;
    return resets;
}

void resetShellState()
{
    clearSharedRecordsets();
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

const bool shellStateRegistered = registerStateReset(resetShellState);
} // namespace

void clearSharedRecordsets()
{
    sharedRecordset1 = {};
    sharedRecordset2 = {};
    sharedRecordset3 = {};
    sharedRecordset4 = {};
}

bool registerStateReset(std::function<void()> reset)
{
    stateResets().push_back(std::move(reset));
    return true;
}

void resetAllState()
{
    // Latest first: a higher layer's state may still point into a lower one's.
    const auto& resets = stateResets();
    for (auto it = resets.rbegin(); it != resets.rend(); ++it)
        (*it)();
}
