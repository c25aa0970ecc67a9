#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class QFrame;
class QLabel;
class QPushButton;
class QTabWidget;

// Backup and restore of every database file.
class Form19 : public Form {
    Q_OBJECT
public:
    Form19();

    void Form_Load() override;
    void Command1_Click();
    void Command4_Click();

    QTabWidget* SSTab1;
    QFrame* Frame1;
    QFrame* Frame2;
    // Control arrays, indexed as named.
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QPushButton* Command1;
    QLabel* Label2;
    QLabel* Label9;
    ControlArray<QLabel> Label8{QStringLiteral("Label8")};
    QPushButton* Command4;
};
