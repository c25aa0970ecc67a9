#include "capture.h"

#include "platform/picturebox.h"
#include "platform/units.h"

#include <QPainter>
#include <QWidget>

void blitWindowToPicture(PictureBox* picture, double destLeft, double destTop, double width, double height,
                         QWidget* frame, double sourceLeft, double sourceTop)
{
    const int w = twipsToPixelsX(width);
    const int h = twipsToPixelsY(height);
    const int dx = twipsToPixelsX(destLeft);
    const int dy = twipsToPixelsY(destTop);
    const int sx = twipsToPixelsX(sourceLeft);
    const int sy = twipsToPixelsY(sourceTop);
    if (w <= 0 || h <= 0)
        return;

    // On screen a frame without a background of its own shows its colour
    // through; start from it so the copy looks as the screen does.
    QImage copy(w, h, QImage::Format_ARGB32_Premultiplied);
    copy.setDevicePixelRatio(1);
    copy.fill(frame->palette().color(frame->backgroundRole()));
    frame->render(&copy, QPoint(0, 0), QRegion(sx, sy, w, h), QWidget::DrawWindowBackground | QWidget::DrawChildren);

    QPainter p(&picture->image());
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.drawImage(dx, dy, copy);
    p.end();
    picture->update();
}
