/*
 * Hands runTestStartOrder, declared here with main's signature, to TEST_MAIN.
 */
#include "testmain.h"

int runTestStartOrder(int, char**);

TEST_MAIN(runTestStartOrder)
