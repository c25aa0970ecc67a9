#pragma once
#include "dialogguard.h"
#include "testrunner.h"
#include "windowfixture.h"

#include "common/password.h"

#include <QApplication>

// The binary's main runs the tests under one QApplication. Every binary runs
// with the dialog guard, Qt's own (non-native) dialogs so the guard sees them,
// the windows and program seams of each program folder fixture cleaned up,
// and the cheapest password hash so a test that saves a password takes no
// noticeable time.
#define TEST_MAIN(...)                                                                                                 \
    int main(int argc, char** argv)                                                                                    \
    {                                                                                                                  \
        QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);                                                       \
        QApplication app(argc, argv);                                                                                  \
        app.setQuitOnLastWindowClosed(false);                                                                          \
        DialogGuard::install();                                                                                        \
        installWindowFixtureHooks();                                                                                   \
        setPasswordHashCostForTests(PasswordHashCost::Minimal);                                                        \
        return runTests(argc, argv, {__VA_ARGS__});                                                                    \
    }
