#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class ListBox;
class QFrame;
class QLabel;
class QPushButton;
class TabControl;

// The conditions window: not-available periods for several teachers at once
// (tab 0) and a fixed lesson for several classes at once (tab 1). A click on
// "确定" writes a row for every ticked teacher or class, or for none, then
// shows the matching list of the assignment window.
class Form14 : public Form {
    Q_OBJECT
public:
    Form14();

    void Form_Load() override;

    void Combo9_Click();
    void Command5_Click(); // 确定 of the not-available periods
    void Command4_Click(); // 确定 of the fixed lessons

    // -1 when tn1 holds a not-available period of that teacher, day and
    // period (letter case ignored), else 0.
    int jtn1(const QString& teacherName, const QString& dayName, const QString& periodName);

    TabControl* SSTab1;

    // Tab 0: not-available periods.
    QFrame* Frame4;
    QLabel* Label3;
    ComboBox* Combo9;
    ListBox* List1;
    QFrame* Frame16;
    ComboBox* Combo11;
    QPushButton* Command5;

    // Tab 1: fixed lessons.
    QFrame* Frame9;
    ListBox* List3;
    QPushButton* Command4;

    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<ComboBox> Combo1{QStringLiteral("Combo1")};
    ControlArray<QFrame> Frame1{QStringLiteral("Frame1")};
};
