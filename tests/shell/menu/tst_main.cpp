/*
 * Hands the Form4 and completeness test runners to TEST_MAIN as one test executable.
 */
#include "testmain.h"

int runTestForm4(int, char**);
int runTestCompleteness(int, char**);

TEST_MAIN(runTestForm4, runTestCompleteness)
