#pragma once
#include <QImage>

class Form9;
class PictureBox;
class QWidget;

// Renders the page (the frame of the sheet) whole into the capture box: the
// box takes the page's size at its top-left corner and its kept image holds
// the page as drawn, whatever lies over it on screen and however much of it
// the viewport shows. Returns what the box then holds.
QImage captureSheetPage(QWidget* page, PictureBox* box);

// The print of the assignment sheet: captures the page of the assignment
// window, asks "确认打印吗？", and prints the page at its natural size, one
// sheet, in the orientation stored in row "f" of pp. No printer gives
// "可能没有安装打印机", any other failure its own message.
void printAssignmentPage(Form9* form);

// Captures the page and saves it as <program folder>/bb.bmp; false (after
// telling the user) when the file cannot be written.
bool saveAssignmentPreview(Form9* form);
