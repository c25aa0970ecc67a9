/*
 * Tests the drag-and-drop helper reached through drags(), whose drag state is shared by every
 * case. A window with a list, a grid and a label starts drags from mouse-down signals and records
 * each drop that reaches the grid's handler. Some cases send real presses and releases. Others
 * call begin and dropOn directly. Each case then checks which widget took the drop, the point and
 * cell it was given, and whether the source's release still counted as a click. cleanup cancels
 * any drag left running, so one case cannot leave a drag open for the next.
 */
#include "platform/choice.h"
#include "platform/clipboard.h"
#include "platform/dragdrop.h"
#include "platform/grid.h"
#include "testmain.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {
// One delivered drop: the widget the drag started on, the widget whose handler took it, and the
// point given to that handler; -1 marks a coordinate that was never set.
struct Drop {
    QWidget* source = nullptr;
    QWidget* target = nullptr;
    int x = -1;
    int y = -1;
};

// A window with a list on the left and a grid on the right; the list's
// mouse-down begins a drag as the windows do.
class DragWindow : public QWidget {
public:
    DragWindow()
    {
        // The list and the grid sit side by side in the window's coordinates: the list covers x 0
        // to 150 and the grid covers x 200 to 500, so a release at a grid point lies outside the
        // list.
        list = new ListBox(this);
        list->setGeometry(0, 0, 150, 200);
        list->addItems({QStringLiteral("000   删除"), QStringLiteral("001   张三")});
        grid = new FlexGrid(this);
        grid->setGeometry(200, 0, 300, 200);
        grid->setFixedCols(0);
        grid->setRows(3);
        grid->setCols(3);
        label = new QLabel(QStringLiteral("no drops here"), this);
        label->setGeometry(0, 220, 200, 30);
        resize(520, 260);
        // The list is also the connection's context, so this drag start goes away with the list.
        connect(list, &ListBox::MouseDown, list, [this] { drags().begin(list); });
        connect(list, &ListBox::Click, list, [this] { ++listClicks; });
        connect(grid, &FlexGrid::MouseDown, grid, [this] { drags().begin(grid); });
        connect(grid, &FlexGrid::Click, grid, [this] { ++gridClicks; });
        // The handler records the grid cell under the point and also the grid's own mouse row and
        // column; comparing the two later shows that the grid's mouse position has already moved
        // to the drop point when the handler runs.
        drags().setDropHandler(grid, [this](QWidget* source, int x, int y) {
            drops.append({source, grid, x, y});
            dropCell = grid->cellAt(x, y);
            mouseCell = {grid->mouseRow(), grid->mouseCol()};
        });
    }

    ListBox* list;
    FlexGrid* grid;
    QLabel* label;
    QList<Drop> drops;
    GridCell dropCell;
    GridCell mouseCell;
    int listClicks = 0;
    int gridClicks = 0;
};

// cellRect is in the grid's own coordinates, while mouse events go to the viewport, so the centre
// is mapped into the viewport.
QPoint gridViewportPoint(FlexGrid* g, int row, int col)
{
    return g->viewport()->mapFrom(g, g->cellRect(row, col).center());
}
} // namespace

class TestDragDrop : public QObject {
    Q_OBJECT
private slots:
    // The drag state lives in drags() and not in any one window, so a case that ends mid-drag
    // would otherwise leave a drag going into the next case.
    void cleanup() { drags().cancel(); }

