/*
 * Turns Qt's item, index and tab signals into the single Click (or NodeClick) signal of each
 * control, and drops the ones that no choice caused. ListBox keeps two flags across a press and
 * release to drop the click that ends a drag begun in it. TabControl keeps the last tab and the
 * tab count, so page insertions and removals raise no Click and setTab raises exactly one. The
 * free functions chosenIndex, isTicked and setTicked hold the rules that the member functions pass
 * their items to.
 */
#include "choice.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <utility>

ListBox::ListBox(QWidget* parent, bool checkBoxes) : QListWidget(parent), checkBoxes_(checkBoxes)
{
    // Listening on the model's rowsInserted catches items added by any path, QListWidget::addItem
    // included, so each new item gets its check box while the list wants them.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { giveCheckBoxes(first, last); });
    connect(this, &QListWidget::itemClicked, this, [this] {
        // suppressClick_ is true only inside the base mouseReleaseEvent of a release that ends a
        // drag begun here, and itemClicked is emitted from within that call, so exactly that click
        // is dropped.
        if (!suppressClick_)
            emit Click();
    });
}

void ListBox::giveCheckBoxes(int first, int last)
{
    if (!checkBoxes_)
        return;
    for (int i = first; i <= last; ++i) {
        QListWidgetItem* it = item(i);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        // An item that arrives with a check state keeps it; only an item without one starts
        // unchecked.
        if (!it->data(Qt::CheckStateRole).isValid())
            it->setCheckState(Qt::Unchecked);
    }
}

void ListBox::setCheckBoxes(bool on)
{
    checkBoxes_ = on;
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        if (on) {
            giveCheckBoxes(i, i);
        } else {
            // The check state is cleared as well as the flag: hasCheckBox needs both, so
            // afterwards isTicked and setTicked fall back to the item's highlight.
            it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
            it->setData(Qt::CheckStateRole, QVariant());
        }
    }
}

void ListBox::setColumns(int n)
{
    // Zero or a negative count is taken as one column.
    columns_ = std::max(n, 1);
    if (columns_ > 1) {
        setFlow(QListView::TopToBottom);
        setWrapping(true);
        setResizeMode(QListView::Adjust);
    } else {
        setFlow(QListView::TopToBottom);
        setWrapping(false);
        setGridSize(QSize());
    }
    layoutColumns();
}

void ListBox::layoutColumns()
{
    // Each grid cell gets an equal share of the viewport's width and one text line plus 4 pixels
    // of height; a viewport 300 wide with 3 columns gives cells 100 wide. Because resizeEvent
    // calls this again, the column count holds as the width changes.
    if (columns_ > 1)
        setGridSize(QSize(std::max(1, viewport()->width() / columns_), fontMetrics().height() + 4));
}

void ListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    layoutColumns();
}

void ListBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    // Clearing both the current row and the selection leaves no item chosen, and no Click runs.
    if (index == -1) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(index);
    // Click runs even when index was already current, as a user's click on the current item would.
    emit Click();
}

QString ListBox::list(int index) const
{
    // Negative indexes are screened here, and item() gives no item past the end, so both cases
    // give an empty text.
    const QListWidgetItem* it = index >= 0 ? item(index) : nullptr;
    return it ? it->text() : QString();
}

namespace {
// Every QListWidgetItem carries the user-checkable flag by default; only an
// item that also has a check state shows a check box.
bool hasCheckBox(const QListWidgetItem* item)
{
    return (item->flags() & Qt::ItemIsUserCheckable) && item->data(Qt::CheckStateRole).isValid();
}
} // namespace

int chosenIndex(const QComboBox* box)
{
    if (!box)
        return -1;
    const int i = box->currentIndex();
    if (!box->isEditable())
        return i;
    const QString typed = box->currentText();
    // The current item wins when its text still equals the typed text; otherwise an exact,
    // case-sensitive search decides. With items "A" and "B", current 0 and "B" typed, the result
    // is 1; with "b" typed it is -1.
    if (i >= 0 && box->itemText(i) == typed)
        return i;
    return box->findText(typed, Qt::MatchExactly | Qt::MatchCaseSensitive);
}

bool isTicked(const QListWidgetItem* item)
{
    if (!item)
        return false;
    // With no check box the highlight stands in for the tick.
    return hasCheckBox(item) ? item->checkState() == Qt::Checked : item->isSelected();
}

