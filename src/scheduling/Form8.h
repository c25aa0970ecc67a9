#pragma once
#include "platform/forms.h"

class QPushButton;

// The scheduling window. For now it holds the copy of the open timetable, the
// return to the main menu and the closing of its own windows; the workbench
// comes with the scheduling work.
class Form8 : public Form {
    Q_OBJECT
public:
    Form8();

    void Form_Unload() override;
    void Command16_Click();
    void Command10_Click();

    QPushButton* Command16;
    QPushButton* Command10;
};
