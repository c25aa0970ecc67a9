#pragma once
#include <QCursor>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <functional>

// Drag and drop as the windows use it: a mouse-down handler begins a drag
// from its control (any widget); when the mouse button is released, the
// control under the mouse receives DragDrop(source, x, y), x and y in pixels
// of that control. No native drag loop runs, so double-clicks and tests work
// as usual; a test calls begin() and dropOn()/dropAt(), the same path a real
// release takes. Controls that keep state about drags implement the roles of
// droptarget.h; the controller needs to know no control class.
class DragController : public QObject {
    Q_OBJECT
public:
    using DropHandler = std::function<void(QWidget* source, int x, int y)>;

    // The DragDrop handler of a control; an empty handler removes it. It
    // runs inside guarded(). A drop on a part of a control (a grid's
    // viewport, a child) goes to the nearest ancestor with a handler.
    void setDropHandler(QWidget* control, DropHandler handler);

    // Begins a drag of source; the mouse shows cursor until the drop. A drag
    // still going on is ended without a drop.
    void begin(QWidget* source, const QCursor& cursor = QCursor(Qt::DragMoveCursor));
    // Ends the drag without a drop.
    void cancel();
    bool isDragging() const { return active_; }
    QWidget* source() const { return source_; }

    // Ends the drag over the widget at a global position / at pos in pixels
    // of widget, and delivers DragDrop to the control there. False when no
    // drag was going on or no control there handles drops.
    bool dropAt(const QPoint& globalPos);
    bool dropOn(QWidget* widget, const QPoint& pos);

signals:
    // The drag is over, dropped or not; emitted before a drop's handler runs.
    void ended(QWidget* source);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void finish();

    QHash<QWidget*, DropHandler> handlers_;
    QPointer<QWidget> source_;
    bool active_ = false;
    bool cursorSet_ = false;
};

DragController& drags();
