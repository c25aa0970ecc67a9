#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

#include <QList>
#include <QStringList>

class ComboBox;
class FlexGrid;
class ListBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TabControl;
struct CountTable;

// The statistics window: lesson counts of the teachers and subjects, checks
// of consecutive lessons, shared slots and subject spread, and a query of
// lessons by class, period and subject. It reads the placed lessons only.
class Form13 : public Form {
    Q_OBJECT
public:
    Form13();

    void Form_Load() override;

    // The table of lessons by day and period of every subject.
    void mf6();
    // The two-teacher and two-period checks of the chosen combos.
    void mf8();
    void mf13();
    // Fills a two-column result grid: titles, then the first two texts of each row.
    void mff2(FlexGrid* grid, const QString& title1, const QString& title2, const QList<QStringList>& rows);

    void Command5_Click();
    void Command2_Click();
    void Command4_Click();
    void Command1_Click();
    void Command7_Click();
    void Command3_Click();
    void Command6_Click();
    void Command8_Click();
    void Command17_Click();
    void Command18_Click();
    void Command19_Click();
    // Help buttons: index is the button's number (9 to 16).
    void help_Click(int button);
    // The header-click sort of the count grids.
    void countGrid_Click(FlexGrid* grid);

    TabControl* SSTab1 = nullptr;
    ControlArray<QGroupBox> Frame1{QStringLiteral("Frame1")};
    QGroupBox* Frame7 = nullptr;
    QGroupBox* Frame2 = nullptr;

    // Tab 0 and 1: count tables.
    QPushButton* Command5 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command10 = nullptr;
    FlexGrid* MSFlexGrid5 = nullptr;
    FlexGrid* MSFlexGrid4 = nullptr;
    FlexGrid* MSFlexGrid6 = nullptr;
    QLabel* Label6 = nullptr;

    // Tab 2: three in a row, two teachers, two periods.
    ComboBox* Combo1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command13 = nullptr;
    FlexGrid* MSFlexGrid1 = nullptr;
    ComboBox* Combo5 = nullptr;
    ComboBox* Combo4 = nullptr;
    QPushButton* Command7 = nullptr;
    QPushButton* Command11 = nullptr;
    FlexGrid* MSFlexGrid8 = nullptr;
    ComboBox* Combo10 = nullptr;
    ComboBox* Combo9 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command12 = nullptr;
    FlexGrid* MSFlexGrid13 = nullptr;

    // Tab 3: subject spread.
    ComboBox* Combo8 = nullptr;
    QPushButton* Command6 = nullptr;
    QPushButton* Command14 = nullptr;
    FlexGrid* MSFlexGrid9 = nullptr;
    ComboBox* Combo3 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command15 = nullptr;
    FlexGrid* MSFlexGrid2 = nullptr;

    // Tab 4: the lesson query.
    ListBox* List3 = nullptr;
    ListBox* List1 = nullptr;
    ListBox* List2 = nullptr;
    QPushButton* Command18 = nullptr;
    QPushButton* Command19 = nullptr;
    QPushButton* Command17 = nullptr;
    QPushButton* Command16 = nullptr;
    FlexGrid* MSFlexGrid3 = nullptr;

private:
    void placeOnTab(QWidget* control, double left, double top, double width, double height) const;
    void showTeacherTable(FlexGrid* grid, const CountTable& table, int countWidth, int scope);
    // Both teacher tables from one read of the lessons; scope 1 keeps the
    // teachers of the class.
    void showTeacherTables(const QString& className, int scope);
};

// The help text of a help button (9 to 16); empty for any other number.
QString statisticsHelpText(int button);
