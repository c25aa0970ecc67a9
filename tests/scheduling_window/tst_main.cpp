/*
 * Declares the entry function of each scheduling-window test suite, each taking argc and argv, and
 * lists them all in TEST_MAIN.
 */
#include "testmain.h"

int runTestPages(int, char**);
int runTestForm8(int, char**);
int runTestForm8Drags(int, char**);
int runTestPaste(int, char**);
int runTestForm15(int, char**);
int runTestPagePrint(int, char**);
int runTestWorkbench(int, char**);

TEST_MAIN(runTestPages, runTestForm8, runTestForm8Drags, runTestPaste, runTestForm15, runTestPagePrint,
          runTestWorkbench)
