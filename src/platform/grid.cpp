/*
 * A table widget that keeps its own current cell and selection, paints every cell through one
 * delegate, and shows its fixed rows in a second table view over the same model. That view sits in
 * the room a header-sized spacer reserves above the viewport, so those rows stay put while the
 * rest scrolls. Cell colour, picture and font live in the items under custom roles. Handlers on
 * the model's signals keep the per-row and per-column vectors (merge flags, given sizes,
 * alignments) as long as the grid. Merged spans are worked out lazily at paint time from the texts
 * and applied to both views. Mouse events on both viewports are filtered into the grid's own
 * MouseDown, MouseUp, Click and DblClick signals.
 */
#include "grid.h"
#include "dberror.h"
#include "look.h"
#include "numbers.h"
#include "textcompare.h"
#include "units.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTextLayout>
#include <utility>

namespace {
// Custom item roles: the cell's colour number (0, or no value, means none), its pixmap, and the
// alignment code of that pixmap.
constexpr int BackColorRole = Qt::UserRole + 1;
constexpr int PictureRole = Qt::UserRole + 2;
constexpr int PictureAlignRole = Qt::UserRole + 3;

// The alignment every new column starts with; colAlign_ is filled with it.
constexpr int generalAlignment = FlexGrid::AlignGeneral;

// Codes 0 to 8 pick the horizontal part by code / 3 and the vertical part by code % 3. For
// example, 7 gives AlignRight with AlignVCenter. Any other code, the general one included,
// right-aligns text that parses as a strict number, left-aligns any other text, and centres
// vertically.
Qt::Alignment alignmentFromCode(int code, const QString& text)
{
    if (code < 0 || code > 8) {
        const bool number = parseStrictNumber(text, true).has_value();
        return (number ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    return horizontal[code / 3] | vertical[code % 3];
}

// Line ends of the cells are carriage return and line feed; show each as one break.
QString shownText(QString text)
{
    // The pairs go first. Replacing lone carriage returns first would turn each "\r\n" into two
    // breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

// Draws a text too tall for its cell from the area's top, line by line.
void drawLinesFromTop(QPainter* p, const QRect& area, Qt::Alignment horizontal, const QString& text)
{
    // Metrics for the painter's device, so that heights and spacing match the pixels being drawn.
    const QFontMetrics metrics(p->font(), p->device());
    int y = area.top();
    // linesFromTop has already cut the text down to the lines that fit. Each line gets a rect one
    // font height tall, and the next one starts a line spacing lower.
    for (const QString& line : linesFromTop(text, p->font(), area.size(), p->device())) {
        p->drawText(QRect(area.left(), y, area.width(), metrics.height()), int(horizontal | Qt::AlignTop), line);
        y += metrics.lineSpacing();
    }
}

// Generic ascending order: numbers as numbers and before other texts, texts
// with letter case ignored.
int genericCompare(const QString& a, const QString& b)
{
    // Numbers compare by value, so "9" sorts before "10". Any number sorts before any non-number,
    // so "5" before "abc". Two texts that are not numbers compare without regard to case.
    const auto na = parseStrictNumber(a, true);
    const auto nb = parseStrictNumber(b, true);
    if (na && nb)
        return *na < *nb ? -1 : (*na > *nb ? 1 : 0);
    if (na)
        return -1;
    if (nb)
        return 1;
    return compareNoCase(a, b);
}

// Dynamic property on each view, read by GridLineStyle; setGridColor sets it.
constexpr char gridLineColourProperty[] = "flexGridLineColour";

// Some styles (Fusion among them) draw a table's grid lines in a shade of the
// window colour, whatever the palette says; the grid's own colour wins here.
class GridLineStyle : public QProxyStyle {
public:
    // The hint's int carries the colour's RGBA; drawOuterLines turns it back with
    // QColor::fromRgba.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override
    {
        if (hint == SH_Table_GridLineColor && widget) {
            const QVariant colour = widget->property(gridLineColourProperty);
            if (colour.isValid())
                return int(colour.value<QColor>().rgba());
        }
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// One proxy style shared by every grid, parented to the application so it is destroyed with it.
// The QPointer goes null if the style is deleted, and the next call then makes a new one.
QStyle* gridLineStyle()
{
    static QPointer<QStyle> style;
    if (!style) {
        style = new GridLineStyle;
        style->setParent(qApp);
    }
    return style;
}

// Lets the model's signals through while rows or columns change inside a
// batch: the views must hear of such a change when it happens.
class SignalsThrough {
public:
    // Does anything only when the caller says the model is blocked (inside a batch). It unblocks
    // for its own lifetime and blocks again when destroyed, so a batch stays quiet around the
    // change.
    SignalsThrough(QAbstractItemModel* model, bool blocked) : model_(blocked ? model : nullptr)
    {
        if (model_)
            model_->blockSignals(false);
    }
    ~SignalsThrough()
    {
        if (model_)
            model_->blockSignals(true);
    }
    SignalsThrough(const SignalsThrough&) = delete;
    SignalsThrough& operator=(const SignalsThrough&) = delete;

private:
    QAbstractItemModel* model_;
};

// Both the grid and its fixed-rows view go through this, so they lay out alike. Headers are
// hidden, sections are fixed with no minimum, and columns default to 960 twips and rows to 240
// twips. There is no editing or Qt selection, and scrolling goes by whole items. Mouse tracking
// lets MouseMove reach the event filter with no button held.
void setUpView(QTableView* view)
{
    view->setStyle(gridLineStyle());
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    for (QHeaderView* h : {view->horizontalHeader(), view->verticalHeader()}) {
        h->setMinimumSectionSize(0);
        h->setSectionResizeMode(QHeaderView::Fixed);
    }
    view->horizontalHeader()->setDefaultSectionSize(twipsToPixelsX(960));
    view->verticalHeader()->setDefaultSectionSize(twipsToPixelsY(240));
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    view->setAutoScroll(false);
    view->setWordWrap(false);
    view->setCornerButtonEnabled(false);
    view->setTabKeyNavigation(false);
    view->viewport()->setMouseTracking(true);
}
} // namespace

// The room above the viewport in which the fixed rows are shown: the table
// view lays its column header out there, so this header only keeps the
// column widths and reserves the height; it paints nothing and lies under
// the view of the fixed rows.
class FixedRowsSpacer : public QHeaderView {
public:
    // Passed to setHorizontalHeader in the grid's constructor; the table then reserves sizeHint's
    // height above its viewport.
    explicit FixedRowsSpacer(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {}
    void setSpacerHeight(int h) { height_ = h; }
    // The width stays QHeaderView's, while the height is exactly what layoutFixedArea set: the
    // total height of the fixed rows.
    QSize sizeHint() const override { return QSize(QHeaderView::sizeHint().width(), height_); }
    QSize minimumSizeHint() const override { return QSize(0, height_); }

protected:
    // Nothing to paint: the fixed-rows view is raised over this area.
    void paintEvent(QPaintEvent*) override {}

private:
    int height_ = 0;
};

// The view of the fixed rows, ruled all round as the grid asks.
class FixedRowsView : public QTableView {
public:
    // grid_ is used to draw the outer grid lines over this view, since only the grid knows whether
    // they are wanted.
    explicit FixedRowsView(FlexGrid* grid) : QTableView(grid), grid_(grid) {}

protected:
    // The outer lines go after the cells so that nothing paints over them.
    void paintEvent(QPaintEvent* event) override
    {
        QTableView::paintEvent(event);
        grid_->drawOuterLines(this);
    }

private:
    FlexGrid* grid_;
};

// Paints a cell as the grid shows it: its background (own colour, else the
// fixed or normal colour), the selection, its picture, its text in the
// column's alignment and the cell's font, and the current cell's focus frame.
class FlexGridDelegate : public QStyledItemDelegate {
public:
    explicit FlexGridDelegate(FlexGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // Both views share this delegate, so one cell looks the same whichever view shows it.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int r = index.row();
        const int c = index.column();
        const QRect rect = option.rect;
        // A cell counts as fixed when it lies in a fixed row or in a fixed column.
        const bool fixed = r < grid_->effectiveFixedRows() || c < grid_->effectiveFixedCols();
        const int colour = index.data(BackColorRole).toInt();
        // Colour number 0 stands for no own colour. The cell then takes the fixed or the normal
        // colour, depending on where it lies.
        QColor background = colour != 0 ? colourFromNumber(colour) : (fixed ? grid_->backColorFixed_ : grid_->backColor_);
        QColor foreground = option.palette.color(QPalette::Text);
        const QVariant fg = index.data(Qt::ForegroundRole);
        if (fg.canConvert<QBrush>())
            foreground = fg.value<QBrush>().color();
        // The highlight shows only when the selection spans more than one cell. A lone current
        // cell shows just its focus frame.
        const bool multiCell = grid_->row_ != grid_->rowSel_ || grid_->col_ != grid_->colSel_;
        if (multiCell && grid_->isSelected(r, c)) {
            background = option.palette.color(QPalette::Highlight);
            foreground = option.palette.color(QPalette::HighlightedText);
        }
        p->save();
        p->fillRect(rect, background);

        // Text keeps 2 pixels from the cell's sides and 1 pixel from its top and bottom.
        QRect textRect = rect.adjusted(2, 1, -2, -1);
        const QPixmap picture = index.data(PictureRole).value<QPixmap>();
        if (!picture.isNull()) {
            QSize size = picture.size();
            // A picture larger than the cell shrinks to fit, keeping its aspect ratio. A smaller
            // one is never enlarged.
            if (size.width() > rect.width() || size.height() > rect.height())
                size.scale(rect.size(), Qt::KeepAspectRatio);
            const int code = index.data(PictureAlignRole).toInt();
            const Qt::Alignment align = alignmentFromCode(code, QString());
            const QRect pictureRect = QStyle::alignedRect(Qt::LeftToRight, align, size, rect);
            p->drawPixmap(pictureRect, picture);
            // Text moves aside from a picture aligned left or right, 2 pixels beyond it. A centred
            // picture shares its room with the text.
            if (align & Qt::AlignLeft)
                textRect.setLeft(pictureRect.right() + 2);
            else if (align & Qt::AlignRight)
                textRect.setRight(pictureRect.left() - 2);
        }

        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            const QVariant ownFont = index.data(Qt::FontRole);
            p->setFont(ownFont.isValid() ? ownFont.value<QFont>() : option.font);
            // A line higher than the room between the margins above and below
            // takes the cell's whole height: a row of 240 twips holds one line
            // of the grid's font only so, and its descent (an underscore's
            // ink) is not cut.
            if (p->fontMetrics().height() > textRect.height()) {
                textRect.setTop(rect.top());
                textRect.setBottom(rect.bottom());
            }
            p->setPen(foreground);
            // Columns beyond colAlign_ fall back to the general alignment.
            const int code = c < grid_->colAlign_.size() ? grid_->colAlign_.at(c) : generalAlignment;
            int flags = int(alignmentFromCode(code, text));
            const QString shown = shownText(text);
            // A title breaks only where it would not show whole in its cell;
            // one that fits, if only by the margins, draws as ever.
            const bool wrapsTitle = grid_->fixedRowsWordWrap_ && r < grid_->effectiveFixedRows()
                                    && p->boundingRect(textRect, flags, shown).width() > rect.width();
            if (grid_->wordWrap() || wrapsTitle)
                flags |= Qt::TextWordWrap;
            // The clip keeps overflowing or wrapped text from painting over the neighbouring
            // cells.
            p->setClipRect(rect);
            // With tall text from the top turned on, wrapped text taller than its room is drawn
            // line by line from the top, and the last line ends with an ellipsis. Without that,
            // Qt's own alignment would place the text and the clip would cut it.
            if (grid_->tallTextFromTop_ && (flags & Qt::TextWordWrap)
                && p->boundingRect(textRect, flags, shown).height() > textRect.height())
                drawLinesFromTop(p, textRect, Qt::Alignment(flags) & Qt::AlignHorizontal_Mask, shown);
            else
                p->drawText(textRect, flags, shown);
        }

        // The focus frame, inset by one pixel, is drawn on the current cell only while the grid
        // has the keyboard focus.
        if (r == grid_->row_ && c == grid_->col_ && grid_->hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.rect = rect.adjusted(1, 1, -1, -1);
            focus.state = QStyle::State_HasFocus;
            focus.backgroundColor = background;
            focus.palette = option.palette;
            grid_->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, p, option.widget);
        }
        p->restore();
    }

private:
    FlexGrid* grid_;
};

FlexGrid::FlexGrid(QWidget* parent) : QTableWidget(parent)
{
    // The starting colours come from the palette. After this, setBackColor and setBackColorFixed
    // change them without touching the palette.
    backColor_ = palette().color(QPalette::Base);
    backColorFixed_ = palette().color(QPalette::Button);
    delegate_ = new FlexGridDelegate(this);
    spacer_ = new FixedRowsSpacer(this);
    // The spacer becomes the horizontal header, which is what reserves the room for the fixed rows
    // above the viewport.
    setHorizontalHeader(spacer_);
    setUpView(this);
    setItemDelegate(delegate_);

    // The fixed rows are painted by a second view over the same cells, laid
    // into the top margin of the viewport, so they stay while the rest scrolls.
    fixedView_ = new FixedRowsView(this);
    fixedView_->setObjectName(QStringLiteral("fixedRows"));
    // The fixed view shares the model and the delegate, so any change to a cell shows in both
    // views.
    fixedView_->setModel(model());
    setUpView(fixedView_);
    fixedView_->setItemDelegate(delegate_);
    fixedView_->setFrameShape(QFrame::NoFrame);
    // No focus for the fixed view: keys and the focus frame stay with the grid.
    fixedView_->setFocusPolicy(Qt::NoFocus);
    fixedView_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fixedView_->hide();

    // Both viewports are filtered: painting brings the merges up to date, mouse events become the
    // grid's signals, and the wheel over the fixed rows scrolls the grid.
    viewport()->installEventFilter(this);
    fixedView_->viewport()->installEventFilter(this);

    // Column widths and horizontal scrolling are mirrored into the fixed view, so its columns line
    // up with the ones below.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int logical, int, int size) { fixedView_->setColumnWidth(logical, size); });
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, fixedView_->horizontalScrollBar(),
            &QScrollBar::setValue);

    QAbstractItemModel* m = model();
    // Any change of text may change which cells merge.
    connect(m, &QAbstractItemModel::dataChanged, this, [this] { mergesDirty_ = true; });
    // mergeRows_ grows with the rows. givenRowHeights_ can be shorter than the row count, since
    // setRowTwips resizes it only when needed, so its insertion point is clamped. hiddenExtent_
    // moves down with the rows hidden earlier. With one fixed row and an insert at 0, it becomes
    // 2, and layoutFixedArea then hides the new row 0 and shows the old one again at row 1.
    connect(m, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        mergeRows_.insert(first, last - first + 1, false);
        givenRowHeights_.insert(std::min<qsizetype>(first, givenRowHeights_.size()), last - first + 1, GivenSize());
        if (first < hiddenExtent_)
            hiddenExtent_ += last - first + 1;
        // New rows are raised to the minimum row height, when one is set.
        for (int r = first; r <= last; ++r)
            if (rowHeightMinPx_ > 0 && heightOf(r) < rowHeightMinPx_)
                setHeightOf(r, rowHeightMinPx_);
        mergesDirty_ = true;
        layoutFixedArea();
    });
    // Only the part of givenRowHeights_ that exists is removed. The current cell and the selection
    // are then pulled back inside the grid.
    connect(m, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex&, int first, int last) {
        mergeRows_.remove(first, last - first + 1);
        if (first < givenRowHeights_.size())
            givenRowHeights_.remove(first, std::min<qsizetype>(last - first + 1, givenRowHeights_.size() - first));
        mergesDirty_ = true;
        clampSelection();
        layoutFixedArea();
    });
    // colAlign_ and mergeCols_ always have one entry per column. New columns start with the
    // general alignment and unmerged.
    connect(m, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        mergeCols_.insert(first, last - first + 1, false);
        givenColWidths_.insert(std::min<qsizetype>(first, givenColWidths_.size()), last - first + 1, GivenSize());
        colAlign_.insert(first, last - first + 1, generalAlignment);
        mergesDirty_ = true;
    });
    connect(m, &QAbstractItemModel::columnsRemoved, this, [this](const QModelIndex&, int first, int last) {
        mergeCols_.remove(first, last - first + 1);
        if (first < givenColWidths_.size())
            givenColWidths_.remove(first, std::min<qsizetype>(last - first + 1, givenColWidths_.size() - first));
        colAlign_.remove(first, last - first + 1);
        mergesDirty_ = true;
        clampSelection();
    });
    // After a reset, every per-row and per-column vector is resized to the new counts. Existing
    // entries are kept, and new alignments start as general.
    connect(m, &QAbstractItemModel::modelReset, this, [this] {
        mergeRows_.resize(rowCount());
        mergeCols_.resize(columnCount());
        givenRowHeights_.resize(rowCount());
        givenColWidths_.resize(columnCount());
        colAlign_.resize(columnCount(), generalAlignment);
        mergesDirty_ = true;
        clampSelection();
        layoutFixedArea();
    });

