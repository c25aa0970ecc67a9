#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

// Change of the login password.
class frmLogin : public Form {
    Q_OBJECT
public:
    frmLogin();

    void Form_Activate() override;
    void Command2_Click();

    QTabWidget* SSTab1;
    QFrame* Frame1;
    // Control arrays: index 2 the old password, 1 the new one, 0 its repetition.
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QLineEdit> Text1{QStringLiteral("Text1")};
    QPushButton* Command2;
};
