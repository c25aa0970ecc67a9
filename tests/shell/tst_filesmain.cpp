/*
 * Runs the timetable list, timetable copy, file action and backup check test suites as one test
 * program.
 */
#include "testmain.h"

int runTestTimetableList(int, char**);
int runTestTimetableCopy(int, char**);
int runTestFileActions(int, char**);
int runTestBackupChecks(int, char**);

TEST_MAIN(runTestTimetableList, runTestTimetableCopy, runTestFileActions, runTestBackupChecks)