    // A new grid has two rows and two columns, one of each fixed.
    setRows(2);
    setCols(2);
    setFixedRows(1);
    setFixedCols(1);
}

FlexGrid::~FlexGrid()
{
    // The model outlives this object's members while QTableWidget is torn
    // down, and its reset signal would reach the handlers above.
    if (model())
        disconnect(model(), nullptr, this, nullptr);
}

// Throws AppError 381, with the row and column in its message, for any cell outside the grid.
void FlexGrid::requireCell(int row, int col) const
{
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1, %2)").arg(row).arg(col));
}

// An item created here is only enabled: it can be neither selected nor edited through Qt.
QTableWidgetItem* FlexGrid::itemFor(int row, int col)
{
    QTableWidgetItem* it = item(row, col);
    if (!it) {
        it = new QTableWidgetItem;
        it->setFlags(Qt::ItemIsEnabled);
        setItem(row, col, it);
    }
    return it;
}

// A negative count gives 0. While a batch blocks the model, its signals are let through for the
// count change. If there is no current cell yet and the grid has cells, the first scrolled cell
// becomes current, clamped to the grid: with one fixed row and one row, that is row 0.
void FlexGrid::setRows(int n)
{
    n = std::max(n, 0);
    if (n != rowCount()) {
        forgetAccessibleCells();
        const SignalsThrough through(model(), batchBlocks());
        setRowCount(n);
    }
    if (row_ < 0 && rowCount() > 0 && columnCount() > 0)
        setCurrentRaw(std::min(fixedRows_, rowCount() - 1), std::min(fixedCols_, columnCount() - 1));
}