    void releaseOverAControlDeliversDragDropThere()
    {
        DragWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Item 1 is pressed, and the list's current text after the press shows that the press
        // still selected that item while it began the drag.
        const QPoint itemPoint = w.list->visualItemRect(w.list->item(1)).center();
        QTest::mousePress(w.list->viewport(), Qt::LeftButton, {}, itemPoint);
        QVERIFY(drags().isDragging());
        QCOMPARE(drags().source(), w.list);
        QCOMPARE(w.list->text(), QStringLiteral("001   张三"));
        // The release goes to the pressed list; the drop to the grid under the mouse.
        const QPoint target = gridViewportPoint(w.grid, 2, 1);
        // The release goes to the list viewport that took the press, but at a point converted
        // through global coordinates, so it lies physically over grid cell (2, 1).
        const QPoint inList = w.list->viewport()->mapFromGlobal(w.grid->viewport()->mapToGlobal(target));
        QTest::mouseRelease(w.list->viewport(), Qt::LeftButton, {}, inList);
        QVERIFY(!drags().isDragging());
        QCOMPARE(w.drops.size(), 1);
        QCOMPARE(w.drops.at(0).source, w.list);
        // The handler gets the point in the grid's own coordinates, not the viewport's.
        QCOMPARE(QPoint(w.drops.at(0).x, w.drops.at(0).y), w.grid->viewport()->mapTo(w.grid, target));
        QCOMPARE(w.dropCell, (GridCell{2, 1}));
        QCOMPARE(w.mouseCell, (GridCell{2, 1}));
        // The release that ended the drag is not a click on the list.
        QCOMPARE(w.listClicks, 0);
    }

