#pragma once
#include <QImage>
#include <functional>

class Form;
class PictureBox;
class QWidget;

// Renders the page (the frame of the sheet) whole into the capture box: the
// box takes the page's size at its top-left corner and its kept image holds
// the page as drawn, whatever lies over it on screen and however much of it
// the viewport shows. Returns what the box then holds.
QImage captureSheetPage(QWidget* page, PictureBox* box);

// The print of a page window: brings the window to the front maximised,
// captures its page into the box, asks "确认打印吗？", and on Yes prints the
// page at its natural size, one sheet, in the orientation that orientation()
// gives then. No printer gives "可能没有安装打印机", any other failure its
// own message.
void printWindowPage(Form* window, QWidget* page, PictureBox* box, const std::function<int()>& orientation);

// Captures the page as printWindowPage does and saves it as
// <program folder>/bb.bmp; false (after telling the user) when the file
// cannot be written.
bool saveWindowPagePreview(Form* window, QWidget* page, PictureBox* box);

// The print of the assignment sheet, in the orientation of row "f" of pp
// (printOrientation).
// page and box as printWindowPage takes them.
void printAssignmentPage(Form* window, QWidget* page, PictureBox* box);
bool saveAssignmentPreview(Form* window, QWidget* page, PictureBox* box);
