#pragma once
#include "droptarget.h"

#include <QColor>
#include <QFont>
#include <QPixmap>
#include <QTableWidget>
#include <QVector>
#include <algorithm>

class QTableView;
class FlexGridDelegate;
class FixedRowsSpacer;
class FixedRowsView;

// A cell position; -1 where there is none.
struct GridCell {
    int row = -1;
    int col = -1;
    bool isValid() const { return row >= 0 && col >= 0; }
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The flexible grid of the windows: a table of text cells addressed by
// (row, col) from 0, whose first rows and columns may be fixed. Fixed cells
// are ordinary cells holding text (row 0 is usually the titles); they are
// only painted as fixed, and the fixed rows stay at the top while the other
// rows scroll.
//
// Every cell keeps its own text, background, picture and font. Merging
// (equal non-empty neighbours of flagged rows and columns shown as one cell,
// never across the edge of the fixed rows or columns) changes only the
// display: texts stay per cell and the hit test always answers the raw row
// and column.
//
// Sizes are in twips. Colours of cells are colour numbers as the windows
// store them (red in the low byte: 255 is red); 0 gives the cell the grid's
// normal background again.
//
// The grid reports the events the windows handle: MouseDown on a press,
// MouseUp and Click on the release, DblClick on a double-click (no second
// MouseDown or Click for it). A press makes the cell under the mouse the
// current cell (the raw cell, also inside a merged area). A release that
// ends a drag begun from the grid is neither MouseUp nor Click; a drop on
// the grid makes its point the mouse position.
class FlexGrid : public QTableWidget, public DropTarget, public DragSource {
    Q_OBJECT
public:
    enum MergeMode {
        MergeNever = 0,
        MergeFree = 1,           // flagged rows merge across, flagged columns down
        MergeRestrictRows = 2,   // as free
        MergeRestrictColumns = 3, // a flagged column merges down only where the column to its left does
        MergeRestrictAll = 4,    // as 3, and a flagged row merges across only where the row above does
    };

    // Column alignment codes: 0 left top, 1 left centre, 2 left bottom,
    // 3 centre top, 4 centre centre, 5 centre bottom, 6 right top,
    // 7 right centre, 8 right bottom, 9 general (numbers right, text left,
    // vertically centred).
    enum Alignment { AlignLeftCenter = 1, AlignCenterCenter = 4, AlignGeneral = 9 };

    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    // Shape. Rows or columns added are empty; removed ones take their cells
    // with them. A fixed count larger than the count acts as the count.
    int rows() const { return rowCount(); }
    void setRows(int n);
    int cols() const { return columnCount(); }
    void setCols(int n);
    // The control's defaults: 2 rows, 2 columns, 1 fixed row, 1 fixed column.
    int fixedRows() const { return fixedRows_; }
    void setFixedRows(int n);
    int fixedCols() const { return fixedCols_; }
    void setFixedCols(int n);

    // Cell text. A position outside the grid throws AppError 381.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    // The cell writes of a large fill: while a batch lives, the texts,
    // colours, pictures and fonts written tell the views (and so the
    // accessibility) nothing, and at its end one change of every cell does;
    // the merges follow once, at the next paint. Rows and columns may be
    // added or removed meanwhile: each such change is told at once. Batches
    // may nest; the outermost one tells.
    class TextBatch {
    public:
        explicit TextBatch(FlexGrid* grid);
        ~TextBatch();
        TextBatch(const TextBatch&) = delete;
        TextBatch& operator=(const TextBatch&) = delete;

    private:
        FlexGrid* grid_;
    };
    // Appends a row whose cells take the texts from column 0 on; texts
    // beyond the last column are dropped.
    void addRow(const QStringList& cells);
    // Appends the rows as addRow does each, in one batch.
    void addRows(const QList<QStringList>& rows);
    // Inserts a row at index (-1: at the end) whose cells take the parts of
    // text split at tabs.
    void addItem(const QString& tabbedText, int index = -1);
    void removeItem(int row);
    // Empties every cell (text, background, picture, font); the shape, the
    // sizes, the alignments and the merge flags stay. (Hides Qt's clear().)
    void clear();
    // Gives the grid rows rows and cols columns whose cells hold
    // text(row, col) and no format, the current cell on row 0 and no row
    // flagged to merge: what setRows(1), clear(), setCols(cols),
    // setRows(rows) and a setText of every cell give, but a cell already
    // there is written over, not freed and made anew (which costs a refill
    // of tens of thousands of cells more than its writes). The sizes, the
    // alignments, the column merge flags and the scroll position stay.
    template <typename TextOf> void fillTexts(int rows, int cols, TextOf&& text)
    {
        const TextBatch batch(this);
        startRefill(rows, cols);
        for (int r = 0; r < rowCount(); ++r)
            for (int c = 0; c < columnCount(); ++c)
                writeOver(r, c, text(r, c));
    }

