#pragma once
#include <QString>
#include <QWidget>
#include <map>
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

// The name of one control of a control array: "Label1(5)".
inline QString controlName(const QString& arrayName, int index)
{
    return arrayName + u'(' + QString::number(index) + u')';
}

// A control array: controls of one kind sharing a name, told apart by an
// index; indexes may leave gaps. Each control is named controlName(name, i).
//
//   ControlArray<QLabel> Label1{u"Label1"_s};
//   Label1.add(5, Frame1, u"表格中双击打开课表"_s);
//   Label1[5]->setWordWrap(true);
template <class Control>
class ControlArray {
public:
    explicit ControlArray(QString name) : name_(std::move(name)) {}

    // Creates the control of an index (as newControl does with args).
    template <class... Args>
    Control* add(int index, QWidget* parent, Args&&... args)
    {
        Control* control = newControl<Control>(parent, controlName(name_, index), std::forward<Args>(args)...);
        controls_[index] = control;
        return control;
    }

    // The control of an index; nullptr where there is none.
    Control* operator[](int index) const
    {
        const auto it = controls_.find(index);
        return it == controls_.end() ? nullptr : it->second;
    }

    const QString& name() const { return name_; }
    // (index, control) in index order.
    auto begin() const { return controls_.begin(); }
    auto end() const { return controls_.end(); }

private:
    QString name_;
    std::map<int, Control*> controls_;
};
