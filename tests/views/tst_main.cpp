/*
 * Declares the Form7 and Form17 test runners and passes both to TEST_MAIN.
 */
#include "testmain.h"

int runTestForm7(int, char**);
int runTestForm17(int, char**);

TEST_MAIN(runTestForm7, runTestForm17)
