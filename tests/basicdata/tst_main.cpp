#include "testmain.h"

int runTestCompleteness(int, char**);
int runTestBasicLists(int, char**);
int runTestForm6(int, char**);

TEST_MAIN(runTestCompleteness, runTestBasicLists, runTestForm6)
