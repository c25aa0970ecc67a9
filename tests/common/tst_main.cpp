/*
 * Declares seven test runners, each taking argc and argv and returning an int, and hands them in
 * this order to TEST_MAIN.
 */
#include "testmain.h"

int runTestTableStatements(int, char**);
int runTestLookups(int, char**);
int runTestPickLists(int, char**);
int runTestValidation(int, char**);
int runTestGrids(int, char**);
int runTestCapture(int, char**);
int runTestPassword(int, char**);

TEST_MAIN(runTestTableStatements, runTestLookups, runTestPickLists, runTestValidation, runTestGrids, runTestCapture,
          runTestPassword)
