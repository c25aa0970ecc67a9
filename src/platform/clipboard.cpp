/*
 * A clipboard seam: a system clipboard that forwards to QGuiApplication's clipboard, an optional
 * replacement that clipboard() prefers while one is installed, and a memory clipboard that logs
 * each clear and set.
 */
#include "clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {
class SystemClipboard final : public Clipboard {
public:
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString& text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() override { return QGuiApplication::clipboard()->text(); }
};

Clipboard* installed = nullptr;
} // namespace

Clipboard& clipboard()
{
    static SystemClipboard system;
    return installed ? *installed : system;
}

void setClipboard(Clipboard* c)
{
    installed = c;
}

void MemoryClipboard::clear()
{
    text_.clear();
    operations_ << QStringLiteral("clear");
}

void MemoryClipboard::setText(const QString& text)
{
    text_ = text;
    operations_ << QStringLiteral("set:") + text;
}
