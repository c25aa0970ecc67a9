/*
 * Implements the Dialogs seam with Qt modal dialogs, each parented to whichever window is active
 * and given Chinese button labels. dialogs() hands out a test-installed implementation when
 * setDialogs stored one, otherwise the single file-level Qt instance.
 */
#include "dialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QMessageBox>

namespace {

QWidget* dialogParent()
{
    // May be null when no window of the program is active; the dialog then opens with no parent.
    return QApplication::activeWindow();
}

bool askYesNo(const QString& text, QMessageBox::Icon icon)
{
    QMessageBox box(icon, QStringLiteral("提示"), text, QMessageBox::Yes | QMessageBox::No, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否"));
    // Yes is the default button, so pressing Enter answers yes.
    box.setDefaultButton(QMessageBox::Yes);
    // Any result other than Yes counts as no.
    return box.exec() == QMessageBox::Yes;
}

class QtDialogs final : public Dialogs {
public:
    void inform(const QString& text) override
    {
        QMessageBox box(QMessageBox::Information, QStringLiteral("提示"), text, QMessageBox::Ok, dialogParent());
        box.button(QMessageBox::Ok)->setText(QStringLiteral("确定"));
        box.exec();
    }
    bool askCritical(const QString& text) override { return askYesNo(text, QMessageBox::Critical); }
    bool askPlain(const QString& text) override { return askYesNo(text, QMessageBox::NoIcon); }
    QString openFile(const QString& title, const QString& filter, const QString& startFolder) override
    {
        return QFileDialog::getOpenFileName(dialogParent(), title, startFolder, filter);
    }
    QString chooseFolder(const QString& title, const QString& startFolder) override
    {
        return QFileDialog::getExistingDirectory(dialogParent(), title, startFolder);
    }
    std::optional<QFont> chooseFont(const QFont& initial) override
    {
        bool ok = false;
        // On cancel ok stays false and the returned font is discarded, so the caller sees nullopt
        // rather than a font.
        const QFont f = QFontDialog::getFont(&ok, initial, dialogParent());
        if (!ok)
            return std::nullopt;
        return f;
    }
};

// current stays null until a test installs its dialogs; setDialogs(nullptr) brings back this
// instance through the fallback in dialogs().
QtDialogs realDialogs;
Dialogs* current = nullptr;

} // namespace

Dialogs& dialogs()
{
    return current ? *current : realDialogs;
}

void setDialogs(Dialogs* d)
{
    current = d;
}
