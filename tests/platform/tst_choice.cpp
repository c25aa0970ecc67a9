/*
 * Checks that the choice controls ListBox, ComboBox, TabControl and TreeView send their Click, or
 * NodeClick for the tree, on each choice made from code or by the user, even when the same item is
 * chosen again. They send none when the choice is cleared or out of range, or when it comes from
 * setText, focus or setCurrentItem. Windows are shown and exposed only where real mouse and key
 * events have to reach them. Further tests cover checkbox lists, whose ticks are the selection,
 * and editable combo boxes, whose typed text counts as a choice only when it matches an item.
 */
#include "platform/choice.h"
#include "testmain.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

namespace {
// Types text as key presses carrying their characters (also non-ASCII ones).
void typeText(QWidget* w, const QString& text)
{
    for (const QChar ch : text) {
        // With Qt::Key_unknown the widget inserts only the event's text, so characters that have
        // no key code can still be typed.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

QPoint itemCentre(ListBox& list, int index)
{
    // Mouse events for a list go to its viewport, so the point is the item's centre in viewport
    // coordinates.
    return list.visualItemRect(list.item(index)).center();
}
} // namespace

class TestChoice : public QObject {
    Q_OBJECT
private slots:
    void listChoiceFromCodeRunsClickEveryTime()
    {
        ListBox list;
        list.addItems({QStringLiteral("所有教师"), QStringLiteral("语文组")});
        QSignalSpy clicks(&list, &ListBox::Click);
        list.setListIndex(0);
        list.setListIndex(0); // the same item again still runs Click
        // Both calls count, so Click follows every choice, not only a change of index.
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(list.listIndex(), 0);
        QCOMPARE(list.text(), QStringLiteral("所有教师"));
        list.setListIndex(5); // no such item: nothing
        list.setListIndex(-1); // no choice: no Click
        QCOMPARE(clicks.count(), 2);
        QCOMPARE(list.listIndex(), -1);
        QCOMPARE(list.text(), QString());
    }

    void userClickOnAnItemRunsClick()
    {
        QWidget window;
        ListBox list(&window);
        list.setGeometry(0, 0, 200, 200);
        list.addItems({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList events;
        connect(&list, &ListBox::MouseDown, &list, [&] { events << "down:" + list.text(); });
        connect(&list, &ListBox::Click, &list, [&] { events << "click:" + list.text(); });
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, itemCentre(list, 1));
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, itemCentre(list, 1));
        // MouseDown runs before Click on every click, and a second click on the current item still
        // runs both.
        QCOMPARE(events, (QStringList{"down:乙", "click:乙", "down:乙", "click:乙"}));
        events.clear();
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_Down);
        // A keyboard move runs Click alone, without MouseDown.
        QCOMPARE(events, QStringList{"click:丙"});
    }

    void tickedItemsAreTheSelectedOnes()
    {
        // The second constructor argument makes items checkboxes. Items added through the
        // QListWidget base become checkable and start unchecked, and selected() reads the tick,
        // whether it was set with setSelected or with setCheckState directly.
        ListBox list(nullptr, true);
        QListWidget* plain = &list; // fillers see a plain list widget
        plain->addItem(QStringLiteral("星期一"));
        plain->addItem(QStringLiteral("星期二"));
        plain->addItem(QStringLiteral("星期三"));
        QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
        QVERIFY(list.item(1)->flags() & Qt::ItemIsUserCheckable);
        list.setSelected(1, true);
        list.item(2)->setCheckState(Qt::Checked);
        QVERIFY(!list.selected(0));
        QVERIFY(list.selected(1));
        QVERIFY(list.selected(2));
        QCOMPARE(list.listCount(), 3);
        QCOMPARE(list.list(2), QStringLiteral("星期三"));
        plain->clear();
        plain->addItem(QStringLiteral("新"));
        // An item added after clear starts unchecked; no tick carries over from the old items.
        QVERIFY(!list.selected(0));
    }

    void comboChoiceFromCodeRunsClickEveryTime()
    {
        ComboBox combo;
        combo.addItems({QStringLiteral("所有教师"), QStringLiteral("数学组")});
        QSignalSpy clicks(&combo, &ComboBox::Click);
        combo.setListIndex(0); // already shown: still a choice
        combo.setListIndex(0);
        combo.setListIndex(1);
        // Three Clicks: choosing the index already shown counts too.
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(combo.listIndex(), 1);
        QCOMPARE(combo.text(), QStringLiteral("数学组"));
        combo.setListIndex(-1);
        QCOMPARE(clicks.count(), 3);
        QCOMPARE(combo.listIndex(), -1);
    }

    void userPickOfTheShownItemRunsClick()
    {
        ComboBox combo;
        combo.addItems({QStringLiteral("a"), QStringLiteral("b")});
        combo.setListIndex(1);
        QSignalSpy clicks(&combo, &ComboBox::Click);
        emit combo.activated(1); // what the pop-up sends for a pick of the shown item
        QCOMPARE(clicks.count(), 1);
    }

    // In an editable box the index follows the typed text. An exact item text picks that item, and
    // any other text, including a different letter case, gives -1. Return runs Click only on a
    // match and never adds an item.
    void typedTextThatIsNoItemIsNoChoice_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("index");
        QTest::newRow("an item's text") << QStringLiteral("数学组") << 1;
        QTest::newRow("other text") << QStringLiteral("数学") << -1;
        QTest::newRow("other letter case") << QStringLiteral("abc") << -1;
        QTest::newRow("empty") << QString() << -1;
    }
    void typedTextThatIsNoItemIsNoChoice()
    {
        QFETCH(QString, typed);
        QFETCH(int, index);
        ComboBox combo(nullptr, true);
        combo.addItems({QStringLiteral("所有教师"), QStringLiteral("数学组"), QStringLiteral("ABC")});
        combo.setListIndex(0);
        QSignalSpy clicks(&combo, &ComboBox::Click);
        // Selecting all first makes the typed text replace 所有教师; when nothing is typed, the
        // Backspace below deletes that selection to leave the box empty.
        combo.lineEdit()->selectAll();
        typeText(combo.lineEdit(), typed);
        if (typed.isEmpty())
            QTest::keyClick(combo.lineEdit(), Qt::Key_Backspace);
        QCOMPARE(combo.text(), typed);
        QCOMPARE(combo.listIndex(), index);
        QTest::keyClick(combo.lineEdit(), Qt::Key_Return);
        QCOMPARE(combo.count(), 3); // typing never adds an item
        QCOMPARE(clicks.count(), index >= 0 ? 1 : 0);
    }

