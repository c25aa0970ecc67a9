#pragma once
// The accessibility of the test process switched on, as when a screen reader
// listens, with every accessibility event that Qt sends counted instead of
// going to a bridge.
#include <QAccessible>
#include <QMap>

class QWidget;

class AccessibilityProbe {
public:
    AccessibilityProbe();
    ~AccessibilityProbe();
    AccessibilityProbe(const AccessibilityProbe&) = delete;
    AccessibilityProbe& operator=(const AccessibilityProbe&) = delete;

    // Events seen since the probe began or was last cleared.
    int events() const;
    int events(QAccessible::Event type) const { return counts_.value(type); }
    void clear() { counts_.clear(); }

    // The accessible cells of a table view, each asked for once, as a client
    // does that reads the whole table; their ids.
    static QList<QAccessible::Id> readAllCells(QWidget* tableView);
    // True while the accessibility still holds the interface of that id.
    static bool holds(QAccessible::Id id) { return QAccessible::accessibleInterface(id) != nullptr; }

private:
    static void count(QAccessibleEvent* event);
    static AccessibilityProbe* current_;
    QMap<QAccessible::Event, int> counts_;
    QAccessible::UpdateHandler previous_ = nullptr;
};
