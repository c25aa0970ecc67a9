#pragma once
#include "basiclists.h"

#include "platform/controls.h"
#include "platform/forms.h"

class ComboBox;
class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TabControl;

// The basic-data window: the nine basic lists, one grid per tab, edited in
// place with the editor Text1 (or a choice box on the periods grid) placed
// over the clicked cell. The saves, deletes and adds call basiclists.h and
// show what it returns.
class Form6 : public Form {
    Q_OBJECT
public:
    Form6();

    void Form_Load() override;
    void Form_Unload() override;
    void SSTab1_Click();
    void MSFlexGrid1_Click(int index);
    void Text1_KeyPress(int& keyAscii);
    // Tab saves and goes on as Enter does; Escape drops the entry.
    void Text1_KeyDown(int& key, int shift);
    // The focus leaving the editor otherwise (Shift+Tab, a click on another
    // cell or control) saves the entry with the checks of Enter, without
    // moving down.
    void Text1_LostFocus();
    void Command4_Click();
    void Command23_Click();
    void Command24_Click();
    void Command6_Click();
    void Command3_Click(int index);
    // excel导入 of the seven free lists, indexed 0..6 as tn, kn, cn, gn, jn, rm, jt.
    void Command5_Click(int index);
    // 上移 and 下移 of the days (Command21, Command20) and periods (Command12, Command9).
    void Command21_Click();
    void Command20_Click();
    void Command12_Click();
    void Command9_Click();
    // The nature and the half day of the edited period.
    void Combo1_Click();
    void Combo2_Click();

    // 保存
    void Command1_Click();
    void Command7_Click();
    void Command14_Click();
    void Command18_Click();
    void Command19_Click();
    void Command10_Click();
    void Command26_Click();
    void Command35_Click();
    void Command37_Click();
    // 删除
    void Command2_Click();
    void Command8_Click();
    void Command11_Click();
    void Command15_Click();
    void Command22_Click();
    void Command17_Click();
    void Command16_Click();
    void Command28_Click();
    void Command41_Click();
    // 新增
    void Command29_Click();
    void Command30_Click();
    void Command31_Click();
    void Command32_Click();
    void Command33_Click();
    void Command13_Click();
    void Command39_Click();

    // The work of those buttons, by list.
    void saveCell(BasicList list);
    void deleteEntry(BasicList list);
    void addEntry(BasicList list);
    // Asks, then appends the names of the clipboard's first column to the
    // list and opens the window anew.
    void importNamesFromClipboard(BasicList list);

    // The id in column 0 of the row last clicked on the days (periods) grid.
    const QString& selectedDayId() const { return selectedDayId_; }
    const QString& selectedPeriodId() const { return selectedPeriodId_; }

    TabControl* SSTab1;
    ControlArray<FlexGrid> MSFlexGrid1{QStringLiteral("MSFlexGrid1")};
    FlexGrid* MSFlexGrid2;
    QLineEdit* Text1;
    ComboBox* Combo1;
    ComboBox* Combo2;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    ControlArray<QPushButton> Command3{QStringLiteral("Command3")};
    ControlArray<QPushButton> Command5{QStringLiteral("Command5")};

    QFrame *Frame4, *Frame1, *Frame2, *Frame3, *Frame5, *Frame8, *Frame10, *Frame9, *Frame7;

    QPushButton *Command29, *Command24, *Command2, *Command1;            // teachers
    QPushButton *Command30, *Command8, *Command7;                        // subjects
    QPushButton *Command31, *Command11, *Command14;                      // classes
    QPushButton *Command32, *Command15, *Command18;                      // grades
    QPushButton *Command33, *Command22, *Command19;                      // groups
    QPushButton *Command13, *Command17, *Command10;                      // places
    QPushButton *Command16, *Command26, *Command20, *Command21;           // days
    QPushButton *Command28, *Command35, *Command9, *Command12;            // periods
    QPushButton *Command39, *Command41, *Command37;                      // activities
    QPushButton *Command23, *Command6, *Command4;                        // below the tabs

private:
    void fillGrid(int index);
    void fillGrids();
    void hideEditors();
    FlexGrid* editedGrid() const;
    void openGridCellEditor(FlexGrid* grid, int row, int col);
    void commitCellEditAndMoveDown(const QString& text);
    // The save of the grid being edited, as Enter runs it.
    void saveEditedGrid();
    // Closes the editor, its cell keeping its text; nothing is written.
    void cancelCellEdit();
    // Saves the editor's entry when it differs from the cell's text as the
    // editor opened; false, with the message shown and the editor focused
    // again, when the entry is refused.
    bool saveEntryOnLeave();
    bool isSaveButton(const QWidget* widget) const;
    bool isListGrid(const QWidget* widget) const;
    void scrollRowIntoView(FlexGrid* grid, int row, int previousRow);
    void moveSelectedSlot(bool days, int step);
    // The id and name of the edited row of the periods grid; false when no
    // period row is being edited.
    bool editedPeriod(QString& id, QString& name) const;
    void placeOnTab(QWidget* control, double left, double top, double width, double height) const;

    // A save on leaving the editor is running (its message box moves the
    // focus too).
    bool savingOnLeave_ = false;
    // The tab of the edited grid is being shown again after a refused entry.
    bool returningToEditedTab_ = false;
    QString selectedDayId_;
    QString selectedPeriodId_;
};