    // setText picks the item with that text, or -1 when there is none. An editable box keeps any
    // text. Neither case runs Click.
    void settingTheTextChoosesWithoutClick()
    {
        ComboBox fixed;
        fixed.addItems({QStringLiteral("a"), QStringLiteral("b")});
        QSignalSpy clicks(&fixed, &ComboBox::Click);
        fixed.setText(QStringLiteral("b"));
        QCOMPARE(fixed.listIndex(), 1);
        fixed.setText(QStringLiteral("none"));
        QCOMPARE(fixed.listIndex(), -1);
        ComboBox editable(nullptr, true);
        editable.addItems({QStringLiteral("a"), QStringLiteral("b")});
        editable.setText(QStringLiteral("x"));
        QCOMPARE(editable.text(), QStringLiteral("x"));
        QCOMPARE(editable.listIndex(), -1);
        QCOMPARE(clicks.count(), 0);
    }

    void tabChoiceRunsClick()
    {
        QWidget window;
        TabControl tabs(&window);
        tabs.setGeometry(0, 0, 400, 300);
        QSignalSpy clicks(&tabs, &TabControl::Click);
        tabs.addPage(QStringLiteral("教师"));
        tabs.addPage(QStringLiteral("科目"));
        tabs.addPage(QStringLiteral("班级"));
        QCOMPARE(clicks.count(), 0); // adding pages is no click
        tabs.setTab(0);
        tabs.setTab(2);
        QCOMPARE(clicks.count(), 2);
        // Click carries the tab that was current before the change: setTab(2) from tab 0 sends 0.
        QCOMPARE(clicks.at(1).at(0).toInt(), 0);
        QCOMPARE(tabs.tab(), 2);

        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        clicks.clear();
        QTabBar* bar = tabs.tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(tabs.tab(), 1);
        QCOMPARE(clicks.count(), 1);
        QCOMPARE(clicks.at(0).at(0).toInt(), 2);
        // Clicking the tab that is already current still runs Click.
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
        QCOMPARE(clicks.count(), 2);
        // An index with no tab runs no Click.
        tabs.setTab(7);
        QCOMPARE(clicks.count(), 2);
    }

    void treeNodeClickRunsOnClicksAndKeyboardMoves()
    {
        QWidget window;
        QLineEdit before(&window);
        before.setGeometry(0, 0, 200, 20);
        TreeView tree(&window);
        tree.setGeometry(0, 30, 200, 200);
        auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("班级")});
        new QTreeWidgetItem(root, {QStringLiteral("一班")});
        new QTreeWidgetItem(root, {QStringLiteral("二班")});
        new QTreeWidgetItem(&tree, {QStringLiteral("总课表")});
        tree.expandAll();
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QStringList nodes;
        connect(&tree, &TreeView::NodeClick, &tree, [&](QTreeWidgetItem* node) { nodes << node->text(0); });

        // Taking the focus makes the first node current but is no click.
        before.setFocus();
        QTest::keyClick(&before, Qt::Key_Tab);
        QVERIFY(tree.hasFocus());
        QCOMPARE(nodes, QStringList{});

        // The first child's centre in viewport coordinates, where the tree receives mouse clicks.
        const QPoint first = tree.visualItemRect(root->child(0)).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, first);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, first);
        QCOMPARE(nodes, (QStringList{"一班", "一班"}));
        nodes.clear();
        QTest::keyClick(&tree, Qt::Key_Down);
        QTest::keyClick(&tree, Qt::Key_Down);
        QTest::keyClick(&tree, Qt::Key_End); // already on the last node: no move
        QTest::keyClick(&tree, Qt::Key_Home);
        // Down moves to 二班 and then to 总课表. End is already on the last node and sends nothing.
        // Home moves to 班级 and sends it.
        QCOMPARE(nodes, (QStringList{"二班", "总课表", "班级"}));
        nodes.clear();
        tree.setCurrentItem(tree.topLevelItem(1)); // from code: no click
        QCOMPARE(nodes, QStringList{});
    }
};

TEST_RUNNER(TestChoice)

#include "tst_choice.moc"
