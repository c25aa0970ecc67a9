#include "testmain.h"

int runTestMasterTable(int, char**);
int runTestForm7(int, char**);
int runTestSchedulingReport(int, char**);
int runTestForm17(int, char**);

TEST_MAIN(runTestMasterTable, runTestForm7, runTestSchedulingReport, runTestForm17)
