#pragma once
#include "platform/forms.h"

#include <QList>
#include <QStringList>

class FlexGrid;
class QLabel;
class QPushButton;
class TabControl;

// The scheduling report: the flagged lessons with their live re-test, the
// fixed lessons not placed, the lessons in a teacher's not-available period,
// and the full re-check of every lesson. The lists are built when the window
// loads and again on "刷新".
class Form17 : public Form {
    Q_OBJECT
public:
    Form17();

    // Each refills its grid from the database.
    void mf1();
    void mf2();
    void mf3();
    // The full re-check, with its message.
    void mf4();

    void Form_Load() override;
    void Command1_Click();
    void Command2_Click();

    TabControl* SSTab1 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void refreshAll();
};
