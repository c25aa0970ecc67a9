#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TabControl;

// The page setup of the assignment sheet: paper, orientation, title, column
// widths and row heights, the title's and the grid's positions, and fonts,
// each change written to row "f" of pp at once and, but for the
// orientation, the sheet drawn anew. The work is in sheetsetup.h.
class Form18 : public Form {
    Q_OBJECT
public:
    Form18();

    void Form_Load() override;
    // Fills the paper list: "16开", "A4", "自定义".
    void adf3();

    void Combo1_Click();
    void Command10_Click(); // 保存 of the paper
    void Option1_Click();   // 纵向
    void Option2_Click();   // 横向
    void Command13_Click(); // 保存 of the title
    void Command3_Click(int index);
    void Command2_Click(int index);
    void Command9_Click(int index);

    TabControl* SSTab1;
    ComboBox* Combo1;
    QLineEdit* Text5;
    QLineEdit* Text6;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QPushButton* Command10;
    QLineEdit* Text2;
    QPushButton* Command13;
    QCheckBox* Check3;
    ControlArray<QPushButton> Command3{QStringLiteral("Command3")};
    ControlArray<QPushButton> Command2{QStringLiteral("Command2")};
    ControlArray<QPushButton> Command9{QStringLiteral("Command9")};

private:
    void redrawSheet();
};
