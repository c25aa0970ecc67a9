/*
 * Makes the controls the windows are built of. Each one is created by newControl under its name,
 * placed with twipsRect where a place is given, and given the settings its kind needs. hint takes
 * a label that already exists and returns it, so it can wrap a caption call.
 */
#include "windowkit.h"
#include "choice.h"
#include "controls.h"
#include "look.h"
#include "units.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

QLabel* caption(QWidget* parent, const QString& name, const QString& text, double left, double top, double width,
                double height)
{
    auto* label = newControl<QLabel>(parent, name, text);
    label->setGeometry(twipsRect(left, top, width, height));
    // Centred in its height, so a one-line text sits in the middle of the row however tall the
    // place given is.
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, double left, double top, double width,
                    double height)
{
    auto* b = newControl<QPushButton>(parent, name, text);
    b->setGeometry(twipsRect(left, top, width, height));
    return b;
}

QLineEdit* textBox(QWidget* parent, const QString& name, double left, double top, double width, double height)
{
    auto* box = newControl<QLineEdit>(parent, name);
    box->setGeometry(twipsRect(left, top, width, height));
    return box;
}

QLabel* hint(QLabel* label)
{
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The colour comes through setForeColour from the program's colour set.
    setForeColour(label, colours::blue);
    return label;
}

QFrame* plainFrame(QWidget* parent, const QString& name)
{
    auto* frame = newControl<QFrame>(parent, name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

ComboBox* editableCombo(QWidget* parent, const QString& name)
{
    // Made directly rather than through newControl, because its constructor takes the flag for
    // typing. Only the name is set; the caller places it.
    auto* box = new ComboBox(parent, true);
    box->setObjectName(name);
    return box;
}

ListBox* tickList(QWidget* parent, const QString& name, int columns, double left, double top, double width,
                  double height)
{
    auto* list = newControl<ListBox>(parent, name);
    list->setCheckBoxes(true);
    // The column count goes straight to the list; the geometry is set after it.
    list->setColumns(columns);
    list->setGeometry(twipsRect(left, top, width, height));
    return list;
}

ListBox* flowingList(QWidget* parent, const QString& name, bool checkBoxes)
{
    auto* list = newControl<ListBox>(parent, name);
    list->setCheckBoxes(checkBoxes);
    // Items run top to bottom and wrap into a new column. Adjust lays them out again whenever the
    // view is resized.
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    return list;
}
