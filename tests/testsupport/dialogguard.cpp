/*
 * Records each QDialog window that shows anywhere in the application, fails the running test with
 * its class and text, and queues its rejection. install puts one filter on qApp, and eventFilter
 * calls describe and appends to a static list that seen returns.
 */
#include "dialogguard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
QStringList& seenDialogs()
{
    static QStringList seen;
    return seen;
}
} // namespace

void DialogGuard::install()
{
    // The function-local static keeps later install calls from adding a second filter.
    static DialogGuard* guard = nullptr;
    if (!guard) {
        guard = new DialogGuard(qApp);
        qApp->installEventFilter(guard);
    }
}

QStringList DialogGuard::seen()
{
    return seenDialogs();
}

QString DialogGuard::describe(const QDialog* dialog)
{
    QString text = dialog->windowTitle();
    // A message box or input dialog is described by its text or label rather than its title.
    if (const auto* box = qobject_cast<const QMessageBox*>(dialog))
        text = box->text();
    else if (const auto* input = qobject_cast<const QInputDialog*>(dialog))
        text = input->labelText();
    return QStringLiteral("%1 \"%2\"").arg(QLatin1String(dialog->metaObject()->className()), text);
}

bool DialogGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isWindow())
        return false;
    const QString description = describe(dialog);
    seenDialogs() << description;
    // The dialog's exec() starts its event loop only after the show; a reject
    // now would leave that loop waiting, so it is queued for the loop itself.
    QTimer::singleShot(0, dialog, [d = QPointer<QDialog>(dialog)] {
        if (d)
            d->reject();
    });
    QTest::qFail(qPrintable(QStringLiteral("a real dialog was shown: ") + description), __FILE__, __LINE__);
    // Returning false lets the show go on, so exec's loop can run the queued reject.
    return false;
}