void FlexGrid::setCols(int n)
{
    n = std::max(n, 0);
    if (n != columnCount()) {
        forgetAccessibleCells();
        const SignalsThrough through(model(), batchBlocks());
        setColumnCount(n);
    }
    if (col_ < 0 && rowCount() > 0 && columnCount() > 0)
        setCurrentRaw(std::min(fixedRows_, rowCount() - 1), std::min(fixedCols_, columnCount() - 1));
}

// The fixed row count decides which rows the main view hides, how high the top margin is, and
// where merges stop.
void FlexGrid::setFixedRows(int n)
{
    fixedRows_ = std::max(n, 0);
    mergesDirty_ = true;
    layoutFixedArea();
    updateGeometries();
    repaintCells();
}

// The fixed column count only changes colours and merge boundaries, so a repaint is enough.
void FlexGrid::setFixedCols(int n)
{
    fixedCols_ = std::max(n, 0);
    mergesDirty_ = true;
    repaintCells();
}

// A cell with no item reads as empty.
QString FlexGrid::text(int row, int col) const
{
    requireCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->text() : QString();
}

// An existing item takes any text, empty included. An empty text never creates an item.
void FlexGrid::setText(int row, int col, const QString& text)
{
    requireCell(row, col);
    if (QTableWidgetItem* it = item(row, col)) {
        it->setText(text);
        return;
    }
    if (text.isEmpty())
        return;
    // A new item takes its text before it joins the model: one change signal
    // for the cell instead of two, which counts when a list fills thousands.
    auto* it = new QTableWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled);
    setItem(row, col, it);
}

// Opens a batch for its lifetime; the destructor closes it, so batches nest along with their
// scopes.
FlexGrid::TextBatch::TextBatch(FlexGrid* grid) : grid_(grid)
{
    grid_->beginBatch();
}

FlexGrid::TextBatch::~TextBatch()
{
    grid_->endBatch();
}

// Only the outermost batch blocks the model, and it remembers whether the model was already
// blocked.
void FlexGrid::beginBatch()
{
    if (batchDepth_++ == 0)
        batchFoundBlocked_ = model()->blockSignals(true);
}

// The outermost end restores the model's earlier blocking. If the model was not blocked before,
// one dataChanged then covers the whole grid so the views repaint. Merges are marked dirty here
// directly, because the dataChanged handler never hears the changes made while the model was
// blocked.
void FlexGrid::endBatch()
{
    if (--batchDepth_ > 0)
        return;
    QAbstractItemModel* m = model();
    m->blockSignals(batchFoundBlocked_);
    if (!batchFoundBlocked_ && m->rowCount() > 0 && m->columnCount() > 0)
        emit m->dataChanged(m->index(0, 0), m->index(m->rowCount() - 1, m->columnCount() - 1));
    mergesDirty_ = true;
    repaintCells();
}

