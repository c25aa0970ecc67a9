#pragma once

class PictureBox;
class QWidget;

// Copies the rectangle (sourceLeft, sourceTop, width, height) of frame, as it
// is drawn, into the kept image of picture at (destLeft, destTop); what the
// kept image held outside that rectangle stays. All values are twips, taken
// to whole pixels (a half to the even neighbour). The frame is rendered, not
// read from the screen, so it need not be in front or shown.
void blitWindowToPicture(PictureBox* picture, double destLeft, double destTop, double width, double height,
                         QWidget* frame, double sourceLeft, double sourceTop);
