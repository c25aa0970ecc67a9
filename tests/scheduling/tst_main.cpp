/*
 * Declares the nine scheduling test runners, each taking argc and argv and returning an int, and
 * passes all of them to TEST_MAIN from coretestmain.h.
 */
#include "coretestmain.h"

int runTestWeeks(int, char**);
int runTestConflicts(int, char**);
int runTestLessons(int, char**);
int runTestSlotSwap(int, char**);
int runTestQueryPlans(int, char**);
int runTestPageSkeleton(int, char**);
int runTestPageCells(int, char**);
int runTestSwapMarks(int, char**);
int runTestPageDrops(int, char**);

TEST_MAIN(runTestWeeks, runTestConflicts, runTestLessons, runTestSlotSwap, runTestQueryPlans, runTestPageSkeleton,
          runTestPageCells, runTestSwapMarks, runTestPageDrops)
