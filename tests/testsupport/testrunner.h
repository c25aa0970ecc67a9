#pragma once
#include <QByteArray>
#include <QTest>

#include <cstdio>
#include <initializer_list>
#include <vector>

// Each test source ends with TEST_RUNNER(Class); the binary's TEST_MAIN runs
// them all, one after the other, and fails when any of them failed.
// "-class Name" as the first arguments runs that class alone; the arguments
// after it are Qt Test's own (a test function, -functions, -v2, ...).
namespace testRunner {
inline QByteArray onlyClass;
inline bool classFound = false;

inline bool runs(const char* name)
{
    if (!onlyClass.isEmpty() && onlyClass != name)
        return false;
    classFound = true;
    return true;
}
} // namespace testRunner

#define TEST_RUNNER(Class)                                                                                             \
    int run##Class(int argc, char** argv)                                                                              \
    {                                                                                                                  \
        if (!testRunner::runs(#Class))                                                                                 \
            return 0;                                                                                                  \
        Class test;                                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

using TestRun = int (*)(int, char**);
inline int runTests(int argc, char** argv, std::initializer_list<TestRun> runs)
{
    std::vector<char*> args(argv, argv + argc);
    if (args.size() >= 3 && QByteArray(args[1]) == "-class") {
        testRunner::onlyClass = args[2];
        args.erase(args.begin() + 1, args.begin() + 3);
    }
    int status = 0;
    for (TestRun run : runs)
        status |= run(int(args.size()), args.data());
    if (!testRunner::classFound) {
        std::fprintf(stderr, "No test class %s in this binary\n", testRunner::onlyClass.constData());
        return 1;
    }
    return status;
}
