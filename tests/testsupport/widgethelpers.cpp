/*
 * Input and pixel helpers for widget tests. clickTreeItem and turnWheel send input through the
 * paths a user's input takes, and gridLines and gridCells read a FlexGrid's text. inkLines finds
 * runs of rows with dark pixels in an image. The cell and caption checks build on it: they grab a
 * widget, find its ink and compare it with the widget's edges or with the same text painted
 * unclipped. QVERIFY in these void helpers returns from the helper only, so a caller's test goes
 * on after a failed check.
 */
#include "widgethelpers.h"

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QWindow>

#include <cstdlib>

void clickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QVERIFY(item);
    tree->expandAll();
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

void turnWheel(QWidget* widget, const QPoint& pos, const QPoint& angle)
{
    QWidget* window = widget->window();
    QVERIFY(window->windowHandle());
    // Position in window coordinates, global position from the widget; no pixel delta, the angle
    // as angleDelta, not inverted.
    QWheelEvent event(widget->mapTo(window, pos), widget->mapToGlobal(pos), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // As from the window system: a wheel event nobody takes goes on to the parents.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Sent to the window's QWindow rather than the widget, so the widget window picks the child
    // under the position as it does for a real event.
    QCoreApplication::instance()->notify(window->windowHandle(), &event);
}

QStringList gridLines(const FlexGrid* grid)
{
    // allText separates rows by '\r'; each resulting line keeps its cells tab-joined.
    return grid->allText().split(u'\r');
}

QList<QStringList> gridCells(const FlexGrid* grid, int first, int last)
{
    // -1 means the last row: with 5 rows, last becomes 4. A first beyond last gives an empty list.
    if (last < 0)
        last = grid->rows() - 1;
    QList<QStringList> cells;
    for (int r = first; r <= last; ++r) {
        QStringList row;
        for (int c = 0; c < grid->cols(); ++c)
            row << grid->text(r, c);
        cells << row;
    }
    return cells;
}

QList<QRect> inkLines(const QImage& image, const QRect& area)
{
    QList<QRect> lines;
    bool inLine = false;
    // The area is clipped to the image so pixel() is only read inside it.
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRect row;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                row |= QRect(x, y, 1, 1);
        // A row without ink ends the current line, so two text lines need at least one blank pixel
        // row between them to count as two.
        if (row.isNull()) {
            inLine = false;
            continue;
        }
        if (inLine)
            lines.last() |= row;
        else
            lines << row;
        inLine = true;
    }
    return lines;
}

namespace {
// The cell without its grid lines: its last column and row of pixels, and
// its first ones where the grid rules the table's outer edges.
QRect cellInside(FlexGrid* grid, int row, int col)
{
    const bool outer = grid->outerGridLines();
    // Right and bottom always lose one pixel; left and top lose one only in column 0 or row 0 when
    // outer lines are drawn. Cell (0,0,50,20) in row 0, column 0 with outer lines gives x 1..48, y
    // 1..18.
    return grid->cellRect(row, col).adjusted(outer && col == 0, outer && row == 0, -1, -1);
}
} // namespace

QList<QRect> cellInkLines(FlexGrid* grid, int row, int col)
{
    // grab paints the whole grid into a pixmap, so coordinates are the grid's own and the reading
    // is what the screen would show.
    return inkLines(grid->grab().toImage(), cellInside(grid, row, col));
}

void verifyCellShowsWhole(FlexGrid* grid, int row, int col, int lines)
{
    const QString text = grid->text(row, col);
    const QList<QRect> ink = cellInkLines(grid, row, col);
    QVERIFY2(ink.size() == lines, qPrintable(QStringLiteral("%1: %2 lines").arg(text).arg(ink.size())));
    // Shrunk by one more pixel, so ink on the cell's first or last inner pixel fails as touching
    // the edge.
    const QRect inside = cellInside(grid, row, col).adjusted(1, 1, -1, -1);
    for (const QRect& line : ink)
        QVERIFY2(inside.contains(line), qPrintable(text));
}

namespace {
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    // The union of every line; a null rect when the image holds no ink.
    for (const QRect& line : inkLines(image, image.rect()))
        bounds |= line;
    return bounds;
}

// The ink of a text painted unclipped in a font, black on white.
QRect paintedInk(const QString& text, const QFont& font, QSize room)
{
    // Twice the cell's width and four times its height with the text centred, so the glyphs' ink
    // does not reach the canvas edge.
    QImage canvas(room.width() * 2, room.height() * 4, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(canvas.rect(), Qt::AlignCenter, text);
    painter.end();
    return inkBounds(canvas);
}
} // namespace

void verifyCellShowsAllInk(FlexGrid* grid, int row, int col)
{
    const QString text = grid->text(row, col);
    QRect shown;
    for (const QRect& line : cellInkLines(grid, row, col))
        shown |= line;
    const QRect painted = paintedInk(text, grid->cellFont(row, col), grid->cellRect(row, col).size());
    // An invalid rect means the text painted no ink; failing here avoids comparing with an empty
    // rect.
    QVERIFY2(painted.isValid(), qPrintable(text));
    // The glyphs' edges fall on other fractions of a pixel across the line,
    // which can take a pixel of faint ink off its width.
    QVERIFY2(shown.height() == painted.height() && std::abs(shown.width() - painted.width()) <= 1,
             qPrintable(QStringLiteral("%1: ink of %2 x %3 pixels, painted unclipped %4 x %5")
                            .arg(text)
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(painted.width())
                            .arg(painted.height())));
}

void verifyCaptionShowsWhole(QLabel* label)
{
    const QString caption = label->text();
    QVERIFY(!caption.isEmpty());
    const QRect shown = inkBounds(label->grab().toImage());
    QVERIFY2(shown.isValid(), qPrintable(caption));
    // Ink on the first or last pixel row, or the last column, is taken as the caption being cut
    // there; the left edge is not checked.
    QVERIFY2(shown.top() > 0 && shown.bottom() < label->height() - 1,
             qPrintable(QStringLiteral("%1: ink on rows %2 to %3 of %4")
                            .arg(caption)
                            .arg(shown.top())
                            .arg(shown.bottom())
                            .arg(label->height())));
    QVERIFY2(shown.right() < label->width() - 1, qPrintable(caption));

    const QRect painted = paintedInk(caption, label->font(), label->size());
    // Compares with the caption's ink painted unclipped, so a label too short for its glyphs fails
    // even if the grab showed no ink on its edges.
    QVERIFY2(label->height() >= painted.height(), qPrintable(caption));
}
