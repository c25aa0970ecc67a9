#pragma once
#include <QString>
#include <QStringList>

// The clipboard's plain text, behind a seam: the windows call clipboard(),
// tests may install a MemoryClipboard and read back what was put there.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void clear() = 0;
    // Places text on the clipboard as plain text, replacing what it held.
    virtual void setText(const QString& text) = 0;
    // The clipboard's plain text; empty when it holds none.
    virtual QString text() = 0;
};

// The clipboard in force: the system's (QClipboard) unless a test installed another.
Clipboard& clipboard();
// Installs c (not owned); nullptr restores the system clipboard.
void setClipboard(Clipboard* c);

// A clipboard in memory that records every operation ("clear", "set:<text>").
class MemoryClipboard : public Clipboard {
public:
    void clear() override;
    void setText(const QString& text) override;
    QString text() override { return text_; }

    const QStringList& operations() const { return operations_; }

private:
    QString text_;
    QStringList operations_;
};
