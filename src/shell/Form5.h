/*
 * Declares the timetable list window. Its controls are public members wired to handlers in the
 * constructor, mf1 refills the grid, and the selected name is private and read through
 * selectedName.
 */
#pragma once
#include "platform/controls.h"
#include "platform/forms.h"

class FlexGrid;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The timetable list: create, rename, delete and open the timetables.
class Form5 : public Form {
    Q_OBJECT
public:
    Form5();

    void Form_Load() override;
    void Form_Activate() override;
    bool Form_QueryUnload(UnloadMode mode) override;
    void MSFlexGrid1_Click();
    void MSFlexGrid1_DblClick();
    void Text4_KeyPress(int keyAscii);
    void Command1_Click();
    void Command6_Click();
    void Command2_Click();
    void Command5_Click();
    void Command4_Click();
    // Refills the list from kb.
    void mf1();

    const QString& selectedName() const { return selectedTimetableName; }

    FlexGrid* MSFlexGrid1;
    QFrame* Frame1;
    ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLabel* Label4;
    QLineEdit* Text4;
    QPushButton* Command1;
    QPushButton* Command6;
    QPushButton* Command5;
    QPushButton* Command2;
    QPushButton* Command4;

private:
    // Set by a row click and cleared on each activation and after a rename or delete; empty means
    // no row is chosen.
    QString selectedTimetableName;
};
