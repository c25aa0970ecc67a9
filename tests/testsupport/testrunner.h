#pragma once
#include <QTest>

#include <initializer_list>

// Each test source ends with TEST_RUNNER(Class); the binary's TEST_MAIN runs
// them all, one after the other, and fails when any of them failed.
#define TEST_RUNNER(Class)                                                                                             \
    int run##Class(int argc, char** argv)                                                                              \
    {                                                                                                                  \
        Class test;                                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

using TestRun = int (*)(int, char**);
inline int runTests(int argc, char** argv, std::initializer_list<TestRun> runs)
{
    int status = 0;
    for (TestRun run : runs)
        status |= run(argc, argv);
    return status;
}
