#pragma once
#include <QRect>

// Twips (1/1440 inch) and screen pixels at the screen's logical DPI: 15
// twips a pixel at 96 dpi.
int twipsToPixelsX(double twips);
int twipsToPixelsY(double twips);
double pixelsToTwipsX(int pixels);
double pixelsToTwipsY(int pixels);
QRect twipsRect(double left, double top, double width, double height);
// Paper sizes are typed in millimetres and kept in twips.
inline double millimetresToTwips(double mm) { return mm * 56.7; }
