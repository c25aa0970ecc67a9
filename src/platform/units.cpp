/*
 * Converts between twips and screen pixels at the primary screen's logical DPI, with the
 * horizontal and vertical axes kept apart.
 */
#include "units.h"
#include "numbers.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
double dpiX()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    // When there is no primary screen, 96 dpi is used.
    return s ? s->logicalDotsPerInchX() : 96.0;
}
double dpiY()
{
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->logicalDotsPerInchY() : 96.0;
}
} // namespace

int twipsToPixelsX(double twips)
{
    // 1440 twips make one inch: at 96 dpi, 1440 twips become 96 pixels and 15 twips one pixel. The
    // product goes through roundHalfEven before truncation to int.
    return int(roundHalfEven(twips * dpiX() / 1440.0));
}

int twipsToPixelsY(double twips)
{
    return int(roundHalfEven(twips * dpiY() / 1440.0));
}

double pixelsToTwipsX(int pixels)
{
    return pixels * 1440.0 / dpiX();
}

double pixelsToTwipsY(int pixels)
{
    return pixels * 1440.0 / dpiY();
}

QRect twipsRect(double left, double top, double width, double height)
{
    // Each of the four values is converted on its own, so the right edge is the rounded left plus
    // the rounded width.
    return QRect(twipsToPixelsX(left), twipsToPixelsY(top), twipsToPixelsX(width), twipsToPixelsY(height));
}
