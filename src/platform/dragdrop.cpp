#include "dragdrop.h"
#include "droptarget.h"
#include "guard.h"

#include <QApplication>
#include <QMouseEvent>

void DragController::setDropHandler(QWidget* control, DropHandler handler)
{
    if (!control)
        return;
    if (!handler) {
        handlers_.remove(control);
        return;
    }
    if (!handlers_.contains(control))
        connect(control, &QObject::destroyed, this, [this, control] { handlers_.remove(control); });
    handlers_.insert(control, std::move(handler));
}

void DragController::begin(QWidget* source, const QCursor& cursor)
{
    if (active_)
        finish();
    source_ = source;
    active_ = source != nullptr;
    if (!active_)
        return;
    qApp->installEventFilter(this);
    QApplication::setOverrideCursor(cursor);
    cursorSet_ = true;
}

void DragController::cancel()
{
    if (active_)
        finish();
}

void DragController::finish()
{
    QPointer<QWidget> source = source_;
    active_ = false;
    source_ = nullptr;
    qApp->removeEventFilter(this);
    if (cursorSet_) {
        QApplication::restoreOverrideCursor();
        cursorSet_ = false;
    }
    emit ended(source.data());
}

bool DragController::dropAt(const QPoint& globalPos)
{
    QWidget* widget = QApplication::widgetAt(globalPos);
    if (!widget) {
        if (active_)
            finish();
        return false;
    }
    return dropOn(widget, widget->mapFromGlobal(globalPos));
}

bool DragController::dropOn(QWidget* widget, const QPoint& pos)
{
    if (!active_)
        return false;
    QPointer<QWidget> source = source_;
    finish();
    QWidget* control = widget;
    QPoint at = pos;
    while (control && !handlers_.contains(control)) {
        if (control->isWindow())
            return false;
        at = control->mapToParent(at);
        control = control->parentWidget();
    }
    if (!control)
        return false;
    if (auto* target = dynamic_cast<DropTarget*>(control))
        target->dropLandsAt(at);
    const DropHandler handler = handlers_.value(control);
    guarded([&] { handler(source.data(), at.x(), at.y()); });
    return true;
}

bool DragController::eventFilter(QObject* watched, QEvent* event)
{
    // While the button is held the source takes the mouse moves; a list or
    // grid would move its current item or selection after the pointer. The
    // drag is the only thing the pointer does now.
    if (active_ && event->type() == QEvent::MouseMove && watched->isWidgetType() && source_) {
        auto* receiver = static_cast<QWidget*>(watched);
        if (receiver == source_ || source_->isAncestorOf(receiver))
            return true;
    }
    if (active_ && event->type() == QEvent::MouseButtonRelease && watched->isWidgetType()) {
        // The release goes to the widget that took the press (the source, or
        // a part of it such as a viewport); the drop goes to the control
        // under the mouse. The source hears of it first, so that it can tell
        // this release from its own.
        auto* receiver = static_cast<QWidget*>(watched);
        if (source_ && (receiver == source_ || source_->isAncestorOf(receiver)))
            if (auto* source = dynamic_cast<DragSource*>(source_.data()))
                source->releaseEndsDrag();
        const QPoint global = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        dropAt(global);
    }
    return QObject::eventFilter(watched, event);
}

DragController& drags()
{
    static DragController controller;
    return controller;
}
