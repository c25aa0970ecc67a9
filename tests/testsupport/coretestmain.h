#pragma once
#include "testrunner.h"

#include "common/password.h"

#include <QCoreApplication>

// The main of a test binary without windows: the tests run under one
// QCoreApplication, with the cheapest password hash.
#define TEST_MAIN(...)                                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QCoreApplication app(argc, argv);                                                                              \
        setPasswordHashCostForTests(PasswordHashCost::Minimal);                                                        \
        return runTests(argc, argv, {__VA_ARGS__});                                                                    \
    }
