#include "guard.h"
#include "dberror.h"
#include "dialogs.h"

#include <QApplication>
#include <QCursor>

void guarded(const std::function<void()>& handler) noexcept
{
    try {
        handler();
    } catch (const AppError& e) {
        try {
            dialogs().inform(e.text());
        } catch (...) {
        }
    } catch (const std::exception& e) {
        try {
            dialogs().inform(QString::fromLocal8Bit(e.what()));
        } catch (...) {
        }
    } catch (...) {
        try {
            dialogs().inform(QStringLiteral("程序出错"));
        } catch (...) {
        }
    }
}

BusyCursor::BusyCursor()
{
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

BusyCursor::~BusyCursor()
{
    QApplication::restoreOverrideCursor();
}