// Cells an accessibility client has looked at are held by Qt as persistent
// indexes, and Qt's upkeep of them makes every change of rows or columns,
// and letting them go one by one, cost far more than their number. A model
// reset lets go of all of them at once: the items step out of the model for
// it and come back as they were.
void FlexGrid::forgetAccessibleCells()
{
    // Does nothing unless accessibility is active and the grid has cells. Each item is taken out
    // quietly, then clearContents runs with signals let through, and the items are put back
    // quietly in the same places. The current index is set again afterwards.
    const int rows = rowCount();
    const int cols = columnCount();
    if (!QAccessible::isActive() || rows == 0 || cols == 0)
        return;
    QAbstractItemModel* m = model();
    QVector<QTableWidgetItem*> items(qsizetype(rows) * cols);
    {
        const QSignalBlocker quiet(m);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                items[qsizetype(r) * cols + c] = takeItem(r, c);
    }
    {
        const SignalsThrough through(m, batchBlocks());
        clearContents();
    }
    {
        const QSignalBlocker quiet(m);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c)
                if (QTableWidgetItem* it = items.at(qsizetype(r) * cols + c))
                    setItem(r, c, it);
    }
    syncCurrentIndex();
}

// Cells beyond the last column are dropped. With fewer cells than columns, the remaining cells of
// the row are left as they were.
void FlexGrid::writeRow(int row, const QStringList& cells)
{
    const int n = std::min<int>(int(cells.size()), columnCount());
    for (int c = 0; c < n; ++c)
        setText(row, c, cells.at(c));
}

void FlexGrid::addRow(const QStringList& cells)
{
    const int r = rowCount();
    setRows(r + 1);
    writeRow(r, cells);
}

// The whole fill runs in one batch, so the views hear a single dataChanged at its end.
void FlexGrid::addRows(const QList<QStringList>& rows)
{
    const TextBatch batch(this);
    const int first = rowCount();
    setRows(first + int(rows.size()));
    for (int i = 0; i < rows.size(); ++i)
        writeRow(first + i, rows.at(i));
}

// An index outside 0 to rowCount appends the row. The text is split at tabs into cells, one per
// column.
void FlexGrid::addItem(const QString& tabbedText, int index)
{
    if (index < 0 || index > rowCount())
        index = rowCount();
    forgetAccessibleCells();
    {
        const SignalsThrough through(model(), batchBlocks());
        insertRow(index);
    }
    writeRow(index, tabbedText.split(u'\t'));
    if (row_ < 0 && columnCount() > 0)
        setCurrentRaw(std::min(fixedRows_, rowCount() - 1), std::min(fixedCols_, columnCount() - 1));
}

// Checking cell (row, 0) also throws when the grid has no columns.
void FlexGrid::removeItem(int row)
{
    requireCell(row, 0);
    forgetAccessibleCells();
    const SignalsThrough through(model(), batchBlocks());
    removeRow(row);
}

void FlexGrid::clear()
{
    // One model reset empties every cell: the views and the accessibility
    // hear of it once and let go of every cell they held. The sizes, the
    // hidden rows and the spans outlast it; the current cell is set again.
    {
        const SignalsThrough through(model(), batchBlocks());
        clearContents();
    }
    syncCurrentIndex();
    mergesDirty_ = true;
    repaintCells();
}

// Trace with 10 rows refilled to 5 and the current cell in row 3. The rows are cut to 5, the
// current cell and the selection collapse to row 0 in the current column, and the merge flags of
// rows 1 to 4 are cleared. A refill to 0 rows cuts to 1 row first and then to 0, and the row
// removal clears the current cell to -1.
void FlexGrid::startRefill(int rows, int cols)
{
    setCols(cols);
    rows = std::max(rows, 0);
    // Through one row at least, as setRows(1) would go. Removing the row of
    // the current cell moves it up to row 0 and collapses the selection
    // there; otherwise only the selection is cut back to row 0.
    if (rows < rowCount())
        setRows(std::max(rows, 1));
    if (rowCount() == 0)
        setRows(1);
    if (row_ > 0) {
        row_ = rowSel_ = 0;
        colSel_ = col_;
    } else {
        rowSel_ = std::min(rowSel_, 0);
    }
    const int kept = rowCount();
    setRows(rows);
    for (int r = 1; r < std::min(kept, rows); ++r)
        mergeRows_[r] = false;
    syncCurrentIndex();
    mergesDirty_ = true;
}

// An item carrying a colour, a picture or a font is deleted, so the cell becomes plain again.
// Writing an empty text over it then leaves the cell without an item.
void FlexGrid::writeOver(int row, int col, const QString& text)
{
    QTableWidgetItem* it = item(row, col);
    if (it && (it->data(BackColorRole).isValid() || it->data(PictureRole).isValid() ||
               it->data(Qt::FontRole).isValid())) {
        delete takeItem(row, col);
        it = nullptr;
    }
    if (it)
        it->setText(text);
    else if (!text.isEmpty())
        setText(row, col, text);
}

namespace {
// Negative values count as 0, and halves round to even: 14.5 gives 14.
int wholeTwips(double twips)
{
    return int(roundHalfEven(std::max(twips, 0.0)));
}
} // namespace

// While the column is still as many pixels wide as when its width was given, the twips given come
// back exactly, despite the rounding to pixels. Otherwise the current pixel width is converted to
// twips.
int FlexGrid::colWidthTwips(int col) const
{
    if (col < 0 || col >= columnCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(col));
    const GivenSize given = givenColWidths_.value(col);
    const int px = columnWidth(col);
    return given.pixels == px ? given.twips : int(roundHalfEven(pixelsToTwipsX(px)));
}

void FlexGrid::setColWidthTwips(int col, double twips)
{
    if (col < 0 || col >= columnCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(col));
    const int px = std::max(0, twipsToPixelsX(twips));
    setColumnWidth(col, px);
    if (givenColWidths_.size() < columnCount())
        givenColWidths_.resize(columnCount());
    givenColWidths_[col] = {wholeTwips(twips), px};
}

// heightOf is used because the main view hides the fixed rows, and a hidden row's height there
// reads as 0.
int FlexGrid::rowHeightTwips(int row) const
{
    if (row < 0 || row >= rowCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(row));
    const GivenSize given = givenRowHeights_.value(row);
    const int px = heightOf(row);
    return given.pixels == px ? given.twips : int(roundHalfEven(pixelsToTwipsY(px)));
}

// Raised to the minimum row height; setFittedRowHeightTwips is the same without that minimum.
void FlexGrid::setRowHeightTwips(int row, double twips)
{
    setRowTwips(row, twips, rowHeightMinPx_);
}

void FlexGrid::setFittedRowHeightTwips(int row, double twips)
{
    setRowTwips(row, twips, 0);
}

