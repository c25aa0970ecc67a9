#pragma once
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
    // Control arrays, indexed as named; unused indexes stay null.
    QLabel* Label1[21] = {};
    QPushButton* Command1;
    QLabel* Label2;
    QLabel* Label9;
    QLabel* Label8[3] = {};
    QPushButton* Command4;
};
