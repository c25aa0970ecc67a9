#include "testmain.h"

int runTestMasterTable(int, char**);
int runTestForm7(int, char**);

TEST_MAIN(runTestMasterTable, runTestForm7)
