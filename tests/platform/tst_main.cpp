#include "testmain.h"

int runTestDatabase(int, char**);
int runTestForms(int, char**);
int runTestNumbers(int, char**);

TEST_MAIN(runTestDatabase, runTestNumbers, runTestForms)
