#include "coretestmain.h"

int runTestWeeks(int, char**);
int runTestConflicts(int, char**);
int runTestLessons(int, char**);
int runTestSlotSwap(int, char**);
int runTestQueryPlans(int, char**);

TEST_MAIN(runTestWeeks, runTestConflicts, runTestLessons, runTestSlotSwap, runTestQueryPlans)
