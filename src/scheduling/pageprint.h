#pragma once
#include <QString>

class Form;
class PictureBox;
class QWidget;

// Prints the page the scheduling window shows (its frame, captured into the
// box): the window in front and maximised, the page captured whole,
// "确认打印吗？", then one sheet at the page's natural size in the orientation
// of the kind of page given (printOrientation).
void printTimetablePage(Form* window, QWidget* page, PictureBox* box, const QString& kind);

// Captures the shown page and saves it as <program folder>/bb.bmp for the
// preview window; false (after telling the user) when it cannot be written.
bool saveTimetablePreview(Form* window, QWidget* page, PictureBox* box);
