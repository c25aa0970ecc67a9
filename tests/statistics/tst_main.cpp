/*
 * Entry point of the statistics test program, handing runTestStatistics to TEST_MAIN.
 */
#include "coretestmain.h"

int runTestStatistics(int, char**);

TEST_MAIN(runTestStatistics)
