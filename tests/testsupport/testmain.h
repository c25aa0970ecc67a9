#pragma once
#include <QApplication>
#include <QTest>

// Each test source ends with TEST_RUNNER(Class); the binary's main runs them
// all under one QApplication.
#define TEST_RUNNER(Class)                                                                                             \
    int run##Class(int argc, char** argv)                                                                              \
    {                                                                                                                  \
        Class test;                                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#define TEST_MAIN(...)                                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        int status = 0;                                                                                                \
        for (auto run : {__VA_ARGS__})                                                                                 \
            status |= run(argc, argv);                                                                                 \
        return status;                                                                                                 \
    }
