#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class ListBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TabControl;

// The page setup of the timetable pages: the shown days and periods, the
// header and suffix, the positions of the labels and the grid, the grid's
// widths and heights, the fonts, the corner icon, the paper and the print
// orientation. Each change is written at once to the pp row of the page
// kind current at that moment and, but for the orientation, that kind's
// page in the scheduling window is built anew. The work is in pagesetup.h.
class Form15 : public Form {
    Q_OBJECT
public:
    Form15();

    void Form_Load() override;
    // Fills the paper list: "16开", "A4", "自定义".
    void adf3();

    void Command6_Click();  // 确定 of the periods
    void Command11_Click(); // 确定 of the days
    void Command13_Click(); // 确定 of the header and suffix
    void Command2_Click(int index);
    void Command3_Click(int index);
    void Command9_Click(int index);
    void Command16_Click(); // 课表图标
    void Command17_Click(); // 删除图标
    void Combo1_Click();
    void Command4_Click(); // 确定 of the paper
    void Option1_Click();  // 纵向
    void Option2_Click();  // 横向
    void Command1_Click(); // 帮助

    TabControl* SSTab1;
    ListBox* List2;
    QPushButton* Command6;
    ListBox* List1;
    QPushButton* Command11;
    ControlArray<QPushButton> Command2{QStringLiteral("Command2")};
    QCheckBox* Check3;
    ControlArray<QPushButton> Command3{QStringLiteral("Command3")};
    QLineEdit* Text1;
    QLineEdit* Text3;
    QPushButton* Command13;
    ControlArray<QPushButton> Command9{QStringLiteral("Command9")};
    QPushButton* Command16;
    QPushButton* Command17;
    ComboBox* Combo1;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command4;
    QPushButton* Command1;

private:
    void storeTickedSlots();
    // After a write: the page of the current kind built anew, or, when the
    // timetable had no row to write, the user told so.
    void written(bool stored, bool rebuild = true);
    void rebuildPage();
};
