/*
 * Declares the bench table test's run function and passes it to TEST_MAIN.
 */
#include "coretestmain.h"

int runTestBenchTable(int, char**);

TEST_MAIN(runTestBenchTable)
