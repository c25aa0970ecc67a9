#include "testmain.h"

int runTestCompleteness(int, char**);

TEST_MAIN(runTestCompleteness)
