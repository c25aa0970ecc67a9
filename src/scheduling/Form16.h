#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class ListBox;
class QGroupBox;
class QFrame;
class QLabel;
class QPushButton;

// The copy area: the source class and the day-and-period slots whose
// lessons "粘贴排课" of the scheduling window copies into another class.
class Form16 : public Form {
    Q_OBJECT
public:
    Form16();

    void Form_Load() override;
    void Command8_Click();

    QGroupBox* Frame1;
    QFrame* Frame2;
    ControlArray<QLabel> 班级{QStringLiteral("班级")};
    ComboBox* Combo1;
    ListBox* List1;
    QPushButton* Command8;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
};
