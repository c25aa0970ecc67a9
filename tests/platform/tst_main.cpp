/*
 * Declares the runner function of each platform test class and passes all eleven to TEST_MAIN,
 * listed there in a different order from the declarations.
 */
#include "testmain.h"

int runTestDatabase(int, char**);
int runTestKeyDerivation(int, char**);
int runTestForms(int, char**);
int runTestNumbers(int, char**);
int runTestTextCompare(int, char**);
int runTestGrid(int, char**);
int runTestChoice(int, char**);
int runTestDragDrop(int, char**);
int runTestPrinter(int, char**);
int runTestProgramLock(int, char**);
int runTestDriveRoot(int, char**);

TEST_MAIN(runTestDatabase, runTestKeyDerivation, runTestNumbers, runTestTextCompare, runTestForms, runTestGrid, runTestChoice, runTestDragDrop,
          runTestPrinter, runTestProgramLock, runTestDriveRoot)
