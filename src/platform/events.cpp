/*
 * Gives each control one set of event hooks, held by an event filter that the control owns.
 * hooksOf looks for that filter among the control's children and builds it on first use, so
 * repeated calls return the same ControlHooks. The filter turns focus changes, key presses and
 * mouse presses into calls of the matching hook, skipping any hook left empty. Mouse presses are
 * also watched on the children that exist when the filter is built; every other event is handled
 * only on the control itself.
 */
#include "events.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// Only a move by the mouse or by Tab or Backtab counts as the user's; a shortcut or a focus set
// from code does not, and this is the test userGotFocus uses.
bool isUsersFocusMove(Qt::FocusReason reason)
{
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

// Reasons not listed, such as the window becoming active again or a popup closing, return false,
// so the focus hooks stay quiet then.
bool isFocusMove(Qt::FocusReason reason)
{
    switch (reason) {
    case Qt::MouseFocusReason:
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        return true;
    default:
        return false;
    }
}

// Buttons other than left, right and middle give 0.
int buttonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton:
        return 1;
    case Qt::RightButton:
        return 2;
    case Qt::MiddleButton:
        return 4;
    default:
        return 0;
    }
}

// Watches the control, and for mouse presses also the parts it is built of
// (a grid's viewports), which take the presses before the control could.
class HookFilter : public QObject {
public:
    explicit HookFilter(QWidget* control) : QObject(control), control_(control)
    {
        control->installEventFilter(this);
        for (QWidget* part : control->findChildren<QWidget*>())
            part->installEventFilter(this);
    }
    kit::ControlHooks hooks;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Presses are handled before the check that the watched object is the control, so a press
        // on a part still reaches mouseDown.
        if (event->type() == QEvent::MouseButtonPress && hooks.mouseDown)
            mousePressed(static_cast<QWidget*>(watched), static_cast<QMouseEvent*>(event));
        if (watched != control_)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn: {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (hooks.gotFocus && isFocusMove(reason))
                hooks.gotFocus();
            if (hooks.userGotFocus && isUsersFocusMove(reason))
                hooks.userGotFocus();
            break;
        }
        case QEvent::FocusOut:
            if (hooks.lostFocus && isFocusMove(static_cast<QFocusEvent*>(event)->reason()))
                hooks.lostFocus();
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // The keyDown handler may destroy the control, and the filter with it; the guard lets
            // the code return without touching its members.
            const QPointer<QObject> self(this);
            if (hooks.keyDown) {
                int code = key->key();
                hooks.keyDown(code, shiftMask(key->modifiers()));
                if (!self)
                    return false;
                // Set to 0 by the handler: the key is taken.
                if (code == 0 && key->key() != 0)
                    return true;
            }
            int ascii = keyAsciiOf(key);
            if (hooks.keyPress && ascii != 0) {
                hooks.keyPress(ascii);
                if (ascii == 0)
                    return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    void mousePressed(QWidget* where, const QMouseEvent* mouse)
    {
        // A press a part does not take comes up to the control as well: one
        // press, one MouseDown.
        if (mouse->timestamp() == lastPressTime_ && mouse->globalPosition() == lastPressAt_)
            return;
        lastPressTime_ = mouse->timestamp();
        lastPressAt_ = mouse->globalPosition();
        // Moves the point into the control's pixels: a press at (5, 5) in a viewport placed at (2,
        // 20) gives (7, 25).
        const QPoint at = where->mapTo(control_, mouse->position().toPoint());
        hooks.mouseDown(buttonNumber(mouse->button()), shiftMask(mouse->modifiers()), at.x(), at.y());
    }

    QWidget* control_;
    quint64 lastPressTime_ = 0;
    // The start value is far off-screen, so the first press never looks like a repeat.
    QPointF lastPressAt_{-1e9, -1e9};
};

} // namespace

kit::ControlHooks& kit::hooksOf(QWidget* control)
{
    // The filter's parent is the control, so an existing one is found among its direct children.
    for (QObject* child : control->children())
        if (auto* filter = dynamic_cast<HookFilter*>(child))
            return filter->hooks;
    return (new HookFilter(control))->hooks;
}
