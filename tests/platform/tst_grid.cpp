/*
 * Exercises FlexGrid through Qt Test: the text of the whole grid and of a selection, paste, sizes
 * given in twips, cell colours, fonts and pictures, merging of equal neighbours, batch fills,
 * model resets, scrolling under fixed rows, mouse events and drawing. Helpers in the anonymous
 * namespace build grids from lists of texts, render them to images to read pixels, and turn merge
 * results into strings that can be compared. Most checks are data driven: each *_data slot
 * declares columns and rows that QFETCH reads back in the slot of the same name. Tests that paint
 * or click show a window and wait until it is exposed first, and those about screen readers create
 * an AccessibilityProbe before anything else.
 */
#include "accessibilityprobe.h"
#include "platform/dberror.h"
#include "platform/grid.h"
#include "platform/numbers.h"
#include "platform/units.h"
#include "testmain.h"
#include "widgethelpers.h"

#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <optional>

namespace {
// A grid of texts given row by row, one fixed row, no fixed column.
void fill(FlexGrid& g, const QList<QStringList>& rows)
{
    // Row 0 becomes the title row that the merge and scroll checks expect. The column count
    // follows the first row only, so a later, longer row would write outside the grid, which
    // setText refuses; a shorter row leaves its last cells empty.
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setRows(int(rows.size()));
    // An empty list gives zero columns rather than reading the first row of nothing.
    g.setCols(rows.isEmpty() ? 0 : int(rows.first().size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c)
            g.setText(r, c, rows.at(r).at(c));
}

// The image is filled black and kept at a device pixel ratio of 1, so the point is in widget
// pixels and any part the grid leaves unpainted reads black.
QColor pixelAt(FlexGrid& g, const QPoint& p)
{
    QImage img(g.size(), QImage::Format_RGB32);
    img.setDevicePixelRatio(1);
    img.fill(Qt::black);
    g.render(&img);
    return img.pixelColor(p);
}

// A point inside a cell, away from text and grid lines.
QPoint insideCell(FlexGrid& g, int row, int col)
{
    // Both offsets are taken from the bottom right corner, so the point lies inside any cell at
    // least four pixels wide and three high.
    const QRect r = g.cellRect(row, col);
    return QPoint(r.right() - 3, r.bottom() - 2);
}

QPoint viewportPoint(FlexGrid& g, const QPoint& gridPoint)
{
    // Points here are in the grid's own coordinates, as cellRect gives them, while QTest mouse
    // events go to the viewport, whose origin is moved by the frame and any header.
    return g.viewport()->mapFrom(&g, gridPoint);
}

// Rows of cells written as tab-separated lines.
QList<QStringList> cells(const QStringList& lines)
{
    // Split keeps empty parts, so "a\t\tc" gives three cells with an empty middle one, and a line
    // without a tab gives a single cell.
    QList<QStringList> rows;
    for (const QString& line : lines)
        rows << line.split(u'\t');
    return rows;
}

// Turns indices into a flag list just long enough for the highest one: {0, 2} gives {true, false,
// true}, {} gives an empty list, and a repeated index sets the same flag again.
QList<bool> flags(const QList<int>& on)
{
    QList<bool> f;
    for (int i : on) {
        // The list only grows; a smaller index after a larger one keeps its length.
        if (f.size() <= i)
            f.resize(i + 1, false);
        f[i] = true;
    }
    return f;
}

// A merged area as "row,col rowsxcols", in reading order.
QStringList spanTexts(QList<QRect> spans)
{
    // Sorting by top row, then left column, lets the expected lists be written in reading order
    // whatever order mergeSpans returns them in.
    std::sort(spans.begin(), spans.end(), [](const QRect& a, const QRect& b) {
        return std::pair(a.y(), a.x()) < std::pair(b.y(), b.x());
    });
    QStringList t;
    for (const QRect& s : spans)
        t << QStringLiteral("%1,%2 %3x%4").arg(s.y()).arg(s.x()).arg(s.height()).arg(s.width());
    return t;
}
// Refills a grid as the windows do, in one batch: emptied and reshaped,
// then texts whose equal neighbours merge (down column 0, across row 0),
// colours, the header row's font, a picture and the row heights.
void refillInOneBatch(FlexGrid& g, int rows, int cols)
{
    // The batch lives until the function returns, so every write below is told to the views only
    // when it is destroyed, as textsWrittenInABatchShowAndMergeOnceItEnds checks.
    const FlexGrid::TextBatch batch(&g);
    g.clear();
    g.setRows(rows);
    g.setCols(cols);
    g.setMergeCells(FlexGrid::MergeFree);
    g.setMergeCol(0, true);
    g.setMergeRow(0, true);
    QFont bold = g.font();
    bold.setBold(true);
    QPixmap picture(8, 8);
    picture.fill(Qt::blue);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // Column 0 holds r / 2, so rows pair up (0, 0, 1, 1, ...) and merge in twos down that
            // column; row 0 repeats one title across, and the rest vary with (r + c) % 7, so cell
            // (3, 2) reads the text with 5.
            const QString text = c == 0 ? QString::number(r / 2)
                                 : r == 0 ? QStringLiteral("星期一")
                                          : QStringLiteral("语文%1").arg((r + c) % 7);
            g.setText(r, c, text);
            // Every cell whose row and column add up to a multiple of 5 turns red, such as (0, 0),
            // (1, 4) and (2, 3).
            if ((r + c) % 5 == 0)
                g.setCellBackColor(r, c, 255);
        }
        // Heights are set inside the batch, so sizes are among the changes it holds back.
        g.setRowHeightTwips(r, 300);
    }
    for (int c = 0; c < cols; ++c)
        g.setCellFont(0, c, bold);
    // Cell (1, 1) needs at least two rows and two columns; the callers' shapes, 4 by 3 and then 9
    // by 2 at the smallest, give that.
    g.setCellPicture(1, 1, picture);
}

// What one refill told: the accessibility events the probe counted, the model's dataChanged
// signals, and whether every cell object a reader held beforehand was released.
struct FillReport {
    int accessibilityEvents = 0;
    int dataChanges = 0;
    bool readCellsLetGo = false;
};

// A grid filled to the size given, whose every cell a screen reader has
// read, refilled with five rows more and a column less; what the refill told.
FillReport refillReadGrid(AccessibilityProbe& probe, FlexGrid& g, int rows, int cols)
{
    // The fixed row is set before the first fill, so row 0 is a title row in both fills and never
    // merges with the rows below.
    g.setFixedRows(1);
    g.setFixedCols(0);
    refillInOneBatch(g, rows, cols);
    // The cells are read before the probe is cleared, so the events of reading them are not
    // counted as the refill's.
    const QList<QAccessible::Id> read = AccessibilityProbe::readAllCells(&g);
    probe.clear();
    QSignalSpy changes(g.model(), &QAbstractItemModel::dataChanged);
    // Five rows more and a column fewer make the refill both add rows and remove a column inside
    // its batch.
    refillInOneBatch(g, rows + 5, cols - 1);
    FillReport report;
    report.accessibilityEvents = probe.events();
    report.dataChanges = int(changes.count());
    // An empty list reports false, so a grid whose cells were never read cannot pass as having let
    // them go.
    report.readCellsLetGo = !read.isEmpty() && std::none_of(read.begin(), read.end(), &AccessibilityProbe::holds);
    return report;
}
} // namespace

