#include "widgethelpers.h"

#include <QImage>
#include <QTest>
#include <QTreeWidget>

void clickTreeItem(QTreeWidget* tree, QTreeWidgetItem* item)
{
    QVERIFY(item);
    tree->expandAll();
    tree->scrollToItem(item);
    const QRect rect = tree->visualItemRect(item);
    QVERIFY(rect.isValid());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rect.center());
}

QStringList gridLines(const FlexGrid* grid)
{
    return grid->allText().split(u'\r');
}

QList<QStringList> gridCells(const FlexGrid* grid, int first, int last)
{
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
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRect row;
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                row |= QRect(x, y, 1, 1);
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

QList<QRect> cellInkLines(FlexGrid* grid, int row, int col)
{
    // The grid line of a cell is its last column and row of pixels.
    const QRect cell = grid->cellRect(row, col).adjusted(0, 0, -1, -1);
    return inkLines(grid->grab().toImage(), cell);
}

void verifyCellShowsWhole(FlexGrid* grid, int row, int col, int lines)
{
    const QString text = grid->text(row, col);
    const QList<QRect> ink = cellInkLines(grid, row, col);
    QVERIFY2(ink.size() == lines, qPrintable(QStringLiteral("%1: %2 lines").arg(text).arg(ink.size())));
    const QRect inside = grid->cellRect(row, col).adjusted(1, 1, -2, -2);
    for (const QRect& line : ink)
        QVERIFY2(inside.contains(line), qPrintable(text));
}
