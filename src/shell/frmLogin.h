#pragma once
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
    QLabel* Label1[3] = {};
    QLineEdit* Text1[3] = {};
    QPushButton* Command2;
};