// Stores the pixels asked for, not the pixels applied. When the minimum raised the row, the two
// differ, and rowHeightTwips then reports the real height. Changing a fixed row changes the height
// of the fixed area.
void FlexGrid::setRowTwips(int row, double twips, int leastPx)
{
    if (row < 0 || row >= rowCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(row));
    const int px = std::max(0, twipsToPixelsY(twips));
    setHeightOf(row, std::max(px, leastPx));
    if (givenRowHeights_.size() < rowCount())
        givenRowHeights_.resize(rowCount());
    givenRowHeights_[row] = {wholeTwips(twips), px};
    if (row < effectiveFixedRows())
        layoutFixedArea();
}

// Both views get a default row height of at least 240 twips. Rows shorter than the new minimum are
// raised; taller rows keep their height.
void FlexGrid::setRowHeightMinTwips(double twips)
{
    rowHeightMinPx_ = std::max(0, twipsToPixelsY(twips));
    rowHeightMinTwips_ = wholeTwips(twips);
    for (QTableView* v : {static_cast<QTableView*>(this), fixedView_})
        v->verticalHeader()->setDefaultSectionSize(std::max(twipsToPixelsY(240), rowHeightMinPx_));
    for (int r = 0; r < rowCount(); ++r)
        if (heightOf(r) < rowHeightMinPx_)
            setHeightOf(r, rowHeightMinPx_);
    layoutFixedArea();
}

// The valid range comes from colAlign_, which has one entry per column.
int FlexGrid::colAlignment(int col) const
{
    if (col < 0 || col >= colAlign_.size())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(col));
    return colAlign_.at(col);
}

void FlexGrid::setColAlignment(int col, int code)
{
    if (col < 0 || col >= colAlign_.size())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(col));
    colAlign_[col] = code;
    repaintCells();
}

// Both views follow the setting; the delegate checks the grid's own setting when painting.
void FlexGrid::setWordWrap(bool on)
{
    QTableWidget::setWordWrap(on);
    fixedView_->setWordWrap(on);
    repaintCells();
}

void FlexGrid::setFixedRowsWordWrap(bool on)
{
    fixedRowsWordWrap_ = on;
    repaintCells();
}

void FlexGrid::setTallTextFromTop(bool on)
{
    tallTextFromTop_ = on;
    repaintCells();
}

void FlexGrid::setOuterGridLines(bool on)
{
    outerGridLines_ = on;
    repaintCells();
}

// The text is laid out with word wrap at the room's width. Replacing line feeds with LineSeparator
// keeps every position, so the line starts index the original text. The text's length is added as
// a final start, marking where the last line ends.
QStringList linesFromTop(const QString& text, const QFont& font, const QSize& room, const QPaintDevice* device)
{
    const QFontMetrics metrics = device ? QFontMetrics(font, device) : QFontMetrics(font);
    QString laidOut = text;
    laidOut.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(laidOut, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(room.width());
        starts << line.textStart();
    }
    layout.endLayout();
    starts << int(text.size());

    // Trailing spaces and line feeds never show, so they are stripped from every line.
    const auto withoutEnd = [](QString line) {
        while (line.endsWith(u' ') || line.endsWith(u'\n'))
            line.chop(1);
        return line;
    };
    // Lines stand a line spacing apart; the last one needs only its height.
    const int lineCount = int(starts.size()) - 1;
    // The number of lines whose full height fits in the room, at least 1. For a height of 40, a
    // font height of 15 and a line spacing of 16: (40 − 15) / 16 + 1 = 2.
    const int fitting = std::max(1, (room.height() - metrics.height()) / std::max(1, metrics.lineSpacing()) + 1);
    QStringList lines;
    for (int i = 0; i < std::min(lineCount, fitting - 1); ++i)
        lines << withoutEnd(text.mid(starts[i], starts[i + 1] - starts[i]));
    // When every line fits, the loop above has taken all but possibly the last one, which is added
    // here only when the lines exactly fill the room.
    if (lineCount <= fitting) {
        if (lineCount == fitting)
            lines << withoutEnd(text.mid(starts[lineCount - 1]));
        return lines;
    }
    // More follows: the last line shown takes the rest of its paragraph as
    // far as it goes and says so.
    QString rest = text.mid(starts[fitting - 1]);
    const qsizetype lineBreak = rest.indexOf(u'\n');
    if (lineBreak >= 0)
        rest.truncate(lineBreak);
    const QChar ellipsis(0x2026);
    const QString cut = metrics.elidedText(withoutEnd(rest) + ellipsis, Qt::ElideRight, room.width());
    lines << (cut.endsWith(ellipsis) ? withoutEnd(cut.chopped(1)) + ellipsis : cut);
    return lines;
}

// 0 when the cell has no item or no colour of its own.
int FlexGrid::cellBackColor(int row, int col) const
{
    requireCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->data(BackColorRole).toInt() : 0;
}

// Colour 0 clears the role, and no item is created just to clear it.
void FlexGrid::setCellBackColor(int row, int col, int colour)
{
    requireCell(row, col);
    if (colour == 0 && !item(row, col))
        return;
    itemFor(row, col)->setData(BackColorRole, colour == 0 ? QVariant() : QVariant(colour));
}

QPixmap FlexGrid::cellPicture(int row, int col) const
{
    requireCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    return it ? it->data(PictureRole).value<QPixmap>() : QPixmap();
}

// A null picture clears the role. The alignment is stored even then, once an item exists.
void FlexGrid::setCellPicture(int row, int col, const QPixmap& picture, int alignment)
{
    requireCell(row, col);
    if (picture.isNull() && !item(row, col))
        return;
    QTableWidgetItem* it = itemFor(row, col);
    it->setData(PictureRole, picture.isNull() ? QVariant() : QVariant(picture));
    it->setData(PictureAlignRole, alignment);
}

// Without a font of its own, a cell reports the grid's font.
QFont FlexGrid::cellFont(int row, int col) const
{
    requireCell(row, col);
    const QTableWidgetItem* it = item(row, col);
    const QVariant f = it ? it->data(Qt::FontRole) : QVariant();
    return f.isValid() ? f.value<QFont>() : font();
}

void FlexGrid::setCellFont(int row, int col, const QFont& f)
{
    requireCell(row, col);
    itemFor(row, col)->setData(Qt::FontRole, f);
}

void FlexGrid::setBackColor(const QColor& c)
{
    backColor_ = c;
    repaintCells();
}

void FlexGrid::setBackColorFixed(const QColor& c)
{
    backColorFixed_ = c;
    repaintCells();
}

// Only the palette's Base colour changes. Cells still fill with backColor_ through the delegate.
void FlexGrid::setBackColorBkg(const QColor& c)
{
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    setPalette(pal);
}

// The property drives GridLineStyle on both views. The palette's Mid colour is set as well, and
// both viewports repaint.
void FlexGrid::setGridColor(const QColor& c)
{
    setProperty(gridLineColourProperty, c);
    fixedView_->setProperty(gridLineColourProperty, c);
    QPalette pal = palette();
    pal.setColor(QPalette::Mid, c);
    setPalette(pal);
    viewport()->update();
    fixedView_->viewport()->update();
}

// Modes outside 0 to 4 are clamped to the nearest end.
void FlexGrid::setMergeCells(int mode)
{
    mergeMode_ = std::clamp(mode, 0, 4);
    mergesChanged();
}

