#pragma once
#include "platform/forms.h"

class FlexGrid;
class QFrame;
class QPushButton;
struct MasterTable;

// The master timetable: the subjects of every class in one grid, one row per
// day and period (horizontal) or one row per class (vertical), and its export
// to the clipboard.
class Form7 : public Form {
    Q_OBJECT
public:
    Form7();

    // Rebuild the grid completely from the database in one of the layouts.
    void hkb();
    void zkb();

    void Form_Load() override;
    void Form_Resize() override;
    void Command1_Click();
    void Command6_Click();
    void Command4_Click();
    void Command2_Click();

    QFrame* Frame2 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;
    QFrame* Frame3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command2 = nullptr;

private:
    void showTable(const MasterTable& table, bool mergeDays);
};
