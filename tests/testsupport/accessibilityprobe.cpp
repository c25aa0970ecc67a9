#include "accessibilityprobe.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QWidget>

#include <numeric>

// Qt switches its accessibility on when the platform's bridge hears that a
// client listens; the offscreen platform has no bridge, only Qt's default
// platform accessibility, which Qt's own tests switch on by hand. Its entry
// points are private API that Qt's library exports but whose headers are not
// installed here: these are declared as the library exports them.
class QPlatformAccessibility {
public:
    void setActive(bool active);
};
class QPlatformIntegration {
public:
    QPlatformAccessibility* accessibility() const;
};
class QGuiApplicationPrivate {
public:
    static QPlatformIntegration* platform_integration;
};

namespace {
void setAccessibilityActive(bool active)
{
    if (QPlatformIntegration* integration = QGuiApplicationPrivate::platform_integration)
        if (QPlatformAccessibility* accessibility = integration->accessibility())
            accessibility->setActive(active);
}
} // namespace

AccessibilityProbe* AccessibilityProbe::current_ = nullptr;

AccessibilityProbe::AccessibilityProbe()
{
    current_ = this;
    previous_ = QAccessible::installUpdateHandler(&AccessibilityProbe::count);
    setAccessibilityActive(true);
}

AccessibilityProbe::~AccessibilityProbe()
{
    setAccessibilityActive(false);
    QAccessible::installUpdateHandler(previous_);
    current_ = nullptr;
}

int AccessibilityProbe::events() const
{
    return std::accumulate(counts_.cbegin(), counts_.cend(), 0);
}

void AccessibilityProbe::count(QAccessibleEvent* event)
{
    if (current_)
        ++current_->counts_[event->type()];
}

QList<QAccessible::Id> AccessibilityProbe::readAllCells(QWidget* tableView)
{
    QList<QAccessible::Id> ids;
    auto* view = qobject_cast<QAbstractItemView*>(tableView);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(tableView);
    if (!view || !view->model() || !table || !table->tableInterface())
        return ids;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        for (int c = 0; c < view->model()->columnCount(); ++c)
            if (QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c))
                ids << QAccessible::uniqueId(cell);
    return ids;
}