// Out of range reads as false; the setter throws instead.
bool FlexGrid::mergeRow(int row) const
{
    return row >= 0 && row < mergeRows_.size() && mergeRows_.at(row);
}

void FlexGrid::setMergeRow(int row, bool on)
{
    if (row < 0 || row >= mergeRows_.size())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(row));
    mergeRows_[row] = on;
    mergesChanged();
}

bool FlexGrid::mergeCol(int col) const
{
    return col >= 0 && col < mergeCols_.size() && mergeCols_.at(col);
}

void FlexGrid::setMergeCol(int col, bool on)
{
    if (col < 0 || col >= mergeCols_.size())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(col));
    mergeCols_[col] = on;
    mergesChanged();
}

// The span is a QRect whose x is the column and whose y is the row. A cell in no span gives its
// own 1 × 1 area.
QRect FlexGrid::mergedArea(int row, int col)
{
    requireCell(row, col);
    ensureMerges();
    for (const QRect& s : spans_)
        if (s.contains(col, row))
            return s;
    return QRect(col, row, 1, 1);
}

// Runs only after something marked the merges dirty. With MergeNever, no texts are gathered, so
// mergeSpans returns no spans and applySpans clears any old ones.
void FlexGrid::ensureMerges()
{
    if (!mergesDirty_)
        return;
    mergesDirty_ = false;
    MergeInput in;
    in.mode = mergeMode_;
    in.mergeRows = mergeRows_;
    in.mergeCols = mergeCols_;
    in.fixedRows = effectiveFixedRows();
    in.fixedCols = effectiveFixedCols();
    if (mergeMode_ != MergeNever) {
        in.texts.reserve(rowCount());
        for (int r = 0; r < rowCount(); ++r) {
            QStringList line;
            line.reserve(columnCount());
            for (int c = 0; c < columnCount(); ++c) {
                const QTableWidgetItem* it = item(r, c);
                line << (it ? it->text() : QString());
            }
            in.texts << line;
        }
    }
    applySpans(mergeSpans(in));
}

// Depends only on its input, so it can run without a grid. Rows shorter than the widest one read
// as empty cells past their end.
QList<QRect> mergeSpans(const MergeInput& in)
{
    QList<QRect> spans;
    const int rows = int(in.texts.size());
    int cols = 0;
    for (const QStringList& line : in.texts)
        cols = std::max(cols, int(line.size()));
    const int mode = in.mode;
    // Modes outside the range above MergeNever up to MergeRestrictAll give no spans.
    if (mode <= FlexGrid::MergeNever || mode > FlexGrid::MergeRestrictAll || rows == 0 || cols == 0)
        return spans;
    const int fr = std::clamp(in.fixedRows, 0, rows);
    const int fc = std::clamp(in.fixedCols, 0, cols);
    auto textAt = [&](int r, int c) {
        const QStringList& line = in.texts.at(r);
        return c < line.size() ? line.at(c) : QString();
    };
    auto flagged = [](const QList<bool>& flags, int i) { return i < flags.size() && flags.at(i); };
    // Where the run holding each cell begins, down its column and across its
    // row; the restricted modes compare these of the neighbouring line.
    QList<int> runStartDown(rows * cols);
    QList<int> runStartAcross(rows * cols);
    QList<bool> covered(rows * cols, false);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            runStartDown[r * cols + c] = r;
            runStartAcross[r * cols + c] = c;
        }
    const bool restrictDown = mode == FlexGrid::MergeRestrictColumns || mode == FlexGrid::MergeRestrictAll;
    const bool restrictAcross = mode == FlexGrid::MergeRestrictAll;

    // Columns first: a flagged column shows equal neighbours as one tall cell.
    for (int c = 0; c < cols; ++c) {
        if (!flagged(in.mergeCols, c))
            continue;
        for (int r = 0; r < rows;) {
            const QString t = textAt(r, c);
            int e = r;
            if (!t.isEmpty()) {
                while (e + 1 < rows && e + 1 != fr && textAt(e + 1, c) == t
                       && (!restrictDown || c == 0
                           || runStartDown[e * cols + c - 1] == runStartDown[(e + 1) * cols + c - 1]))
                    ++e;
            }
            for (int k = r; k <= e; ++k) {
                runStartDown[k * cols + c] = r;
                // Cells inside a tall span are marked, so the row pass below leaves them alone.
                covered[k * cols + c] = e > r;
            }
            if (e > r)
                spans.append(QRect(c, r, 1, e - r + 1));
            r = e + 1;
        }
    }
    // Then rows, over the cells no column merge took.
    for (int r = 0; r < rows; ++r) {
        if (!flagged(in.mergeRows, r))
            continue;
        for (int c = 0; c < cols;) {
            if (covered[r * cols + c]) {
                ++c;
                continue;
            }
            const QString t = textAt(r, c);
            int e = c;
            if (!t.isEmpty()) {
                while (e + 1 < cols && e + 1 != fc && !covered[r * cols + e + 1] && textAt(r, e + 1) == t
                       && (!restrictAcross || r == 0
                           || runStartAcross[(r - 1) * cols + e] == runStartAcross[(r - 1) * cols + e + 1]))
                    ++e;
            }
            for (int k = c; k <= e; ++k)
                runStartAcross[r * cols + k] = c;
            if (e > c)
                spans.append(QRect(c, r, e - c + 1, 1));
            c = e + 1;
        }
    }
    return spans;
}

// When there were no spans before and none now, the views are left untouched. Otherwise both views
// drop their spans and take the new ones.
void FlexGrid::applySpans(const QList<QRect>& spans)
{
    if (spans.isEmpty() && spans_.isEmpty())
        return;
    spans_ = spans;
    for (QTableView* v : {static_cast<QTableView*>(this), fixedView_}) {
        v->clearSpans();
        for (const QRect& s : spans)
            v->setSpan(s.y(), s.x(), s.height(), s.width());
    }
}

// An empty grid has no current cell: all four indices become -1. Otherwise each index is cut to
// the last row or column, and -1 stays as it is.
void FlexGrid::clampSelection()
{
    const int rows = rowCount();
    const int cols = columnCount();
    if (rows == 0 || cols == 0) {
        row_ = col_ = rowSel_ = colSel_ = -1;
        return;
    }
    row_ = std::min(row_, rows - 1);
    rowSel_ = std::min(rowSel_, rows - 1);
    col_ = std::min(col_, cols - 1);
    colSel_ = std::min(colSel_, cols - 1);
}

// Makes the cell current and collapses the selection onto it.
void FlexGrid::setCurrentRaw(int r, int c)
{
    row_ = rowSel_ = r;
    col_ = colSel_ = c;
    syncCurrentIndex();
    repaintCells();
}

// Tells Qt's selection model of the current cell without selecting anything. The flag makes
// currentChanged ignore that echo. With row_ at -1, the index is invalid.
void FlexGrid::syncCurrentIndex()
{
    syncingCurrent_ = true;
    if (selectionModel())
        selectionModel()->setCurrentIndex(model()->index(row_, col_), QItemSelectionModel::NoUpdate);
    syncingCurrent_ = false;
}

