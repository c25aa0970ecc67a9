#include "widgethelpers.h"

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