class TestGrid : public QObject {
    Q_OBJECT
private slots:
    // Each row pairs a grid with its expected text: a tab between cells, a carriage return between
    // rows and no separator after the last.
    void wholeGridAsText_data()
    {
        QTest::addColumn<QList<QStringList>>("rows");
        QTest::addColumn<QString>("text");
        QTest::newRow("header only") << QList<QStringList>{{"教师编号", "教师姓名"}}
                                     << QStringLiteral("教师编号\t教师姓名");
        QTest::newRow("two columns, three rows")
            << QList<QStringList>{{"编号", "名称"}, {"001", "张三"}, {"002", "李四"}}
            << QStringLiteral("编号\t名称\r001\t张三\r002\t李四");
        // Empty cells still take their separators: three rows of three give two tabs per row and
        // two carriage returns.
        QTest::newRow("empty cells keep their place")
            << QList<QStringList>{{"a", "", "c"}, {"", "", ""}, {"", "y", ""}}
            << QStringLiteral("a\t\tc\r\t\t\r\ty\t");
    }
    void wholeGridAsText()
    {
        QFETCH(QList<QStringList>, rows);
        QFETCH(QString, text);
        FlexGrid g;
        fill(g, rows);
        QCOMPARE(g.allText(), text);
        // Selecting from the first cell to the last makes the clip the same text as allText.
        g.selectRange(0, 0, g.rows() - 1, g.cols() - 1);
        QCOMPARE(g.clip(), text);
    }

    void selectionTextIsTheChosenRectangle()
    {
        FlexGrid g;
        fill(g, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
        // The current cell goes to the first corner given, (2, 2), and the selection reaches to
        // (1, 1); the clip still reads the rectangle top to bottom, left to right.
        g.selectRange(2, 2, 1, 1); // from the current cell back up and left
        QCOMPARE(g.row(), 2);
        QCOMPARE(g.col(), 2);
        QCOMPARE(g.clip(), QStringLiteral("e\tf\rh\ti"));
        // rowSel and colSel are the far corner of the selection; once the current cell moves they
        // follow it, leaving the single cell (0, 2).
        g.setRow(0); // moving the current cell collapses the selection
        QCOMPARE(g.rowSel(), 0);
        QCOMPARE(g.colSel(), 2);
        QCOMPARE(g.clip(), QStringLiteral("c"));
    }

    void pasteSplitsAtCarriageReturnsAndTabs()
    {
        FlexGrid g;
        fill(g, {{"t0", "t1"}, {"", ""}, {"", ""}, {"", ""}});
        g.selectRange(1, 0, 3, 1);
        // Tabs split cells and a lone carriage return splits rows, so "\r\n" ends a row and its
        // "\n" starts the next row's first cell; "dropped" falls outside the two selected columns,
        // and cells a line does not reach, such as (2, 1), are left empty.
        g.setClip(QStringLiteral("a\tb\tdropped\r\nc\rd"));
        QCOMPARE(g.allText(), QStringLiteral("t0\tt1\ra\tb\r\nc\t\rd\t"));
        g.selectRange(1, 0, 1, 1);
        // The selection is one row high, so the second line is dropped and row 2 keeps "\nc" from
        // the paste above.
        g.setClip(QStringLiteral("x\ty\rbeyond the selection"));
        QCOMPARE(g.text(2, 0), QStringLiteral("\nc"));
    }

    void cellsOutsideTheGridAreRefused()
    {
        FlexGrid g;
        fill(g, {{"a", "b"}});
        // Row 1 is past the last row of a one-row grid; the error carries its number, and reading
        // a column past the last one throws as well.
        try {
            g.setText(1, 0, QStringLiteral("x"));
            QFAIL("no error");
        } catch (const AppError& e) {
            QCOMPARE(e.number(), 381);
        }
        QVERIFY_THROWS_EXCEPTION(AppError, g.text(0, 2));
    }

    // Clearing empties texts and cell colours but keeps widths, heights, merge flags and the row
    // count.
    void clearEmptiesCellsAndKeepsSizes()
    {
        FlexGrid g;
        fill(g, {{"a", "b"}, {"c", "d"}});
        g.setColWidthTwips(1, 4500);
        g.setRowHeightTwips(0, 390);
        g.setCellBackColor(1, 1, 255);
        g.setMergeCells(FlexGrid::MergeFree);
        g.setMergeRow(1, true);
        g.clear();
        // Two rows of two empty cells: one tab in each row, one carriage return between them.
        QCOMPARE(g.allText(), QStringLiteral("\t\r\t"));
        QCOMPARE(g.cellBackColor(1, 1), 0);
        QCOMPARE(g.colWidthTwips(1), 4500);
        QCOMPARE(g.rowHeightTwips(0), 390);
        QVERIFY(g.mergeRow(1));
        QCOMPARE(g.rows(), 2);
    }

    // Sizes are set and read in twips and shown in pixels through twipsToPixelsX and
    // twipsToPixelsY.
    void sizesAreInTwips()
    {
        FlexGrid g;
        fill(g, {{"a", "b"}, {"c", "d"}});
        g.setColWidthTwips(0, 1200);
        g.setRowHeightTwips(1, 300);
        QCOMPARE(g.columnWidth(0), twipsToPixelsX(1200));
        QCOMPARE(g.rowHeight(1), twipsToPixelsY(300));
        QCOMPARE(g.colWidthTwips(0), 1200);
        QCOMPARE(g.rowHeightTwips(1), 300);
        // The least height lifts a lower row to it and also applies to rows added afterwards.
        g.setRowHeightMinTwips(300);
        g.setRowHeightTwips(0, 100);
        QCOMPARE(g.rowHeightTwips(0), 300);
        // Row 2 did not exist when the least height was set, yet it starts at 300 twips.
        g.setRows(3);
        QCOMPARE(g.rowHeightTwips(2), 300);
    }

    // A size reads as the twips it was given, not as its whole pixels
    // turned back: 899 and 900 twips are both 60 pixels, yet each reads as
    // given. A row the least height raises reads its pixels; a fitted row
    // goes below the least height, and the view shows it so (Qt's header
    // clamps no small section). In a fixed row and a scrolled one alike.
    void sizesReadAsGiven_data()
    {
        // setter picks a column, a row or a fitted row; least is the least row height; twips is
        // the size given; pixels what the view shows; reads what the size reads back.
        QTest::addColumn<QString>("setter");
        QTest::addColumn<double>("least");
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("reads");
        // 1100 twips at 15 twips a pixel is 73.3 pixels, shown as 73, yet it reads 1100 and not
        // the 1095 that 73 pixels turn back into.
        QTest::newRow("column of 1100 twips, 73.3 pixels") << u"column"_qs << 0.0 << 1100.0 << 73 << 1100;
        QTest::newRow("column of 1095 twips, 73 pixels") << u"column"_qs << 0.0 << 1095.0 << 73 << 1095;
        // A negative size shows and reads as zero.
        QTest::newRow("column of less than none") << u"column"_qs << 0.0 << -40.0 << 0 << 0;
        QTest::newRow("row of 900 twips") << u"row"_qs << 0.0 << 900.0 << 60 << 900;
        QTest::newRow("row of 899 twips, as many pixels") << u"row"_qs << 0.0 << 899.0 << 60 << 899;
        // 898.5 twips rounds half to even, to 898.
        QTest::newRow("half a twip to the even twip") << u"row"_qs << 0.0 << 898.5 << 60 << 898;
        QTest::newRow("row of less than none") << u"row"_qs << 0.0 << -45.0 << 0 << 0;
        // 105 twips is 7 pixels, raised to the least height of 300 twips or 20 pixels; a raised
        // row reads the twips of its pixels, 300.
        QTest::newRow("row raised to the least height") << u"row"_qs << 300.0 << 105.0 << 20 << 300;
        // 295 twips rounds to 20 pixels, no fewer than the least height's 20, so it is not raised
        // and reads as given.
        QTest::newRow("row below the least height in its pixels") << u"row"_qs << 300.0 << 295.0 << 20 << 295;
        // A fitted row keeps 105 twips, 7 pixels, below the least height of 300.
        QTest::newRow("fitted row below the least height") << u"fitted"_qs << 300.0 << 105.0 << 7 << 105;
        QTest::newRow("fitted row of one pixel") << u"fitted"_qs << 300.0 << 15.0 << 1 << 15;
        QTest::newRow("fitted row of none") << u"fitted"_qs << 300.0 << 0.0 << 0 << 0;
        QTest::newRow("fitted row above the least height") << u"fitted"_qs << 300.0 << 899.0 << 60 << 899;
    }
    void sizesReadAsGiven()
    {
        QFETCH(QString, setter);
        QFETCH(double, least);
        QFETCH(double, twips);
        QFETCH(int, pixels);
        QFETCH(int, reads);
        FlexGrid g;
        fill(g, {{"a", "b"}, {"c", "d"}, {"e", "f"}});
        // The least height is given as a double and reads back as a whole number.
        g.setRowHeightMinTwips(least);
        QCOMPARE(g.rowHeightMinTwips(), int(least));
        if (setter == u"column"_qs) {
            g.setColWidthTwips(1, twips);
            QCOMPARE(g.columnWidth(1), pixels);
            QCOMPARE(g.cellRect(0, 1).width(), pixels);
            QCOMPARE(g.colWidthTwips(1), reads);
            return;
        }
        // Row 0 is the fixed row and row 2 a scrolled one; both must size alike.
        for (int r : {0, 2}) {
            if (setter == u"fitted"_qs)
                g.setFittedRowHeightTwips(r, twips);
            else
                g.setRowHeightTwips(r, twips);
            QCOMPARE(g.cellRect(r, 0).height(), pixels);
            QCOMPARE(g.rowHeightTwips(r), reads);
        }
        // QTableView's own rowHeight must agree with cellRect.
        QCOMPARE(g.rowHeight(2), pixels);
    }

    // The twips given stay with their row or column where rows and
    // columns come and go; a size changed since then reads its pixels.
    void givenSizesFollowTheirRowAndColumn_data()
    {
        // Row 2 is given 899 twips and column 1 1100 before each change; index is where that row
        // or column should sit afterwards, and reads what it should read there.
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("column");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("reads");
        QTest::newRow("nothing changed") << u""_qs << false << 2 << 899;
        // A row inserted above moves the sized row down from 2 to 3, its twips with it.
        QTest::newRow("a row inserted above") << u"insert row 1"_qs << false << 3 << 899;
        // The new row at index 2 has the default height, which reads 240 twips.
        QTest::newRow("the row inserted in its place") << u"insert row 2"_qs << false << 2 << 240;
        QTest::newRow("a row removed above") << u"remove row 1"_qs << false << 1 << 899;
        QTest::newRow("the row after it, moved up") << u"remove row 2"_qs << false << 2 << 240;
        // 30 pixels at 15 twips a pixel read as 450; a column of 50 pixels reads 750.
        QTest::newRow("sized in pixels") << u"pixels"_qs << false << 2 << 450;
        // A least height of 1000 twips, 66.7 pixels, lifts the row to 67 pixels, which read 1005.
        QTest::newRow("raised by a least height set later") << u"least"_qs << false << 2 << 1005;
        QTest::newRow("emptied") << u"clear"_qs << false << 2 << 899;
        // A column inserted at 0 moves column 1 to 2; removing column 0 moves it to 0.
        QTest::newRow("a column inserted before") << u"insert column 0"_qs << true << 2 << 1100;
        QTest::newRow("a column removed before") << u"remove column 0"_qs << true << 0 << 1100;
        QTest::newRow("column sized in pixels") << u"pixels"_qs << true << 1 << 750;
    }
    void givenSizesFollowTheirRowAndColumn()
    {
        QFETCH(QString, change);
        QFETCH(bool, column);
        QFETCH(int, index);
        FlexGrid g;
        fill(g, {{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}});
        g.setRowHeightTwips(2, 899);
        g.setColWidthTwips(1, 1100);
        if (change == u"insert row 1"_qs)
            g.insertRow(1);
        else if (change == u"insert row 2"_qs)
            g.insertRow(2);
        else if (change == u"remove row 1"_qs)
            g.removeRow(1);
        else if (change == u"remove row 2"_qs)
            g.removeRow(2);
        else if (change == u"pixels"_qs && column)
            g.setColumnWidth(1, 50);
        else if (change == u"pixels"_qs)
            g.setRowHeight(2, 30);
        else if (change == u"least"_qs)
            g.setRowHeightMinTwips(1000);
        else if (change == u"clear"_qs)
            g.clear();
        else if (change == u"insert column 0"_qs)
            g.insertColumn(0);
        else if (change == u"remove column 0"_qs)
            g.removeColumn(0);
        // QTEST compares with the current data row's "reads" column without fetching it first.
        if (column)
            QTEST(g.colWidthTwips(index), "reads");
        else
            QTEST(g.rowHeightTwips(index), "reads");
    }

    // As the rows show, the low byte of the number is red and the high byte blue; 0 means no
    // colour of the cell's own, so the grid's back colour shows.
    void backgroundColourNumbers_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QColor>("shown");
        QTest::newRow("255 is red") << 255 << QColor(255, 0, 0);
        QTest::newRow("blue in the high byte") << 0xFF0000 << QColor(0, 0, 255);
        QTest::newRow("0 is the normal background") << 0 << QColor(Qt::white);
    }
    void backgroundColourNumbers()
    {
        QFETCH(int, number);
        QFETCH(QColor, shown);
        FlexGrid g;
        g.resize(400, 200);
        fill(g, {{"h", "h"}, {"", "x"}, {"", ""}});
        g.setBackColor(Qt::white);
        // Painting red first shows that a later number replaces it, and that 0 takes the colour
        // away rather than being ignored.
        g.setCellBackColor(1, 1, 255); // red first, then the colour under test
        g.setCellBackColor(1, 1, number);
        QCOMPARE(g.cellBackColor(1, 1), number);
        QCOMPARE(pixelAt(g, insideCell(g, 1, 1)), shown);
        // Cell (2, 1) was never coloured and must stay white, so the colour stays on its own cell.
        QCOMPARE(pixelAt(g, insideCell(g, 2, 1)), QColor(Qt::white));
    }

