#include "testmain.h"

int runTestTimetableList(int, char**);

TEST_MAIN(runTestTimetableList)
