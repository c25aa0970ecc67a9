#include "testmain.h"

int runTestStatistics(int, char**);
int runTestForm13(int, char**);

TEST_MAIN(runTestStatistics, runTestForm13)
