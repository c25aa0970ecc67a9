/*
 * Draws the program icon as a square pixmap of the requested size with antialiasing: a cream page
 * with a navy border, a blue header band, a grid below the band and one green cell.
 */
#include "programicon.h"

#include <QPainter>

QPixmap programIcon(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // m is one sixteenth of the size. For size 32, m is 2, so the page starts at (2,4) and is 28
    // by 26.
    const qreal m = size / 16.0;
    const QRectF page(m, m * 2, size - 2 * m, size - 3 * m);
    p.setPen(QPen(QColor(0, 0, 128), qMax<qreal>(1, m / 2)));
    p.setBrush(QColor(255, 255, 240));
    p.drawRoundedRect(page, m, m);
    p.fillRect(QRectF(page.left(), page.top(), page.width(), page.height() / 4), QColor(30, 90, 200));
    p.setPen(QPen(QColor(0, 0, 128), qMax<qreal>(1, m / 3)));
    // Three vertical lines split the area below the header into four columns, and three horizontal
    // lines split it into four rows.
    for (int i = 1; i < 4; ++i) {
        const qreal x = page.left() + page.width() * i / 4;
        p.drawLine(QPointF(x, page.top() + page.height() / 4), QPointF(x, page.bottom()));
        const qreal y = page.top() + page.height() / 4 + (page.height() * 3 / 4) * i / 4;
        p.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
    }
    // The green cell is the first row's second column, inset by m/2. Each row is 3/16 of the page
    // height, since the grid covers three quarters of it.
    p.fillRect(QRectF(page.left() + page.width() / 4 + m / 2, page.top() + page.height() / 4 + m / 2,
                      page.width() / 4 - m, page.height() * 3 / 16 - m),
               QColor(40, 160, 60));
    return pixmap;
}