// Only a change Qt makes of itself moves the grid's current cell, which then collapses the
// selection and scrolls into view.
void FlexGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableWidget::currentChanged(current, previous);
    if (syncingCurrent_ || !current.isValid())
        return;
    // Moved by the keyboard.
    row_ = rowSel_ = current.row();
    col_ = colSel_ = current.column();
    scrollTo(current);
    repaintCells();
}

// An out-of-range row, or a grid without columns, is ignored without an error. The current column
// defaults to 0, and the selection collapses to the current cell.
void FlexGrid::setRow(int r)
{
    if (r < 0 || r >= rowCount() || columnCount() == 0)
        return;
    row_ = rowSel_ = r;
    if (col_ < 0)
        col_ = 0;
    colSel_ = col_;
    syncCurrentIndex();
    repaintCells();
}

void FlexGrid::setCol(int c)
{
    if (c < 0 || c >= columnCount() || rowCount() == 0)
        return;
    col_ = colSel_ = c;
    if (row_ < 0)
        row_ = 0;
    rowSel_ = row_;
    syncCurrentIndex();
    repaintCells();
}

// Moves only the far end of the selection, with the current cell staying the anchor; it needs a
// current cell.
void FlexGrid::setRowSel(int r)
{
    if (r < 0 || r >= rowCount() || row_ < 0)
        return;
    rowSel_ = r;
    repaintCells();
}

void FlexGrid::setColSel(int c)
{
    if (c < 0 || c >= columnCount() || col_ < 0)
        return;
    colSel_ = c;
    repaintCells();
}

// The order matters: setRow and setCol collapse the selection, so its far end is set afterwards.
void FlexGrid::selectRange(int row1, int col1, int row2, int col2)
{
    setRow(row1);
    setCol(col1);
    setRowSel(row2);
    setColSel(col2);
}

// The selection is the rectangle between the current cell and the selection end, whichever way
// round they lie.
bool FlexGrid::isSelected(int row, int col) const
{
    if (row_ < 0 || col_ < 0)
        return false;
    return row >= std::min(row_, rowSel_) && row <= std::max(row_, rowSel_) && col >= std::min(col_, colSel_)
           && col <= std::max(col_, colSel_);
}

// Cells are joined by tabs and lines by carriage returns. The text is empty when there is no
// current cell.
QString FlexGrid::clip() const
{
    if (row_ < 0 || col_ < 0)
        return QString();
    QStringList lines;
    for (int r = std::min(row_, rowSel_); r <= std::max(row_, rowSel_); ++r) {
        QStringList cells;
        for (int c = std::min(col_, colSel_); c <= std::max(col_, colSel_); ++c)
            cells << text(r, c);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\r');
}

// Fills from the selection's top-left corner, all in one batch. Lines and cells that fall outside
// the selection are ignored.
void FlexGrid::setClip(const QString& text)
{
    if (row_ < 0 || col_ < 0)
        return;
    const int top = std::min(row_, rowSel_);
    const int bottom = std::max(row_, rowSel_);
    const int left = std::min(col_, colSel_);
    const int right = std::max(col_, colSel_);
    const QStringList lines = text.split(u'\r');
    const TextBatch batch(this);
    for (int i = 0; i < lines.size() && top + i <= bottom; ++i) {
        const QStringList cells = lines.at(i).split(u'\t');
        for (int j = 0; j < cells.size() && left + j <= right; ++j)
            setText(top + i, left + j, cells.at(j));
    }
}

// The same format as clip, over every cell of the grid.
QString FlexGrid::allText() const
{
    QStringList lines;
    for (int r = 0; r < rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < columnCount(); ++c)
            cells << text(r, c);
        lines << cells.join(u'\t');
    }
    return lines.join(u'\r');
}

// With lastKey negative, only firstKey is a key. Only the rows below the fixed ones move, ordered
// by their key columns from left to right with genericCompare. The sort is stable, so rows with
// equal keys keep their order. Whole items move, colours and pictures with them. Cells that had no
// item stay empty, because takeItem has already emptied their places.
void FlexGrid::sortRows(int firstKey, int lastKey)
{
    if (lastKey < 0)
        lastKey = firstKey;
    if (firstKey > lastKey)
        std::swap(firstKey, lastKey);
    // A key column outside the grid throws AppError 381, with firstKey in the message.
    if (firstKey < 0 || lastKey >= columnCount())
        throw AppError(381, QStringLiteral("无效的属性数组索引 (%1)").arg(firstKey));
    const int first = effectiveFixedRows();
    const int cols = columnCount();
    const TextBatch batch(this);
    struct Line {
        QStringList keys;
        QVector<QTableWidgetItem*> items;
    };
    QVector<Line> lines;
    for (int r = first; r < rowCount(); ++r) {
        Line line;
        for (int c = firstKey; c <= lastKey; ++c)
            line.keys << text(r, c);
        for (int c = 0; c < cols; ++c)
            line.items << takeItem(r, c);
        lines << line;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        for (int k = 0; k < a.keys.size(); ++k) {
            const int cmp = genericCompare(a.keys.at(k), b.keys.at(k));
            if (cmp != 0)
                return cmp < 0;
        }
        return false;
    });
    for (int i = 0; i < lines.size(); ++i)
        for (int c = 0; c < cols; ++c)
            if (QTableWidgetItem* it = lines.at(i).items.at(c))
                setItem(first + i, c, it);
}

// The pending layout runs first, so the scroll bar's value is up to date. That value counts whole
// scrolled rows, and the fixed rows hidden in this view are not among them: with one fixed row and
// a value of 3, the top row is 4.
int FlexGrid::topRow() const
{
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    if (rowCount() == 0)
        return 0;
    // The scroll value counts the shown rows, which begin below the fixed ones.
    const int v = verticalScrollBar()->value() + effectiveFixedRows();
    return std::min(v, rowCount() - 1);
}

// Any row inside the fixed ones scrolls to the top.
void FlexGrid::setTopRow(int r)
{
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(std::max(r - effectiveFixedRows(), 0));
}

// A row of no height is never visible, and a fixed row of some height always is. A scrolled row
// counts once any part of it lies inside the viewport.
bool FlexGrid::rowIsVisible(int r) const
{
    if (r < 0 || r >= rowCount())
        return false;
    const int h = heightOf(r);
    if (h <= 0)
        return false;
    if (r < effectiveFixedRows())
        return true;
    const_cast<FlexGrid*>(this)->executeDelayedItemsLayout();
    const int y = rowViewportPosition(r);
    return y + h > 0 && y < viewport()->height();
}

// pos is in the grid's coordinates. The fixed view wins over its own area, but only its fixed rows
// count there. A point on no cell gives a default GridCell.
GridCell FlexGrid::cellAt(const QPoint& pos) const
{
    int r = -1;
    int c = -1;
    if (!fixedView_->isHidden() && fixedView_->geometry().contains(pos)) {
        const QPoint p = fixedView_->viewport()->mapFrom(this, pos);
        r = fixedView_->rowAt(p.y());
        c = fixedView_->columnAt(p.x());
        if (r >= effectiveFixedRows())
            r = -1;
    } else if (viewport()->geometry().contains(pos)) {
        const QPoint p = viewport()->mapFrom(this, pos);
        r = rowAt(p.y());
        c = columnAt(p.x());
    }
    if (r < 0 || c < 0)
        return {};
    return {r, c};
}

