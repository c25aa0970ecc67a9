#include "testmain.h"

int runTestPages(int, char**);
int runTestForm8(int, char**);

TEST_MAIN(runTestPages, runTestForm8)
