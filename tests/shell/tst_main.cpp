#include "testmain.h"

int runTestForm12(int, char**);
int runTestTimetableList(int, char**);
int runTestForm5(int, char**);
int runTestForm4(int, char**);
int runTestForm1(int, char**);
int runTestTimetableCopy(int, char**);
int runTestForm19(int, char**);
int runTestFrmLogin(int, char**);
int runTestFileActions(int, char**);
int runTestBackupChecks(int, char**);

TEST_MAIN(runTestForm12, runTestTimetableList, runTestForm5, runTestForm4, runTestForm1, runTestTimetableCopy,
          runTestForm19, runTestFrmLogin, runTestFileActions, runTestBackupChecks)
