#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The import of basic data from another listed timetable.
class Form2 : public Form {
    Q_OBJECT
public:
    Form2();

    void Form_Load() override;
    void Command6_Click();
    // Adds the name of every listed timetable but the open one to box.
    void akb(ComboBox* box);

    QFrame* Frame1;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ComboBox* Combo1;
    QPushButton* Command6;
};
