#pragma once
#include "droptarget.h"

#include <QComboBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

// Choice controls with the windows' Click semantics: choosing an item or a
// tab from code runs the Click handlers exactly as the user's choice does,
// also when the choice does not change. Handlers connect to the Click
// signal (through guarded()).

// The item of a combo box the user has chosen, -1 when none: the current
// index, or for an editable combo the item whose text is exactly the typed
// text (the current item when it is such an item).
int chosenIndex(const QComboBox* box);

// An item is ticked by its check state when it shows a check box (it is
// user-checkable and has a check state), else by its highlight.
bool isTicked(const QListWidgetItem* item);
void setTicked(QListWidgetItem* item, bool on);

// A list box, optionally with a check box per item. With check boxes an
// item is "selected" when it is ticked; without, when it is highlighted.
// Items added by any means (also QListWidget::addItem) get their check box.
// Click runs on a user's click on an item, on a keyboard move to another
// item, and on setListIndex; not on the release that ends a drag begun here.
class ListBox : public QListWidget, public DragSource {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, bool checkBoxes = false);

    bool hasCheckBoxes() const { return checkBoxes_; }
    void setCheckBoxes(bool on);
    // Shows the items in that many columns, filled top to bottom (1: one
    // plain column).
    void setColumns(int n);

    // The current item, -1 for none.
    int listIndex() const { return currentRow(); }
    // Makes item index current (-1: none) and, for an item, runs Click.
    // An index outside -1 .. listCount() - 1 is ignored.
    void setListIndex(int index);
    int listCount() const { return count(); }
    // The text of item index; an empty text outside the list.
    QString list(int index) const;
    QString itemText(int index) const { return list(index); }
    // The text of the current item, empty when there is none.
    QString text() const { return list(currentRow()); }
    // Ticked (with check boxes) or highlighted (without); Click does not run.
    bool selected(int index) const;
    void setSelected(int index, bool on);

    void releaseEndsDrag() override { releaseEndsDrag_ = true; }

signals:
    void Click();
    // After the press has made the item under the mouse current.
    void MouseDown(Qt::MouseButton button, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void giveCheckBoxes(int first, int last);
    void layoutColumns();

    bool checkBoxes_ = false;
    int columns_ = 1;
    bool suppressClick_ = false;
    bool releaseEndsDrag_ = false;
};

// A combo box, editable or not. Click runs when the user picks an item
// (also the one already shown) and on setListIndex. In an editable box a
// typed text counts as the choice of the item whose text it equals exactly;
// any other typed text is no choice (listIndex() -1). Typing never adds an
// item.
class ComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent = nullptr, bool editable = false);

    int listIndex() const;
    // Makes item index current (-1: none, the text emptied) and, for an
    // item, runs Click. An index outside -1 .. listCount() - 1 is ignored.
    void setListIndex(int index);
    int listCount() const { return count(); }
    QString list(int index) const;
    QString text() const { return currentText(); }
    // Editable: shows the text. Not editable: makes the item with exactly
    // that text current (no item: none). Click does not run.
    void setText(const QString& text);

signals:
    void Click();
};

// A tab control whose pages hold the controls. Click(previousTab) runs when
// the user clicks a tab (also the current one), when the user moves to
// another tab by keyboard, and on setTab.
class TabControl : public QTabWidget {
    Q_OBJECT
public:
    explicit TabControl(QWidget* parent = nullptr);

    // Appends a page with that caption and returns it, for its controls.
    QWidget* addPage(const QString& caption);
    QWidget* page(int index) const { return widget(index); }
    int tabs() const { return count(); }
    int tab() const { return currentIndex(); }
    // Makes tab index current and runs Click. An index outside the tabs is
    // ignored.
    void setTab(int index);

signals:
    void Click(int previousTab);

protected:
    void tabInserted(int index) override;
    void tabRemoved(int index) override;

private:
    int lastTab_ = -1;
    int knownCount_ = 0;
    bool settingTab_ = false;
};

// A tree view of nodes. NodeClick(node) runs on a user's click on a node
// (also the current one) and on a keyboard move to another node (arrows,
// Home, End, typed letters); not when a node is made current from code, nor
// when the tree takes the focus.
class TreeView : public QTreeWidget {
    Q_OBJECT
public:
    explicit TreeView(QWidget* parent = nullptr);

signals:
    void NodeClick(QTreeWidgetItem* node);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
