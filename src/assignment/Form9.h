#pragma once
#include "platform/forms.h"

class QPushButton;

// The assignment window. For now it holds its return to the main menu and
// the closing of its own windows; its tabs come with the assignment work.
class Form9 : public Form {
    Q_OBJECT
public:
    Form9();

    void Form_Unload() override;
    void Command5_Click();

    QPushButton* Command5;
};