    void mergeSpansOfEqualNeighbours_data()
    {
        // Each data row gives tab-separated lines, a merge mode, the flagged rows and columns, the
        // fixed row and column counts and the expected spans as "row,col rowsxcols".
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QList<int>>("mergeRows");
        QTest::addColumn<QList<int>>("mergeCols");
        QTest::addColumn<int>("fixedRows");
        QTest::addColumn<int>("fixedCols");
        QTest::addColumn<QStringList>("spans");

        // Runs of a at rows 0 to 1 and b at rows 2 to 3 merge; the single a at row 4 gives no
        // span, since a lone cell is never listed.
        const QStringList column{"a", "a", "b", "b", "a"};
        QTest::newRow("never: flags do nothing")
            << column << int(FlexGrid::MergeNever) << QList<int>{} << QList<int>{0} << 0 << 0 << QStringList{};
        QTest::newRow("free: a flagged column merges each run down")
            << column << int(FlexGrid::MergeFree) << QList<int>{} << QList<int>{0} << 0 << 0
            << QStringList{"0,0 2x1", "2,0 2x1"};
        QTest::newRow("free: an unflagged column stays apart")
            << QStringList{"a\ta", "a\ta"} << int(FlexGrid::MergeFree) << QList<int>{} << QList<int>{1} << 0 << 0
            << QStringList{"0,1 2x1"};
        QTest::newRow("free: a flagged row merges each run across")
            << QStringList{"x\tx\tx\ty\ty", "x\tx\tx\ty\ty"} << int(FlexGrid::MergeFree) << QList<int>{0}
            << QList<int>{} << 0 << 0 << QStringList{"0,0 1x3", "0,3 1x2"};
        // Only non-empty equal neighbours merge: the p in column 2 and the q in column 1 do, while
        // the empty cells of row 0 stay apart though the row is flagged.
        QTest::newRow("empty cells never merge")
            << QStringList{"\t\tp", "\tq\tp", "r\tq\t"} << int(FlexGrid::MergeFree) << QList<int>{0, 1}
            << QList<int>{0, 1, 2} << 0 << 0 << QStringList{"0,2 2x1", "1,1 2x1"};
        QTest::newRow("a blank is a text and merges")
            << QStringList{" \t \t "} << int(FlexGrid::MergeFree) << QList<int>{0} << QList<int>{} << 0 << 0
            << QStringList{"0,0 1x3"};
        // Rows 0 and 1 are fixed and merge with each other, rows 2 and 3 likewise, but never
        // across the border between them.
        QTest::newRow("fixed rows: never merged with the rows below")
            << QStringList{"a", "a", "a", "a"} << int(FlexGrid::MergeFree) << QList<int>{} << QList<int>{0} << 2
            << 0 << QStringList{"0,0 2x1", "2,0 2x1"};
        QTest::newRow("fixed cols: never merged with the cols beside")
            << QStringList{"a\ta\ta"} << int(FlexGrid::MergeFree) << QList<int>{0} << QList<int>{} << 0 << 1
            << QStringList{"0,1 1x2"};
        // Column 1's two x cells merge first, so row 0 cannot take cell (0, 1), and cells (0, 0)
        // and (0, 2) are no longer neighbours.
        QTest::newRow("columns first: a row does not take a merged cell")
            << QStringList{"x\tx\tx", "y\tx\tz"} << int(FlexGrid::MergeFree) << QList<int>{0} << QList<int>{1}
            << 0 << 0 << QStringList{"0,1 2x1"};
        // Column 0 merges its a cells; cells in columns 1 and 2 that column merges did not take
        // still merge across each row.
        QTest::newRow("columns first: a row merges past them where the column did not")
            << QStringList{"a\tb\tb", "a\tc\tc"} << int(FlexGrid::MergeFree) << QList<int>{0, 1}
            << QList<int>{0} << 0 << 0 << QStringList{"0,0 2x1", "0,1 1x2", "1,1 1x2"};

        const QStringList idsAndNames{"001\t张三", "001\t张三", "002\t张三"};
        // In free mode column 1 merges all three equal names though column 0 splits its ids into
        // two groups.
        QTest::newRow("free: a column ignores the groups on its left")
            << idsAndNames << int(FlexGrid::MergeFree) << QList<int>{} << QList<int>{0, 1} << 0 << 0
            << QStringList{"0,0 2x1", "0,1 3x1"};
        // Restricted, column 1 merges only inside column 0's group of rows 0 to 1, leaving row 2
        // alone.
        QTest::newRow("restrict columns: a column merges within the groups on its left")
            << idsAndNames << int(FlexGrid::MergeRestrictColumns) << QList<int>{} << QList<int>{0, 1} << 0 << 0
            << QStringList{"0,0 2x1", "0,1 2x1"};
        // With column 0 unflagged there are no groups to its left to merge within, so column 1
        // merges nowhere.
        QTest::newRow("restrict columns: an unmerged left column keeps it apart")
            << idsAndNames << int(FlexGrid::MergeRestrictColumns) << QList<int>{} << QList<int>{1} << 0 << 0
            << QStringList{};
        QTest::newRow("restrict columns: rows merge freely")
            << QStringList{"a\ta\tb", "c\tc\tc"} << int(FlexGrid::MergeRestrictColumns) << QList<int>{0, 1}
            << QList<int>{} << 0 << 0 << QStringList{"0,0 1x2", "1,0 1x3"};

        const QStringList twoRows{"a\ta\tb\tb", "x\tx\tx\tx"};
        QTest::newRow("restrict rows: as free mode")
            << twoRows << int(FlexGrid::MergeRestrictRows) << QList<int>{0, 1} << QList<int>{} << 0 << 0
            << QStringList{"0,0 1x2", "0,2 1x2", "1,0 1x4"};
        // Row 1's four x cells split along row 0's groups, into columns 0 to 1 and 2 to 3.
        QTest::newRow("restrict all: a row merges within the groups above it")
            << twoRows << int(FlexGrid::MergeRestrictAll) << QList<int>{0, 1} << QList<int>{} << 0 << 0
            << QStringList{"0,0 1x2", "0,2 1x2", "1,0 1x2", "1,2 1x2"};
        QTest::newRow("restrict all: an unmerged row above keeps it apart")
            << twoRows << int(FlexGrid::MergeRestrictAll) << QList<int>{1} << QList<int>{} << 0 << 0
            << QStringList{};
        QTest::newRow("restrict all: columns are restricted too")
            << idsAndNames << int(FlexGrid::MergeRestrictAll) << QList<int>{} << QList<int>{0, 1} << 0 << 0
            << QStringList{"0,0 2x1", "0,1 2x1"};
        // The second line has one cell, so (1, 1) reads empty and column 1's b stays alone.
        QTest::newRow("short rows read as empty cells")
            << QStringList{"a\tb", "a"} << int(FlexGrid::MergeFree) << QList<int>{} << QList<int>{0, 1} << 0 << 0
            << QStringList{"0,0 2x1"};
    }
    void mergeSpansOfEqualNeighbours()
    {
        QFETCH(QStringList, lines);
        QFETCH(int, mode);
        QFETCH(QList<int>, mergeRows);
        QFETCH(QList<int>, mergeCols);
        QFETCH(int, fixedRows);
        QFETCH(int, fixedCols);
        QFETCH(QStringList, spans);
        // mergeSpans is fed a MergeInput directly, with no grid, so the merge rules can be checked
        // by themselves.
        MergeInput in;
        in.texts = cells(lines);
        in.mode = mode;
        in.mergeRows = flags(mergeRows);
        in.mergeCols = flags(mergeCols);
        in.fixedRows = fixedRows;
        in.fixedCols = fixedCols;
        QCOMPARE(spanTexts(mergeSpans(in)), spans);
    }

