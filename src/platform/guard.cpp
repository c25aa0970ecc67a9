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
        logError(e);
        try {
            // The program's own errors carry Chinese texts of their own; a
            // file or database error is shown by its number and kind, its
            // OS or SQLite wording going to the log only.
            dialogs().inform(e.source() == ErrorSource::Program
                                 ? e.text()
                                 : QStringLiteral("操作失败（出错号码：%1）：%2").arg(e.number()).arg(errorKindText(e)));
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
