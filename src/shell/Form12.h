/*
 * Declares the login window with its controls, its load, activate and unload overrides, its
 * handlers, and two private flags that tell Form_Unload how the window closed.
 */
#pragma once
#include "platform/forms.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login window, the first window of the program.
class Form12 : public Form {
    Q_OBJECT
public:
    Form12();

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload() override;
    void Text1_KeyPress(int keyAscii);
    void Command7_Click();
    void Command10_Click();

    QLabel* Label3;
    QFrame* Shape1;
    QLabel* Label4;
    QLineEdit* Text1;
    QPushButton* Command7;
    QPushButton* Command10;
    QFrame* Shape2;
    QLabel* Image1;
    QLabel* Image2;

private:
    // Set when Form_Load gave up, so no data is closed; admitted is set only after a right
    // password.
    bool startupCancelled = false;
    bool admitted = false;
};