    // Sizes in twips. A row or column is shown in the whole pixels nearest
    // to the twips it was given, and reports those twips (to the nearest
    // whole twip) as long as it keeps the pixels they gave it; one raised
    // to the least row height or sized in pixels reports its pixels in
    // twips. (Qt's own rowHeight() sees the fixed rows as hidden, since
    // another view shows them; use these.)
    int colWidthTwips(int col) const;
    void setColWidthTwips(int col, double twips);
    int rowHeightTwips(int row) const;
    void setRowHeightTwips(int row, double twips);
    // As setRowHeightTwips, but lower than the least row height too: a row
    // made small enough for a table to fit a room that the least height
    // would overrun.
    void setFittedRowHeightTwips(int row, double twips);
    // No row is lower than this (0: no minimum) but a fitted one; setting
    // it raises every lower row, fitted ones too.
    int rowHeightMinTwips() const { return rowHeightMinTwips_; }
    void setRowHeightMinTwips(double twips);

    int colAlignment(int col) const;
    void setColAlignment(int col, int code);
    void setWordWrap(bool on);
    // Texts of the fixed rows (the titles) wider than their cell break onto
    // further lines, whatever word wrap says of the other cells; those that
    // fit draw as without it.
    bool fixedRowsWordWrap() const { return fixedRowsWordWrap_; }
    void setFixedRowsWordWrap(bool on);
    // With word wrap on, a text taller than its cell is shown from the
    // cell's top in as many whole lines as fit, the last of them ending in
    // "…" (linesFromTop), instead of centred and cut at both ends. Off by
    // default; texts that fit draw as without it.
    bool tallTextFromTop() const { return tallTextFromTop_; }
    void setTallTextFromTop(bool on);
    // The grid lines drawn all round the table: over its first row and
    // beside its first column too, not only after each row and column;
    // over the first row while it shows at the top (a fixed row always
    // does), beside the first column while it shows at the left.
    bool outerGridLines() const { return outerGridLines_; }
    void setOuterGridLines(bool on);

    // Cell formats.
    int cellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, int colour);
    QPixmap cellPicture(int row, int col) const;
    // The picture is drawn beside the text; alignment takes the codes of the
    // column alignment (4 centres it in the cell).
    void setCellPicture(int row, int col, const QPixmap& picture, int alignment = AlignLeftCenter);
    void clearCellPicture(int row, int col) { setCellPicture(row, col, QPixmap()); }
    QFont cellFont(int row, int col) const; // the cell's own font, else the grid's
    void setCellFont(int row, int col, const QFont& font);

    // Colours of the grid: ordinary cells, fixed cells, the area beyond the
    // last row and column, the grid lines.
    void setBackColor(const QColor& c);
    QColor backColor() const { return backColor_; }
    void setBackColorFixed(const QColor& c);
    QColor backColorFixed() const { return backColorFixed_; }
    void setBackColorBkg(const QColor& c);
    void setGridColor(const QColor& c);

    // Merged display.
    int mergeCells() const { return mergeMode_; }
    void setMergeCells(int mode);
    bool mergeRow(int row) const;
    void setMergeRow(int row, bool on);
    bool mergeCol(int col) const;
    void setMergeCol(int col, bool on);
    // The area shown as one cell that holds (row, col): x = first column,
    // y = first row; 1 by 1 when the cell is not merged.
    QRect mergedArea(int row, int col);

    // Current cell (Row, Col) and the selection, which reaches from the
    // current cell to (RowSel, ColSel). Setting Row or Col collapses the
    // selection to the current cell. Positions outside the grid are ignored.
    using QTableWidget::row;
    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    int rowSel() const { return rowSel_; }
    int colSel() const { return colSel_; }
    void setRowSel(int r);
    void setColSel(int c);
    void selectRange(int row1, int col1, int row2, int col2);
    bool isSelected(int row, int col) const;

    // The selection as text: the cells of a row joined by a tab, the rows
    // joined by a carriage return, nothing after the last row.
    QString clip() const;
    // Writes text into the selection from its top-left cell: rows split at
    // carriage returns, cells at tabs; what lies beyond the selection is
    // dropped, cells the text does not reach keep their text.
    void setClip(const QString& text);
    // The whole grid as text, fixed cells included, in the form of clip().
    QString allText() const;

    // Sorts the rows below the fixed rows on the texts of the key columns
    // (from firstKey to lastKey), ascending: numbers as numbers before other
    // texts, texts with letter case ignored; equal keys keep their order.
    // Rows move whole (texts and formats); heights and merge flags stay with
    // the position.
    void sortRows(int firstKey, int lastKey = -1);

    // The first row shown below the fixed rows; setting one beyond the
    // largest possible gives the largest possible.
    int topRow() const;
    void setTopRow(int r);
    // True when any part of the row is in view.
    bool rowIsVisible(int r) const;

    // The raw cell under a point given in pixels of this widget; both -1
    // outside the cells.
    GridCell cellAt(const QPoint& pos) const;
    GridCell cellAt(int x, int y) const { return cellAt(QPoint(x, y)); }
    // The cell under the mouse as last seen by the grid (a press, a move, a
    // release or a drop over it).
    int mouseRow() const { return cellAt(mousePos_).row; }
    int mouseCol() const { return cellAt(mousePos_).col; }

