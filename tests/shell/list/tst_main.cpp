/*
 * Hands the timetable list and Form5 test runners to TEST_MAIN as one test executable.
 */
#include "testmain.h"

int runTestTimetableList(int, char**);
int runTestForm5(int, char**);

TEST_MAIN(runTestTimetableList, runTestForm5)
