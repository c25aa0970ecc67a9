#include "testmain.h"

int runTestCompleteness(int, char**);
int runTestBasicLists(int, char**);

TEST_MAIN(runTestCompleteness, runTestBasicLists)
