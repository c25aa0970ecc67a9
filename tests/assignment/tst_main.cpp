/*
 * Declares four test runner functions and passes all of them to TEST_MAIN.
 */
#include "testmain.h"

int runTestAssignmentSheet(int, char**);
int runTestConditions(int, char**);
int runTestForm9(int, char**);
int runTestForm18(int, char**);

TEST_MAIN(runTestAssignmentSheet, runTestConditions, runTestForm9, runTestForm18)
