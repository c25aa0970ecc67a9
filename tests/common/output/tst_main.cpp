/*
 * Declares the run functions of the grid, capture and Form1 tests and passes all three to
 * TEST_MAIN.
 */
#include "testmain.h"

int runTestGrids(int, char**);
int runTestCapture(int, char**);
int runTestForm1(int, char**);

TEST_MAIN(runTestGrids, runTestCapture, runTestForm1)
