/*
 * Registers the error-report and upgrade test runners as one program's entry point.
 */
#include "testmain.h"

int runTestErrorReport(int, char**);
int runTestUpgrade(int, char**);

TEST_MAIN(runTestErrorReport, runTestUpgrade)