    // mergedArea gives the span a cell lies in as a QRect of column, row, width and height, while
    // each cell's own text still reads back.
    void mergedDisplayKeepsEachCellsText()
    {
        FlexGrid g;
        g.resize(600, 300);
        fill(g, {{" ", " ", "星期一", "星期二"},
                 {"上\r\n\r\n午", "第一节", "", ""},
                 {"上\r\n\r\n午", "升旗", "升旗", "升旗"},
                 {" ", " ", " ", " "}});
        // With no fixed row, row 0's blanks merge across and column 0's rows 1 and 2 merge down.
        g.setFixedRows(0);
        g.setMergeCells(FlexGrid::MergeRestrictRows);
        g.setMergeCol(0, true);
        g.setMergeRow(0, true);
        g.setMergeRow(2, true);
        g.setMergeRow(3, true);
        QCOMPARE(g.mergedArea(0, 1), QRect(0, 0, 2, 1));
        QCOMPARE(g.mergedArea(1, 0), QRect(0, 1, 1, 2));
        QCOMPARE(g.mergedArea(2, 3), QRect(1, 2, 3, 1));
        // Row 3 holds four blanks; a blank counts as text, so all four merge.
        QCOMPARE(g.mergedArea(3, 2), QRect(0, 3, 4, 1));
        QCOMPARE(g.mergedArea(1, 2), QRect(2, 1, 1, 1)); // empty cells never merge
        QCOMPARE(g.text(2, 0), QStringLiteral("上\r\n\r\n午"));
        QCOMPARE(g.text(2, 3), QStringLiteral("升旗"));
        QCOMPARE(g.allText(), QStringLiteral(" \t \t星期一\t星期二\r上\r\n\r\n午\t第一节\t\t\r"
                                            "上\r\n\r\n午\t升旗\t升旗\t升旗\r \t \t \t "));
        // Writing one cell recomputes the merge at once: row 2's span shrinks to columns 1 and 2.
        g.setText(2, 3, QStringLiteral("其它"));
        QCOMPARE(g.mergedArea(2, 1), QRect(1, 2, 2, 1));
        // MergeNever makes every cell its own area whatever the flags say.
        g.setMergeCells(FlexGrid::MergeNever);
        QCOMPARE(g.mergedArea(2, 1), QRect(1, 2, 1, 1));
    }

