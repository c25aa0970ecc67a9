#pragma once
#include <QtGlobal>

// The scroll offsets (twips) of the assignment page in its viewport, alive
// for the whole run: the scroll bars set them, the window's layout pass and
// the sheet's paper-size change put them back to 0, the sheet's drawing
// places the page with them.
struct AssignmentPageScroll {
    qint32 horizontal = 0;
    qint32 vertical = 0;
};
extern AssignmentPageScroll assignmentPageScroll;