    void dropOnTheSourceItselfIsNoClick()
    {
        DragWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint p = gridViewportPoint(w.grid, 1, 2);
        // The press starts a drag from the grid, and the release over the grid drops the grid on
        // itself; that release does not count as a click.
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(w.drops.size(), 1);
        QCOMPARE(w.drops.at(0).source, w.grid);
        QCOMPARE(w.dropCell, (GridCell{1, 2}));
        QCOMPARE(w.gridClicks, 0);
        // Without a drag the grid's click is a click again.
        drags().setDropHandler(w.grid, {});
        disconnect(w.grid, &FlexGrid::MouseDown, nullptr, nullptr);
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, p);
        QCOMPARE(w.gridClicks, 1);
    }

    void dropWhereNoControlTakesItEndsTheDrag()
    {
        DragWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        drags().begin(w.list);
        // The label has no drop handler, so dropOn returns false, yet the drag still ends and
        // nothing is recorded.
        QVERIFY(!drags().dropOn(w.label, QPoint(5, 5)));
        QVERIFY(!drags().isDragging());
        QVERIFY(w.drops.isEmpty());
        // dropOn returns false when no drag is running, even on a widget that has a handler.
        QVERIFY(!drags().dropOn(w.grid, QPoint(5, 5))); // no drag going on
    }

    void testsDropThroughTheSamePath()
    {
        // The window is never shown here, so drops go straight through dropOn; the taller row 1
        // checks that the cell lookup follows the row heights.
        DragWindow w;
        w.grid->setRowHeightTwips(1, 300);
        drags().begin(w.list);
        const QPoint at = w.grid->cellRect(1, 1).center();
        QVERIFY(drags().dropOn(w.grid, at));
        QCOMPARE(w.drops.size(), 1);
        QCOMPARE(w.dropCell, (GridCell{1, 1}));
        // A drop on a part of the grid reaches the grid.
        drags().begin(w.list);
        // A drop on the viewport, given in viewport coordinates, reaches the grid's handler with
        // the same point in grid coordinates as the first drop.
        QVERIFY(drags().dropOn(w.grid->viewport(), w.grid->viewport()->mapFrom(w.grid, at)));
        QCOMPARE(w.drops.size(), 2);
        QCOMPARE(QPoint(w.drops.at(1).x, w.drops.at(1).y), at);
    }

    void gridCellDroppedOnAListArrivesInTheListsPixels()
    {
        DragWindow w;
        QList<Drop> listDrops;
        // The list's handler records drops in the list widget's own coordinates, not its
        // viewport's.
        drags().setDropHandler(w.list, [&](QWidget* source, int x, int y) { listDrops.append({source, w.list, x, y}); });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint cell = gridViewportPoint(w.grid, 1, 1);
        QTest::mousePress(w.grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(drags().source(), w.grid);
        const QPoint inList(40, 30);
        // The point (40, 30) in the list is converted into the grid viewport, which holds the
        // mouse grab from the press.
        const QPoint release = w.grid->viewport()->mapFromGlobal(w.list->mapToGlobal(inList));
        QTest::mouseRelease(w.grid->viewport(), Qt::LeftButton, {}, release);
        QCOMPARE(listDrops.size(), 1);
        QCOMPARE(listDrops.at(0).source, w.grid);
        QCOMPARE(QPoint(listDrops.at(0).x, listDrops.at(0).y), inList);
        QVERIFY(w.drops.isEmpty());
        QCOMPARE(w.gridClicks, 0);
        // The release was the drag's, not the grid's: the next click is a click.
        disconnect(w.grid, &FlexGrid::MouseDown, nullptr, nullptr);
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(w.gridClicks, 1);
    }

    void onlyTheSourceLosesTheReleaseThatEndsItsDrag()
    {
        DragWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // With both mouse-down connections removed, the only drag is the one begun by code below.
        disconnect(w.list, &ListBox::MouseDown, nullptr, nullptr);
        disconnect(w.grid, &FlexGrid::MouseDown, nullptr, nullptr);
        // A drag of the grid ended by a click on the list: the release is the
        // list's own (its click counts), and the grid keeps its next release.
        drags().begin(w.grid);
        const QPoint itemPoint = w.list->visualItemRect(w.list->item(0)).center();
        // The list is not the drag's source, so its release still counts as its own click; the
        // drag ends as well.
        QTest::mouseClick(w.list->viewport(), Qt::LeftButton, {}, itemPoint);
        QVERIFY(!drags().isDragging());
        QCOMPARE(w.listClicks, 1);
        // The grid, which was the source but never pressed, still counts its next click.
        QTest::mouseClick(w.grid->viewport(), Qt::LeftButton, {}, gridViewportPoint(w.grid, 1, 1));
        QCOMPARE(w.gridClicks, 1);
    }

    void aPlainWidgetIsSourceAndTarget()
    {
        DragWindow w;
        auto* mark = new QLabel(QStringLiteral("标记"), &w);
        mark->setGeometry(250, 220, 60, 30);
        QList<Drop> labelDrops;
        drags().setDropHandler(w.label, [&](QWidget* source, int x, int y) { labelDrops.append({source, w.label, x, y}); });
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The press comes before begin so that the mark label holds the mouse grab, as a real drag
        // would.
        QTest::mousePress(mark, Qt::LeftButton, {}, QPoint(5, 5));
        drags().begin(mark);
        // The release is sent to the mark at the point that lies over the label's (12, 7), and the
        // label's handler gets exactly that point.
        QTest::mouseRelease(mark, Qt::LeftButton, {}, mark->mapFromGlobal(w.label->mapToGlobal(QPoint(12, 7))));
        QCOMPARE(labelDrops.size(), 1);
        QCOMPARE(labelDrops.at(0).source, mark);
        QCOMPARE(QPoint(labelDrops.at(0).x, labelDrops.at(0).y), QPoint(12, 7));
    }

    void memoryClipboardRecordsWhatWasPut()
    {
        // A memory clipboard put in place through setClipboard records each call in order as an
        // operation string; the tab and carriage return in the text pass through unchanged.
        MemoryClipboard memory;
        setClipboard(&memory);
        clipboard().clear();
        clipboard().setText(QStringLiteral("a\tb\rc"));
        QCOMPARE(clipboard().text(), QStringLiteral("a\tb\rc"));
        QCOMPARE(memory.operations(), (QStringList{"clear", "set:a\tb\rc"}));
        // After the memory clipboard is removed, text still round-trips through clipboard().
        setClipboard(nullptr);
        clipboard().setText(QStringLiteral("系统"));
        QCOMPARE(clipboard().text(), QStringLiteral("系统"));
    }
};

TEST_RUNNER(TestDragDrop)

#include "tst_dragdrop.moc"
