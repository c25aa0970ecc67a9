#pragma once
class QPoint;

// The parts a control can take in a drag, for controls whose own state
// depends on it. The drag controller finds them on a control by dynamic_cast,
// so it knows no control class and no control knows the controller. Both are
// optional: any widget can begin a drag, and any widget with a DragDrop
// handler registered with the controller takes drops.

// Told where a drop lands, in its own pixels, just before the DragDrop
// handler runs (a grid's MouseRow and MouseCol then name the cell dropped on:
// while the button was held, the mouse moves went to the source).
class DropTarget {
public:
    virtual void dropLandsAt(const QPoint& pos) = 0;

protected:
    ~DropTarget() = default;
};

// Told, once, that the mouse release now on its way to it ended the drag
// begun from it: that release is then neither a MouseUp nor a Click of the
// control.
class DragSource {
public:
    virtual void releaseEndsDrag() = 0;

protected:
    ~DragSource() = default;
};
