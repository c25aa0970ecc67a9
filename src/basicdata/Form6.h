#pragma once
#include "platform/forms.h"

class QPushButton;

// The basic-data window. For now it holds its return to the main menu; its
// lists come with the basic-data editing.
class Form6 : public Form {
    Q_OBJECT
public:
    Form6();

    void Command23_Click();

    QPushButton* Command23;
};
