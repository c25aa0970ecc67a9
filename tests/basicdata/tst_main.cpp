/*
 * Declares the runner functions of the basic-data test classes and passes them all to TEST_MAIN,
 * so they form one test executable.
 */
#include "testmain.h"

int runTestCompleteness(int, char**);
int runTestBasicLists(int, char**);
int runTestForm6(int, char**);
int runTestSlotMoves(int, char**);
int runTestNameImport(int, char**);
int runTestForm6Slots(int, char**);
int runTestTimetableImport(int, char**);
int runTestForm2(int, char**);

TEST_MAIN(runTestCompleteness, runTestBasicLists, runTestForm6, runTestSlotMoves, runTestNameImport, runTestForm6Slots,
          runTestTimetableImport, runTestForm2)