void setTicked(QListWidgetItem* item, bool on)
{
    if (!item)
        return;
    if (hasCheckBox(item))
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    else
        item->setSelected(on);
}

bool ListBox::selected(int index) const
{
    return isTicked(index >= 0 ? item(index) : nullptr);
}

void ListBox::setSelected(int index, bool on)
{
    setTicked(index >= 0 ? item(index) : nullptr, on);
}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    releaseEndsDrag_ = false; // a drag's release that never reached the list
    QListWidget::mousePressEvent(event);
    emit MouseDown(event->button(), event->position().toPoint());
}

void ListBox::mouseReleaseEvent(QMouseEvent* event)
{
    // A drag begun here and ended by this release is no click.
    suppressClick_ = std::exchange(releaseEndsDrag_, false);
    // The flag set just above is cleared right after the base call, so it affects this release
    // only.
    QListWidget::mouseReleaseEvent(event);
    suppressClick_ = false;
}

void ListBox::keyPressEvent(QKeyEvent* event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Keys that leave the current row unchanged, or that leave no current row, run no Click.
    if (currentRow() != before && currentRow() >= 0)
        emit Click();
}

ComboBox::ComboBox(QWidget* parent, bool editable) : QComboBox(parent)
{
    setEditable(editable);
    // Without insertion and without a completer the typed text stays exactly as typed, and it
    // counts as a choice only when listIndex finds an item with that exact text.
    setInsertPolicy(QComboBox::NoInsert);
    if (editable)
        setCompleter(nullptr);
    // activated fires on each user pick, also of the item already shown.
    connect(this, &QComboBox::activated, this, [this] { emit Click(); });
}

int ComboBox::listIndex() const
{
    return chosenIndex(this);
}

void ComboBox::setListIndex(int index)
{
    if (index < -1 || index >= count())
        return;
    setCurrentIndex(index);
    if (index == -1) {
        // Only an editable box has a text of its own to empty; no Click runs for -1.
        if (isEditable())
            setEditText(QString());
        return;
    }
    emit Click();
}

QString ComboBox::list(int index) const
{
    return index >= 0 && index < count() ? itemText(index) : QString();
}

void ComboBox::setText(const QString& text)
{
    if (isEditable())
        setEditText(text);
    else
        setCurrentIndex(findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

TabControl::TabControl(QWidget* parent) : QTabWidget(parent)
{
    // lastTab_ is updated on every change, so the next Click reports the right previous tab even
    // after a change that ran no Click.
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = lastTab_;
        lastTab_ = index;
        // Adding or removing pages moves the current tab without a click.
        if (settingTab_ || count() != knownCount_)
            return;
        emit Click(previous);
    });
    // A click on the tab already shown changes nothing but is still a click.
    connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
        // A click on the current tab raises no currentChanged, so it is reported here, with that
        // same tab as the previous one; clicks on other tabs reach Click through currentChanged.
        if (index >= 0 && index == currentIndex())
            emit Click(index);
    });
}

QWidget* TabControl::addPage(const QString& caption)
{
    // The page is made without a parent; addTab places it in the tab widget, which then owns it.
    auto* page = new QWidget;
    addTab(page, caption);
    return page;
}

void TabControl::setTab(int index)
{
    if (index < 0 || index >= count())
        return;
    // The previous tab is read before the change; settingTab_ keeps the currentChanged handler
    // silent, so this call runs exactly one Click, even when index was already current.
    const int previous = currentIndex();
    settingTab_ = true;
    setCurrentIndex(index);
    settingTab_ = false;
    lastTab_ = index;
    emit Click(previous);
}

void TabControl::tabInserted(int index)
{
    QTabWidget::tabInserted(index);
    // Keeping the count and the current tab in step here is what lets the currentChanged handler
    // tell a user's change from an insertion's.
    knownCount_ = count();
    lastTab_ = currentIndex();
}

void TabControl::tabRemoved(int index)
{
    QTabWidget::tabRemoved(index);
    knownCount_ = count();
    lastTab_ = currentIndex();
}

TreeView::TreeView(QWidget* parent) : QTreeWidget(parent)
{
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* node) { emit NodeClick(node); });
}

void TreeView::keyPressEvent(QKeyEvent* event)
{
    QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    // Only a move to another node counts; keys that leave the current node in place emit nothing.
    if (QTreeWidgetItem* node = currentItem(); node && node != before)
        emit NodeClick(node);
}
