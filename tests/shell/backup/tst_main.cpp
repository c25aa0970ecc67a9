/*
 * Hands the three test runners declared below to TEST_MAIN, so they run as one test executable.
 */
#include "testmain.h"

int runTestTimetableCopy(int, char**);
int runTestForm19(int, char**);
int runTestFrmLogin(int, char**);

TEST_MAIN(runTestTimetableCopy, runTestForm19, runTestFrmLogin)
