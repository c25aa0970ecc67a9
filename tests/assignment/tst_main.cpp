#include "testmain.h"

int runTestAssignmentSheet(int, char**);
int runTestForm9(int, char**);
int runTestForm18(int, char**);

TEST_MAIN(runTestAssignmentSheet, runTestForm9, runTestForm18)