// Fixed rows are measured in the fixed view. The rect is moved by the offset of that view's
// viewport into the grid's coordinates.
QRect FlexGrid::cellRect(int row, int col) const
{
    requireCell(row, col);
    const QTableView* view = row < effectiveFixedRows() ? fixedView_ : this;
    const QRect inViewport(view->columnViewportPosition(col), view->rowViewportPosition(row), view->columnWidth(col),
                           view->rowHeight(row));
    return inViewport.translated(view->viewport()->mapTo(this, QPoint(0, 0)));
}

// Measured in the fixed view, because the main view hides these rows.
int FlexGrid::fixedAreaHeight() const
{
    int h = 0;
    for (int r = 0; r < effectiveFixedRows(); ++r)
        h += fixedView_->rowHeight(r);
    return h;
}

int FlexGrid::heightOf(int r) const
{
    // The fixed rows are hidden in this view and shown by the fixed view.
    return r < effectiveFixedRows() ? fixedView_->rowHeight(r) : rowHeight(r);
}

// Both views get the height, so that either one can be asked for it.
void FlexGrid::setHeightOf(int r, int px)
{
    fixedView_->setRowHeight(r, px);
    setRowHeight(r, px);
}

// hiddenExtent_ marks how far the rows hidden earlier may reach. Cutting the fixed rows from 3 to
// 1 therefore visits rows 0 to 2 and shows rows 1 and 2 again. Geometries are updated only when
// the margin's height changed.
void FlexGrid::layoutFixedArea()
{
    // The fixed rows are hidden here, so the scrolled rows begin below them.
    const int f = effectiveFixedRows();
    const int extent = std::min(rowCount(), std::max(f, hiddenExtent_));
    for (int r = 0; r < extent; ++r)
        if (isRowHidden(r) != (r < f))
            setRowHidden(r, r < f);
    hiddenExtent_ = f;
    const int h = fixedAreaHeight();
    if (h != fixedMargin_) {
        fixedMargin_ = h;
        spacer_->setSpacerHeight(h);
        spacer_->setVisible(h > 0);
        updateGeometries();
    }
    placeFixedView();
}

// The fixed view fills the margin right above the viewport. Its vertical scroll stays at 0 so it
// begins at row 0, its horizontal scroll follows the grid, and it is raised over the spacer.
void FlexGrid::placeFixedView()
{
    const QRect vg = viewport()->geometry();
    const int h = std::max(fixedMargin_, 0);
    fixedView_->setGeometry(vg.x(), vg.y() - h, vg.width(), h);
    fixedView_->setVisible(h > 0);
    fixedView_->verticalScrollBar()->setValue(0);
    fixedView_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    fixedView_->raise();
}

void FlexGrid::paintEvent(QPaintEvent* event)
{
    QTableWidget::paintEvent(event);
    drawOuterLines(this);
}

// The pen width of 0 gives a cosmetic line. Its colour comes from the style's hint, which
// GridLineStyle turns into the grid's own colour. Each line is drawn only while the view is
// scrolled to that edge: the top line once row 0 sits at the viewport's top, the left line once
// column 0 does.
void FlexGrid::drawOuterLines(QTableView* view)
{
    if (!outerGridLines_ || !showGrid() || rowCount() == 0 || columnCount() == 0)
        return;
    // The view draws each cell's line after it; the lines before the first
    // row and column lie on their first pixels. Above the scrolled rows the
    // fixed rows' view draws the top line; the rows it shows end there.
    const bool fixedRows = view != this;
    const int f = effectiveFixedRows();
    if (fixedRows && f == 0)
        return;
    const int last = fixedRows ? f - 1 : rowCount() - 1;
    const int right = view->columnViewportPosition(columnCount() - 1) + view->columnWidth(columnCount() - 1) - 1;
    const int bottom = view->rowViewportPosition(last) + view->rowHeight(last) - 1;
    // A table of no height or no width has no lines round it.
    if (right < 0 || bottom < 0)
        return;
    QPainter p(view->viewport());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    p.setPen(QPen(QColor::fromRgba(QRgb(view->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, view))),
                  0, gridStyle()));
    if ((fixedRows || f == 0) && view->rowViewportPosition(0) == 0)
        p.drawLine(0, 0, right, 0);
    if (view->columnViewportPosition(0) == 0)
        p.drawLine(0, 0, 0, bottom);
}

// A resize moves the viewport, so the fixed view is placed again.
void FlexGrid::resizeEvent(QResizeEvent* event)
{
    QTableWidget::resizeEvent(event);
    layoutFixedArea();
}

// The null check covers calls that come before the constructor has made the fixed view.
void FlexGrid::updateGeometries()
{
    QTableWidget::updateGeometries();
    if (fixedView_)
        placeFixedView();
}

void FlexGrid::repaintCells()
{
    viewport()->update();
    if (fixedView_)
        fixedView_->viewport()->update();
}

// The merges are brought up to date before any cell paints, so the spans match the texts. Mouse
// events on either viewport are turned into the grid's signals and consumed. The wheel over the
// fixed rows goes on to the main viewport, so it scrolls the grid.
bool FlexGrid::eventFilter(QObject* watched, QEvent* event)
{
    const bool mine = watched == viewport() || (fixedView_ && watched == fixedView_->viewport());
    if (!mine)
        return QTableWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Paint:
        ensureMerges();
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return handleMouse(static_cast<QWidget*>(watched), event);
    case QEvent::Wheel:
        if (watched != viewport()) {
            QCoreApplication::sendEvent(viewport(), event);
            return true;
        }
        break;
    default:
        break;
    }
    return QTableWidget::eventFilter(watched, event);
}

// The position is mapped into the grid's coordinates, so one cellAt serves both viewports. A press
// sets the current cell and takes the focus. A release counts as a click only if the press was
// here and no double click came between them. A move only records the position and is passed on.
bool FlexGrid::handleMouse(QWidget* viewportWidget, QEvent* event)
{
    auto* me = static_cast<QMouseEvent*>(event);
    const QPoint pos = viewportWidget->mapTo(this, me->position().toPoint());
    mousePos_ = pos;
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        releaseAfterDoubleClick_ = false;
        releaseEndsDrag_ = false; // a drag's release that never reached the grid
        const GridCell cell = cellAt(pos);
        if (cell.isValid())
            setCurrentRaw(cell.row, cell.col);
        setFocus(Qt::MouseFocusReason);
        pressedHere_ = true;
        emit MouseDown(me->button(), pos);
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const bool clicked = pressedHere_ && !releaseAfterDoubleClick_;
        pressedHere_ = false;
        releaseAfterDoubleClick_ = false;
        // A drag that began here ended with this release: the source sees no
        // release and no click.
        if (std::exchange(releaseEndsDrag_, false))
            return true;
        emit MouseUp(me->button(), pos);
        if (clicked)
            emit Click();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        releaseAfterDoubleClick_ = true;
        pressedHere_ = false;
        emit DblClick();
        return true;
    default:
        return false;
    }
}
