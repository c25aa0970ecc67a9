#pragma once
#include <QString>
#include <QWidget>
#include <utility>

// Creates a control of a window under its name, which tests and
// accessibility tools find it by: newControl<QPushButton>(this, "Command1", caption).
template <class Control, class... Args>
Control* newControl(QWidget* parent, const QString& name, Args&&... args)
{
    auto* control = new Control(std::forward<Args>(args)..., parent);
    control->setObjectName(name);
    return control;
}
