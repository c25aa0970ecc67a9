#pragma once
#include <QString>

class ComboBox;
class ListBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// Controls the windows are built of, each made under its name (as
// newControl makes them) and, where a place is given, placed in twips.

// A label of one line, left-aligned and centred in its height.
QLabel* caption(QWidget* parent, const QString& name, const QString& text, double left, double top, double width,
                double height);
QPushButton* button(QWidget* parent, const QString& name, const QString& text, double left, double top, double width,
                    double height);
QLineEdit* textBox(QWidget* parent, const QString& name, double left, double top, double width, double height);
// Makes a label a hint: blue text, wrapped, from its top left.
QLabel* hint(QLabel* label);
// A frame that only groups its controls: it draws no border.
QFrame* plainFrame(QWidget* parent, const QString& name);
// A combo box the user can also type into.
ComboBox* editableCombo(QWidget* parent, const QString& name);
// A list with a check box per item, in that many columns filled top to
// bottom.
ListBox* tickList(QWidget* parent, const QString& name, int columns, double left, double top, double width,
                  double height);
// A list whose items run down one column and continue in the next, each
// column as wide as its longest item, so that no item is cut; more columns
// scroll sideways.
ListBox* flowingList(QWidget* parent, const QString& name, bool checkBoxes);