    void dropLandsAt(const QPoint& pos) override { mousePos_ = pos; }
    void releaseEndsDrag() override { releaseEndsDrag_ = true; }

    // The rectangle of a cell (merging ignored) in pixels of this widget.
    QRect cellRect(int row, int col) const;

signals:
    void MouseDown(Qt::MouseButton button, const QPoint& pos);
    void MouseUp(Qt::MouseButton button, const QPoint& pos);
    void Click();
    void DblClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void updateGeometries() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

private:
    friend class FlexGridDelegate;
    friend class FixedRowsView;
    void requireCell(int row, int col) const;
    void beginBatch();
    void endBatch();
    bool batchBlocks() const { return batchDepth_ > 0 && !batchFoundBlocked_; }
    void forgetAccessibleCells();
    void drawOuterLines(QTableView* view);
    void writeRow(int row, const QStringList& cells);
    void startRefill(int rows, int cols);
    void writeOver(int row, int col, const QString& text);
    int effectiveFixedRows() const { return std::min(fixedRows_, rowCount()); }
    int effectiveFixedCols() const { return std::min(fixedCols_, columnCount()); }
    void clampSelection();
    QTableWidgetItem* itemFor(int row, int col);
    void mergesChanged() { mergesDirty_ = true; repaintCells(); }
    void ensureMerges();
    void applySpans(const QList<QRect>& spans);
    void layoutFixedArea();
    void placeFixedView();
    int heightOf(int r) const;
    void setHeightOf(int r, int px);
    void setRowTwips(int row, double twips, int leastPx);
    int fixedAreaHeight() const;
    void repaintCells();
    void syncCurrentIndex();
    bool handleMouse(QWidget* viewportWidget, QEvent* event);
    void setCurrentRaw(int r, int c);

    QTableView* fixedView_ = nullptr;
    FixedRowsSpacer* spacer_ = nullptr;
    FlexGridDelegate* delegate_ = nullptr;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    int row_ = -1, col_ = -1, rowSel_ = -1, colSel_ = -1;
    int mergeMode_ = MergeNever;
    QVector<bool> mergeRows_;
    QVector<bool> mergeCols_;
    QVector<int> colAlign_;
    QList<QRect> spans_; // x = column, y = row
    bool mergesDirty_ = false;
    bool fixedRowsWordWrap_ = false;
    bool tallTextFromTop_ = false;
    bool outerGridLines_ = false;
    int rowHeightMinPx_ = 0;
    int rowHeightMinTwips_ = 0;
    // The twips each row and column was last given and the pixels they
    // gave it (-1, -1 for none).
    struct GivenSize {
        int twips = -1;
        int pixels = -1;
    };
    QVector<GivenSize> givenRowHeights_;
    QVector<GivenSize> givenColWidths_;
    QColor backColor_;
    QColor backColorFixed_;
    QPoint mousePos_{-1, -1};
    bool pressedHere_ = false;
    bool releaseAfterDoubleClick_ = false;
    bool releaseEndsDrag_ = false;
    bool syncingCurrent_ = false;
    int fixedMargin_ = -1;
    int hiddenExtent_ = 0; // rows from 0 that may be hidden as fixed
    int batchDepth_ = 0;
    bool batchFoundBlocked_ = false; // the model's signals were blocked before the batch
};

// The lines in which a cell room.width() pixels wide and room.height() high
// shows a text, word-wrapped as the cell wraps it ("\n" starts a line): all
// of them when they fit; else as many as fit whole from the top (one at
// least), the last of them the text from its start on, cut to the width
// and ending in "…" (U+2026). Blanks ending a line are left out. The
// device, when given, is the one the lines are drawn on.
QStringList linesFromTop(const QString& text, const QFont& font, const QSize& room,
                         const QPaintDevice* device = nullptr);

// The merged display of a grid, apart from the widget: the areas shown as one
// cell, each as a rectangle (x = first column, y = first row), cells left
// alone not listed. Equal non-empty neighbours merge: down a flagged column,
// and across a flagged row over the cells no column merge took; never across
// the edge of the fixed rows or columns. Under MergeRestrictColumns and
// MergeRestrictAll a column merges down only where the column to its left
// merged the same rows (the first column freely); under MergeRestrictAll a
// row merges across only where the row above merged the same columns (the
// first row freely). MergeRestrictRows acts as MergeFree.
struct MergeInput {
    QList<QStringList> texts; // texts[row][col]; a short row reads as empty cells
    QList<bool> mergeRows;    // MergeRow flags; those missing are off
    QList<bool> mergeCols;    // MergeCol flags; those missing are off
    int mode = FlexGrid::MergeNever;
    int fixedRows = 0;
    int fixedCols = 0;
};
QList<QRect> mergeSpans(const MergeInput& in);
