/*
 * Hands the Form12 test runner to TEST_MAIN as a test executable of its own.
 */
#include "testmain.h"

int runTestForm12(int, char**);

TEST_MAIN(runTestForm12)
