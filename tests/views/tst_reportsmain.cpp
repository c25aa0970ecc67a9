#include "coretestmain.h"

int runTestMasterTable(int, char**);
int runTestSchedulingReport(int, char**);

TEST_MAIN(runTestMasterTable, runTestSchedulingReport)
