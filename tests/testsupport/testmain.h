#pragma once
#include "dialogguard.h"

#include "common/password.h"

#include <QApplication>
#include <QTest>

// Each test source ends with TEST_RUNNER(Class); the binary's main runs them
// all under one QApplication. Every binary runs with the dialog guard, Qt's
// own (non-native) dialogs so the guard sees them, and the cheapest password
// hash so a test that saves a password takes no noticeable time.
#define TEST_RUNNER(Class)                                                                                             \
    int run##Class(int argc, char** argv)                                                                              \
    {                                                                                                                  \
        Class test;                                                                                                    \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }

#define TEST_MAIN(...)                                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                                                       \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        DialogGuard::install();                                                                                        \
        setPasswordHashCostForTests(PasswordHashCost::Minimal);                                                        \
        int status = 0;                                                                                                \
        for (auto run : {__VA_ARGS__})                                                                                 \
            status |= run(argc, argv);                                                                                 \
        return status;                                                                                                 \
    }