    // A batch fill tells the views once, at its end, so that merges and the
    // display follow every cell written inside it.
    void textsWrittenInABatchShowAndMergeOnceItEnds()
    {
        FlexGrid g;
        g.resize(600, 300);
        fill(g, {{"班级", "科目"}, {"初一", "语文"}, {"初二", "数学"}});
        g.setFixedRows(0);
        g.setMergeCells(FlexGrid::MergeRestrictColumns);
        g.setMergeCol(0, true);
        // Before the batch, rows 1 and 2 differ in column 0, so nothing is merged.
        QCOMPARE(g.mergedArea(1, 0), QRect(0, 1, 1, 1));
        QSignalSpy changes(g.model(), &QAbstractItemModel::dataChanged);
        {
            const FlexGrid::TextBatch batch(&g);
            g.setText(2, 0, QStringLiteral("初一"));
            g.setText(2, 1, QStringLiteral("英语"));
            // Inside the batch no dataChanged is sent at all.
            QCOMPARE(changes.count(), 0);
        }
        QCOMPARE(changes.count(), 1);
        // The one signal spans the whole grid, from its first cell to its last, not only the cells
        // written.
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>(), g.model()->index(0, 0));
        QCOMPARE(changes.at(0).at(1).value<QModelIndex>(), g.model()->index(2, 1));
        // Rows 1 and 2 now hold the same text in column 0 and merge.
        QCOMPARE(g.mergedArea(1, 0), QRect(0, 1, 1, 2));
        QCOMPARE(g.model()->data(g.model()->index(2, 1)).toString(), QStringLiteral("英语"));
        // Writes after the batch tell the views one by one again.
        g.setText(1, 1, QStringLiteral("历史"));
        // After the batch each write sends its own signal again, one more here.
        QCOMPARE(changes.count(), 2);
    }

    // With a screen reader listening, a batch fill tells the views (and so
    // the accessibility) as often for thousands of cells as for a handful:
    // texts, colours, fonts, pictures, merges and sizes included. The cells
    // the reader held are let go at once, before rows and columns change,
    // since Qt's upkeep of each held cell makes every such change slower.
    void aBatchFillTellsAsOftenWhateverItsSize_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::newRow("20 by 6") << 20 << 6;
        QTest::newRow("200 by 60") << 200 << 60;
    }
    void aBatchFillTellsAsOftenWhateverItsSize()
    {
        QFETCH(int, rows);
        QFETCH(int, cols);
        AccessibilityProbe probe;
        // Without an active accessibility layer no events would be counted and the comparison
        // would say nothing.
        QVERIFY(QAccessible::isActive());
        FlexGrid small;
        // The refill of a small grid gives the count that the large one must match.
        const FillReport few = refillReadGrid(probe, small, 4, 3);
        FlexGrid g;
        const FillReport many = refillReadGrid(probe, g, rows, cols);
        QVERIFY(few.accessibilityEvents > 0);
        QCOMPARE(many.accessibilityEvents, few.accessibilityEvents);
        QCOMPARE(many.dataChanges, 1);
        QVERIFY(many.readCellsLetGo);

        // The fill shows as written.
        rows += 5;
        cols -= 1;
        QCOMPARE(g.rows(), rows);
        QCOMPARE(g.cols(), cols);
        // The last cell is row rows - 1, column cols - 1, whose number is (rows + cols - 2) % 7:
        // for 25 rows and 5 columns, 28 % 7, so 0.
        QCOMPARE(g.text(rows - 1, cols - 1), QStringLiteral("语文%1").arg((rows + cols - 2) % 7));
        // Rows 2 and 3 both hold "1" in column 0.
        QCOMPARE(g.mergedArea(2, 0), QRect(0, 2, 1, 2));
        // Column 0 of the title row holds "0", so the repeated title's span starts at column 1.
        QCOMPARE(g.mergedArea(0, 2), QRect(1, 0, cols - 1, 1));
        // The last row's column 1 has (rows - 1 + 1) % 5, that is rows % 5; 25 rows give 0 and so
        // red.
        QCOMPARE(g.cellBackColor(rows - 1, 1), rows % 5 == 0 ? 255 : 0);
        QVERIFY(g.cellFont(0, 1).bold());
        QVERIFY(!g.cellPicture(1, 1).isNull());
        // 300 twips go to pixels and back, rounded half to even, as a refilled height reads.
        QCOMPARE(g.rowHeightTwips(rows - 1), int(roundHalfEven(pixelsToTwipsY(twipsToPixelsY(300)))));
    }

    // Emptying the grid, and (with a screen reader listening) adding or
    // removing rows, resets the model: the view must come out of it as it
    // went in, with its current cell, scroll position, hidden fixed row,
    // sizes and merges.
    void resetsKeepTheViewAsItWas_data()
    {
        QTest::addColumn<bool>("listening");
        QTest::addColumn<QString>("change");
        QTest::newRow("clear") << false << u"clear"_qs;
        QTest::newRow("clear, reader listening") << true << u"clear"_qs;
        QTest::newRow("rows added, reader listening") << true << u"add rows"_qs;
        QTest::newRow("a row removed, reader listening") << true << u"remove row"_qs;
    }
    void resetsKeepTheViewAsItWas()
    {
        QFETCH(bool, listening);
        QFETCH(QString, change);
        // The probe, and so an active accessibility layer, exists only for the listening rows.
        std::optional<AccessibilityProbe> probe;
        if (listening)
            probe.emplace();
        QWidget window;
        FlexGrid g(&window);
        // The grid is eight rows of 300 twips tall, so most of the 41 rows lie out of view.
        g.setGeometry(0, 0, 300, twipsToPixelsY(300) * 8);
        fill(g, {{"标题", "t"}});
        QList<QStringList> rows;
        // Row i holds i / 2 in column 0, so rows 30 and 31 both hold 15 and merge.
        for (int i = 1; i <= 40; ++i)
            rows.append({QString::number(i / 2), QString::number(i)});
        g.addRows(rows);
        g.setMergeCells(FlexGrid::MergeFree);
        g.setMergeCol(0, true);
        g.setColWidthTwips(1, 2000);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        g.setRow(30);
        g.setCol(1);
        // A top row of 20 scrolls row 1 out of view under the fixed row.
        g.setTopRow(20);
        // Reading every cell makes the accessible cell objects that the reset must cope with.
        AccessibilityProbe::readAllCells(&g);

        // The same text in rows 30 and 31 after clearing lets the merge be checked again after the
        // reset.
        if (change == u"clear"_qs) {
            g.clear();
            g.setText(30, 0, QStringLiteral("x"));
            g.setText(31, 0, QStringLiteral("x"));
        } else if (change == u"add rows"_qs) {
            g.addRows({{QStringLiteral("后")}});
        } else {
            // Row 40 is the last of the 41 rows.
            g.removeItem(40);
        }
        QCOMPARE(g.currentIndex(), g.model()->index(30, 1));
        QCOMPARE(g.row(), 30);
        QCOMPARE(g.topRow(), 20);
        QVERIFY(!g.rowIsVisible(1));
        QCOMPARE(g.colWidthTwips(1), 2000);
        // A point just inside the top frame hits the title row, which stays shown while the body
        // is scrolled.
        QCOMPARE(g.cellAt(QPoint(20, g.frameWidth() + 3)), (GridCell{0, 0}));
        QCOMPARE(g.mergedArea(30, 0), QRect(0, 30, 1, 2));
    }

    // A refill that writes over the cells it finds must leave the grid as
    // one that empties it and makes its cells anew: the same texts, no
    // format left on a cell written over, the same current cell, selection
    // and scroll position, no row flagged to merge.
    void fillTextsEndsAsAFillMadeAnew_data()
    {
        // Shapes before and after the refill; listening creates a probe so accessibility is
        // active.
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("colsBefore");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");
        QTest::addColumn<bool>("listening");
        QTest::newRow("fewer rows and columns") << 40 << 4 << 10 << 3 << false;
        QTest::newRow("more rows and columns") << 12 << 2 << 40 << 5 << false;
        QTest::newRow("the same shape") << 30 << 3 << 30 << 3 << false;
        QTest::newRow("the same shape, reader listening") << 30 << 3 << 30 << 3 << true;
        QTest::newRow("more rows, reader listening") << 12 << 3 << 40 << 3 << true;
        QTest::newRow("from no cells") << 0 << 0 << 20 << 3 << false;
        QTest::newRow("to the title row alone") << 30 << 3 << 1 << 3 << false;
    }
    void fillTextsEndsAsAFillMadeAnew()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, colsBefore);
        QFETCH(int, rows);
        QFETCH(int, cols);
        QFETCH(bool, listening);
        std::optional<AccessibilityProbe> probe;
        if (listening)
            probe.emplace();
        // Row 0 gets titles; a body cell is empty where (r + c) % 4 is 0, such as (1, 3) and (2,
        // 2), and otherwise holds r * 10 + c.
        const auto textOf = [](int r, int c) {
            return r == 0 ? QStringLiteral("标题%1").arg(c) : (r + c) % 4 == 0 ? QString() : QStringLiteral("新%1").arg(r * 10 + c);
        };
        QWidget window;
        FlexGrid made(&window);
        FlexGrid writtenOver(&window);
        QFont bold = made.font();
        bold.setBold(true);
        QPixmap picture(8, 8);
        picture.fill(Qt::blue);
        // Both grids are built alike, so any difference comes from how each is refilled.
        for (FlexGrid* g : {&made, &writtenOver}) {
            g->setGeometry(0, 0, 300, twipsToPixelsY(300) * 8);
            g->setRows(rowsBefore);
            g->setCols(colsBefore);
            for (int r = 0; r < rowsBefore; ++r)
                for (int c = 0; c < colsBefore; ++c)
                    g->setText(r, c, QStringLiteral("旧%1").arg(r * 10 + c));
            // Formats are added only where rows 5 and column 1 exist; cell (5, 1) is coloured and
            // emptied, so a coloured empty cell is covered too.
            if (rowsBefore > 5 && colsBefore > 1) {
                g->setCellBackColor(3, 1, 255);
                g->setCellFont(2, 1, bold);
                g->setCellPicture(4, 0, picture);
                g->setCellBackColor(5, 1, 255);
                g->setText(5, 1, QString());
                g->setMergeRow(3, true);
                g->setRow(rowsBefore - 2);
                g->setCol(colsBefore - 1);
                // The current cell is the selection's first corner, and the selection runs to the
                // last cell.
                g->selectRange(rowsBefore - 2, 0, rowsBefore - 1, colsBefore - 1);
            }
        }
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (FlexGrid* g : {&made, &writtenOver}) {
            // Each grid scrolls to its last row; the empty grid is skipped, having no row to
            // scroll to.
            if (g->rows() > 0)
                g->setTopRow(g->rows() - 1);
            if (listening)
                AccessibilityProbe::readAllCells(g);
        }

        {
            // The reference refill: shrink to one row, clear, then set the new shape and write
            // every text, all in one batch.
            const FlexGrid::TextBatch batch(&made);
            made.setRows(1);
            made.clear();
            made.setCols(cols);
            made.setRows(rows);
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < cols; ++c)
                    made.setText(r, c, textOf(r, c));
        }
        // The grid under test writes the same texts over the cells it already has.
        writtenOver.fillTexts(rows, cols, textOf);

        QCOMPARE(writtenOver.rows(), rows);
        QCOMPARE(writtenOver.cols(), cols);
        QCOMPARE(writtenOver.allText(), made.allText());
        for (int r = 0; r < rows; ++r) {
            QCOMPARE(writtenOver.mergeRow(r), made.mergeRow(r));
            for (int c = 0; c < cols; ++c) {
                // Written-over cells are checked against no format at all, not against the
                // reference, so a format left behind fails.
                QCOMPARE(writtenOver.cellBackColor(r, c), 0);
                QVERIFY(writtenOver.cellPicture(r, c).isNull());
                QVERIFY(!writtenOver.cellFont(r, c).bold());
            }
        }
        QCOMPARE(writtenOver.row(), made.row());
        QCOMPARE(writtenOver.col(), made.col());
        QCOMPARE(writtenOver.rowSel(), made.rowSel());
        QCOMPARE(writtenOver.colSel(), made.colSel());
        QCOMPARE(writtenOver.currentIndex().row(), made.currentIndex().row());
        QCOMPARE(writtenOver.currentIndex().column(), made.currentIndex().column());
        // Where the columns change, the view's delayed layout decides the
        // scroll position of the fill made anew.
        if (cols == colsBefore)
            QCOMPARE(writtenOver.topRow(), made.topRow());
    }

    // Column 1 merges only where column 0's ids are equal; in free mode it merges all three equal
    // names.
    void restrictedColumnsMergeOnlyWithinTheLeftGroup()
    {
        FlexGrid g;
        fill(g, {{"编号", "姓名", "班级"}, {"001", "张三", "一班"}, {"001", "张三", "二班"}, {"002", "张三", "一班"}});
        g.setMergeCells(FlexGrid::MergeRestrictColumns);
        g.setMergeCol(0, true);
        g.setMergeCol(1, true);
        QCOMPARE(g.mergedArea(1, 0), QRect(0, 1, 1, 2));
        QCOMPARE(g.mergedArea(1, 1), QRect(1, 1, 1, 2));
        QCOMPARE(g.mergedArea(3, 1), QRect(1, 3, 1, 1)); // same name, other id
        g.setMergeCells(FlexGrid::MergeFree);
        QCOMPARE(g.mergedArea(3, 1), QRect(1, 1, 1, 3));
        // The fixed title row never merges with the rows below it.
        g.setText(1, 2, QStringLiteral("班级"));
        g.setMergeCol(2, true);
        QCOMPARE(g.mergedArea(1, 2), QRect(2, 1, 1, 1));
    }

    // cellAt gives the cell under the point, not the first cell of the merged area around it.
    void hitTestGivesTheRawCell()
    {
        QWidget window;
        FlexGrid g(&window);
        g.setGeometry(0, 0, 500, 300);
        fill(g, {{"h0", "h1", "h2", "h3"}, {"a", "b", "c", "d"}, {"x", "升旗", "升旗", "升旗"}});
        g.setMergeCells(FlexGrid::MergeRestrictRows);
        g.setMergeRow(2, true);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(g.mergedArea(2, 3), QRect(1, 2, 3, 1));

        const QPoint inMerged = insideCell(g, 2, 3);
        QCOMPARE(g.cellAt(inMerged), (GridCell{2, 3}));
        QCOMPARE(g.cellAt(insideCell(g, 0, 2)), (GridCell{0, 2}));
        // The empty GridCell stands for a point beyond the table's last row and column.
        QCOMPARE(g.cellAt(QPoint(g.width() - 2, g.height() - 2)), GridCell{});

        // A press must raise MouseDown once and move the current cell and the mouse row and column
        // to the raw cell (2, 3).
        QSignalSpy downs(&g, &FlexGrid::MouseDown);
        QTest::mousePress(g.viewport(), Qt::LeftButton, {}, viewportPoint(g, inMerged));
        QCOMPARE(downs.count(), 1);
        QCOMPARE(g.row(), 2);
        QCOMPARE(g.col(), 3);
        QCOMPARE(g.mouseRow(), 2);
        QCOMPARE(g.mouseCol(), 3);
        // Releasing ends the press, so no button is left down when the grid is destroyed.
        QTest::mouseRelease(g.viewport(), Qt::LeftButton, {}, viewportPoint(g, inMerged));
    }

    void clickAndDoubleClickEvents()
    {
        QWidget window;
        FlexGrid g(&window);
        g.setGeometry(0, 0, 300, 200);
        fill(g, {{"h", "h"}, {"a", "b"}});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList events;
        // Each signal appends its name, so the list records the order they came in.
        connect(&g, &FlexGrid::MouseDown, &g, [&] { events << "down"; });
        connect(&g, &FlexGrid::MouseUp, &g, [&] { events << "up"; });
        connect(&g, &FlexGrid::Click, &g, [&] { events << "click"; });
        connect(&g, &FlexGrid::DblClick, &g, [&] { events << "dblclick"; });
        const QPoint p = viewportPoint(g, insideCell(g, 1, 1));
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, p);
        // A single click gives down, up and click, in that order.
        QCOMPARE(events, (QStringList{"down", "up", "click"}));
        events.clear();
        QTest::mouseDClick(g.viewport(), Qt::LeftButton, {}, p);
        // After the list is cleared, a double click adds one dblclick and no click.
        QCOMPARE(events.count("dblclick"), 1);
        QCOMPARE(events.count("click"), 0);
        QCOMPARE(g.row(), 1);
    }

    void fixedRowsStayWhileTheRestScrolls()
    {
        QWidget window;
        FlexGrid g(&window);
        // Room for five rows of 300 twips plus the frame above and below and 30 pixels more.
        g.setGeometry(0, 0, 300, twipsToPixelsY(300) * 5 + 2 * g.frameWidth() + 30);
        fill(g, {{"标题", "t"}});
        for (int i = 1; i <= 30; ++i)
            g.addRow({QString::number(i), QString()});
        for (int r = 0; r < g.rows(); ++r)
            g.setRowHeightTwips(r, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // With one fixed row the first scrolled row is 1, which is where the view starts.
        QCOMPARE(g.topRow(), 1);
        QVERIFY(g.rowIsVisible(0));
        QVERIFY(g.rowIsVisible(1));
        QVERIFY(!g.rowIsVisible(30));

        g.setTopRow(10);
        QCOMPARE(g.topRow(), 10);
        QVERIFY(g.rowIsVisible(0));
        QVERIFY(!g.rowIsVisible(1));
        QVERIFY(g.rowIsVisible(10));
        // The title row is still under the top of the grid.
        QCOMPARE(g.cellAt(QPoint(20, g.frameWidth() + 3)), (GridCell{0, 0}));
        QCOMPARE(g.cellAt(g.cellRect(10, 0).center()), (GridCell{10, 0}));

        // A top row past the end is taken down to the largest one, which still shows row 30.
        g.setTopRow(1000); // beyond the largest top row: the largest
        QVERIFY(g.rowIsVisible(30));
        const int largest = g.topRow();
        QVERIFY(largest < 30);
        g.setTopRow(largest + 1);
        QCOMPARE(g.topRow(), largest);
        // A top row inside the fixed rows is raised to the first scrolled row.
        g.setTopRow(0); // never above the fixed rows
        QCOMPARE(g.topRow(), 1);
    }

    void sortKeepsRowsWhole()
    {
        FlexGrid g;
        fill(g, {{"编号", "姓名"}, {"10", "甲"}, {"9", "乙"}, {"b", "丙"}, {"A", "丁"}, {"9", "戊"}});
        g.setCellBackColor(1, 1, 255);
        // Column 0 sorts numbers as numbers, 9 before 10, then texts, A before b; the two rows
        // keyed 9 keep their order, and the title row stays first.
        g.sortRows(0);
        QCOMPARE(g.allText(), QStringLiteral("编号\t姓名\r9\t乙\r9\t戊\r10\t甲\rA\t丁\rb\t丙"));
        // The red cell of the row keyed 10, first at row 1, moves with that row to row 3.
        QCOMPARE(g.cellBackColor(3, 1), 255); // the format moved with its row
        QCOMPARE(g.cellBackColor(1, 1), 0);
    }

    void addItemSplitsAtTabs()
    {
        FlexGrid g;
        fill(g, {{"a", "b", "c"}});
        // A text is split at tabs into a new last row; the fourth part finds no fourth column and
        // is dropped.
        g.addItem(QStringLiteral("1\t2\t3\t4"));
        // With an index the row is put at row 1, and the cells its text does not reach stay empty.
        g.addItem(QStringLiteral("x"), 1);
        QCOMPARE(g.allText(), QStringLiteral("a\tb\tc\rx\t\t\r1\t2\t3"));
        g.removeItem(1);
        QCOMPARE(g.rows(), 2);
    }

    void pictureAndFontBelongToTheCell()
    {
        FlexGrid g;
        fill(g, {{"a", "b"}, {"c", "d"}});
        QPixmap mark(8, 8);
        mark.fill(Qt::blue);
        g.setCellPicture(1, 1, mark);
        QCOMPARE(g.cellPicture(1, 1).size(), QSize(8, 8));
        QVERIFY(g.cellPicture(1, 0).isNull());
        // Clearing the picture leaves the cell's text as it was.
        g.clearCellPicture(1, 1);
        QVERIFY(g.cellPicture(1, 1).isNull());
        QCOMPARE(g.text(1, 1), QStringLiteral("d"));
        QFont bold = g.font();
        bold.setBold(true);
        g.setCellFont(0, 1, bold);
        QVERIFY(g.cellFont(0, 1).bold());
        QVERIFY(!g.cellFont(0, 0).bold());
    }

    // Rows two lines high over a narrow column: titles wider than the cell
    // break onto the second line, the rest is drawn as without wrap.
    void fixedRowTitlesWiderThanTheirCellWrap_data()
    {
        // row is 0 for the fixed title row or 1 for a body row; width is column 0's width in
        // twips; lines is how many lines the text must take.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        QTest::newRow("title wider than its cell") << 0 << 530 << QStringLiteral("星期一") << 2;
        QTest::newRow("title that fits") << 0 << 530 << QStringLiteral("语文") << 1;
        // 36 pixels in a cell of 39, wider than the room inside its margins.
        QTest::newRow("title that fits into the margins") << 0 << 600 << QStringLiteral("第一节") << 1;
        QTest::newRow("body cell wider than its cell") << 1 << 530 << QStringLiteral("星期一") << 1;
    }
    void fixedRowTitlesWiderThanTheirCellWrap()
    {
        QFETCH(int, row);
        QFETCH(int, width);
        QFETCH(QString, text);
        QFETCH(int, lines);
        FlexGrid g;
        g.resize(200, 150);
        fill(g, {{"", ""}, {"", ""}});
        // Rows of 500 twips give each cell room for two lines.
        g.setColWidthTwips(0, width);
        for (int r = 0; r < g.rows(); ++r)
            g.setRowHeightTwips(r, 500);
        g.setColAlignment(0, FlexGrid::AlignCenterCenter);
        g.setText(row, 0, text);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QRect cell = g.cellRect(row, 0);
        // The cell as drawn before word wrap is turned on, to compare with after.
        const QImage unwrapped = g.grab(cell).toImage();

        g.setFixedRowsWordWrap(true);
        // A text that takes one line must look exactly as without wrap; a wider title must break
        // onto the lines expected.
        if (lines == 1) {
            QCOMPARE(cellInkLines(&g, row, 0).size(), 1);
            QCOMPARE(g.grab(cell).toImage(), unwrapped);
        } else {
            verifyCellShowsWhole(&g, row, 0, lines);
        }
    }

    // Texts in a cell of a given width and of one to four lines' height:
    // the lines of a text that fits are all there; a taller one keeps the
    // lines that fit whole, from its start on, and its last line says "…".
    void linesFromTopKeepTheStartOfATallText_data()
    {
        // room is the height in lines; shown is the number of lines expected back; cut whether the
        // last ends in an ellipsis.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("room"); // lines
        QTest::addColumn<int>("shown");
        QTest::addColumn<bool>("cut");
        const QString twoClasses = QStringLiteral("初三(11)班 阿语二外2 阿语室08|初三(12)班 阿语二外2 阿语室08");
        QTest::newRow("one line that fits") << QStringLiteral("语文") << 160 << 3 << 1 << false;
        QTest::newRow("two lessons in three lines, both whole")
            << QStringLiteral("一班 语文 琴房|1'班 语文 琴房") << 100 << 3 << 2 << false;
        QTest::newRow("typical names in three lines") << twoClasses << 120 << 3 << 3 << true;
        QTest::newRow("typical names in two lines") << twoClasses << 126 << 2 << 2 << true;
        QTest::newRow("typical names, wide enough") << twoClasses << 600 << 1 << 1 << false;
        QTest::newRow("less than one line still shows one") << twoClasses << 156 << 0 << 1 << true;
        QTest::newRow("a line break ends the last line shown")
            << QStringLiteral("上\n\n午") << 100 << 1 << 1 << true;
        QTest::newRow("a line break in a text that fits") << QStringLiteral("上\n\n午") << 100 << 3 << 3 << false;
    }
    void linesFromTopKeepTheStartOfATallText()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(int, room);
        QFETCH(bool, cut);
        // A fixed font and size keep the widths the data rows rely on.
        QFont font(QStringLiteral("WenQuanYi Micro Hei"));
        font.setPointSizeF(10.5);
        const QFontMetrics metrics(font);
        // One line's height plus a line spacing for each further line; a room of 0 is one pixel
        // short of a line, which still shows one.
        const int height = room == 0 ? metrics.height() - 1 : metrics.height() + (room - 1) * metrics.lineSpacing();
        const QStringList lines = linesFromTop(text, font, QSize(width, height));
        QTEST(int(lines.size()), "shown");
        const QString ellipsis(QChar(0x2026));
        QCOMPARE(lines.last().endsWith(ellipsis), cut);
        // The lines read the text from its start, blanks and breaks aside.
        QString read = lines.join(QString());
        if (cut)
            read.chop(1);
        QString whole = text;
        whole.remove(u' ').remove(u'\n');
        QVERIFY2(whole.startsWith(read.remove(u' ')), qPrintable(lines.join(u'/')));
        if (!cut)
            QCOMPARE(read, whole);
        // Every line fits the width and ends with neither a blank nor a blank before the ellipsis.
        for (const QString& line : lines) {
            QVERIFY2(metrics.horizontalAdvance(line) <= width, qPrintable(line));
            QVERIFY2(!line.endsWith(u' ') && !line.endsWith(u" …"), qPrintable(line));
        }
    }

    // A grid that shows tall texts from the top: the first line of such a
    // text is whole and its last shown line says "…"; a text that fits is
    // drawn as without it.
    void tallTextsShowFromTheCellsTop()
    {
        FlexGrid g;
        g.resize(400, 200);
        fill(g, {{"", ""}, {"", ""}});
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setWordWrap(true);
        g.setBackColor(Qt::white);
        g.setColAlignment(0, FlexGrid::AlignCenterCenter);
        g.setColWidthTwips(0, 1500);
        for (int r = 0; r < 2; ++r)
            g.setRowHeightTwips(r, 600);
        g.setText(0, 0, QStringLiteral("初三(11)班 阿语二外2 阿语室08|初三(12)班 阿语二外2 阿语室08"));
        g.setText(1, 0, QStringLiteral("一班 语文 "));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage fitting = g.grab(g.cellRect(1, 0)).toImage();
        // The first and last rows of pixels inside the cell's grid lines.
        const QRect inside = g.cellRect(0, 0).adjusted(0, 0, -1, -1);
        const auto inkOnEdges = [&] {
            const QImage image = g.grab().toImage();
            for (int y : {inside.top(), inside.bottom()})
                for (int x = inside.left(); x <= inside.right(); ++x)
                    if (image.pixelColor(x, y) != QColor(Qt::white))
                        return true;
            return false;
        };
        g.setTallTextFromTop(true);
        // No ink on the first and last pixel rows inside the cell means no line is cut by its
        // edges; two lines show, and the fitting text is drawn unchanged.
        QVERIFY(!inkOnEdges());
        QCOMPARE(cellInkLines(&g, 0, 0).size(), 2);
        QCOMPARE(g.grab(g.cellRect(1, 0)).toImage(), fitting);
    }

    // Outer lines: over the first row and beside the first column as far as
    // the table reaches, none beyond it, and none inside a merged corner;
    // with a fixed row, over that row too, and one line only below it.
    void outerGridLinesCloseTheTable_data()
    {
        QTest::addColumn<int>("fixed");
        QTest::newRow("no fixed row or column") << 0;
        QTest::newRow("a fixed row and column") << 1;
    }
    void outerGridLinesCloseTheTable()
    {
        QFETCH(int, fixed);
        FlexGrid g;
        g.resize(400, 300);
        fill(g, {{" ", " ", "星期一"}, {"上", "第一节", ""}, {"上", "第二节", ""}});
        g.setFixedRows(fixed);
        g.setFixedCols(fixed);
        g.setGridColor(Qt::black);
        g.setBackColor(Qt::white);
        g.setBackColorFixed(Qt::white);
        g.setBackColorBkg(Qt::white);
        g.setFrameShape(QFrame::NoFrame);
        g.setMergeCells(FlexGrid::MergeRestrictRows);
        g.setMergeRow(0, true);
        g.setMergeCol(0, true);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // Counts pixels darker than mid grey inside an area.
        const auto dark = [](const QImage& image, const QRect& area) {
            int n = 0;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    n += qGray(image.pixel(x, y)) < 128;
            return n;
        };
        // The first and last cells together span the table, which starts at the grid's corner with
        // no frame.
        const QRect table = g.cellRect(0, 0) | g.cellRect(2, 2);
        QCOMPARE(table.topLeft(), QPoint(0, 0));
        QImage image = g.grab().toImage();
        // Without outer lines, the top pixel row over the table is not dark all along.
        QVERIFY(dark(image, QRect(table.left(), 0, table.width(), 1)) < table.width());

        g.setOuterGridLines(true);
        image = g.grab().toImage();
        QCOMPARE(dark(image, QRect(table.left(), 0, table.width(), 1)), table.width());
        QCOMPARE(dark(image, QRect(0, table.top(), 1, table.height())), table.height());
        // Nothing dark to the right of the table along the top edge, and nothing below it along
        // the left edge.
        QCOMPARE(dark(image, QRect(table.right() + 1, 0, image.width() - table.right() - 1, 1)), 0);
        QCOMPARE(dark(image, QRect(0, table.bottom() + 1, 1, image.height() - table.bottom() - 1)), 0);
        if (fixed == 0) { // fixed and scrolled cells never merge
            const QRect corner = g.cellRect(0, 0) | g.cellRect(0, 1);
            QCOMPARE(dark(image, corner.adjusted(1, 1, -1, -1)), 0);
        }
        const QRect below = g.cellRect(1, 2);
        // The line below row 0 must not also darken the top pixel row of cell (1, 2); that row's
        // last pixel is left out, where the column line may meet it.
        QCOMPARE(dark(image, QRect(below.left(), below.top(), below.width() - 1, 1)), 0);
    }

    // A row of the default height holds one line of the grid's font with
    // all its ink, the underscore and the letters below the line included,
    // however the column aligns it (0 left and top, 4 centred, 8 right and
    // bottom), in the fixed and in the body rows.
    void aLineShowsAllItsInkInARowOfTheDefaultHeight_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        // Twelve rows: three alignments, two rows and two texts.
        for (const int alignment : {0, 4, 8})
            for (const int row : {0, 1})
                for (const QString& text : {QStringLiteral("赵_强"), QStringLiteral("Peggy")})
                    QTest::addRow("alignment %d, row %d, %s", alignment, row, qPrintable(text)) << alignment << row << text;
    }
    void aLineShowsAllItsInkInARowOfTheDefaultHeight()
    {
        QFETCH(int, alignment);
        QFETCH(int, row);
        QFETCH(QString, text);
        FlexGrid g;
        g.resize(300, 150);
        fill(g, {{"", ""}, {"", ""}, {"", ""}});
        g.setColWidthTwips(0, 1500);
        g.setColAlignment(0, alignment);
        g.setText(row, 0, text);
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        // A row of the default height reads 240 twips turned to pixels and back.
        QCOMPARE(g.rowHeightTwips(row), int(roundHalfEven(pixelsToTwipsY(twipsToPixelsY(240)))));
        verifyCellShowsAllInk(&g, row, 0);
    }

    void gridLinesTakeTheGridsColour()
    {
        FlexGrid g;
        g.resize(300, 200);
        fill(g, {{"", "", ""}, {"", "", ""}, {"", "", ""}});
        g.setFixedRows(0);
        g.setFixedCols(0);
        g.setGridColor(QColor(0, 0, 0));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        const QImage image = g.viewport()->grab().toImage();
        // The line right of cell (1, 0), half way down the row.
        const int x = g.columnViewportPosition(0) + g.columnWidth(0) - 1;
        const int y = g.rowViewportPosition(1) + g.rowHeight(1) / 2;
        QCOMPARE(image.pixelColor(x, y), QColor(0, 0, 0));
    }
};

TEST_RUNNER(TestGrid)

#include "tst_grid.moc"
