#include "testmain.h"

int runTestAssignmentSheet(int, char**);
int runTestForm9(int, char**);

TEST_MAIN(runTestAssignmentSheet, runTestForm9)
