/*
 * Entry point of this test binary, handing runTestForm13 to TEST_MAIN.
 */
#include "testmain.h"

int runTestForm13(int, char**);

TEST_MAIN(runTestForm13)
