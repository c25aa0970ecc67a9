/*
 * Gives this test binary its main, which runs the makedb tests through runTestMakeDb.
 */
#include "testmain.h"

int runTestMakeDb(int, char**);

TEST_MAIN(runTestMakeDb)
