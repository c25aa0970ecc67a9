/*
 * Declares the runner functions of the shell test classes and passes all six to TEST_MAIN.
 */
#include "testmain.h"

int runTestForm12(int, char**);
int runTestForm5(int, char**);
int runTestForm4(int, char**);
int runTestForm1(int, char**);
int runTestForm19(int, char**);
int runTestFrmLogin(int, char**);

TEST_MAIN(runTestForm12, runTestForm5, runTestForm4, runTestForm1, runTestForm19, runTestFrmLogin)
