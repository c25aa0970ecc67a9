/*
 * Shows the window that fetches and installs upgrades of the main program. Its buttons open the
 * web page, pick an upgrade file and hand it to registerUpgradeFile, show help, exit, and start
 * the main program again. The window keeps no state beyond its buttons; each outcome of
 * registration becomes a message. Only a successful install unloads the form, and, as with exit
 * and restart, Form_Unload then ends the program.
 */
#include "UpgradeWindow.h"

#include "upgrade.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/documents.h"
#include "platform/events.h"
#include "platform/files.h"
#include "platform/program.h"
#include "settings.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

UpgradeWindow::UpgradeWindow() : Form(formNames::upfresh)
{
    setWindowTitle(u"在线升级"_s);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    Command2 = newControl<QPushButton>(this, u"Command2"_s, u"网上下载排课升级文件"_s);
    place(Command2, 1560, 660, 2175, 390);
    Command1 = newControl<QPushButton>(this, u"Command1"_s, u"注册排课升级文件"_s);
    place(Command1, 1575, 1335, 2175, 390);
    Command3 = newControl<QPushButton>(this, u"Command3"_s, u"帮助"_s);
    place(Command3, 1545, 2115, 645, 375);
    Command4 = newControl<QPushButton>(this, u"Command4"_s, u"退出"_s);
    place(Command4, 2205, 2115, 645, 375);
    Command5 = newControl<QPushButton>(this, u"Command5"_s, u"重启排课"_s);
    place(Command5, 2865, 2115, 915, 375);

    setClientSizeTwips(5340, 3615);
    setFixedSize(size());
    centreOnScreen();

    onEvent(Command1, &QPushButton::clicked, this, &UpgradeWindow::Command1_Click);
    onEvent(Command2, &QPushButton::clicked, this, &UpgradeWindow::Command2_Click);
    onEvent(Command3, &QPushButton::clicked, this, &UpgradeWindow::Command3_Click);
    onEvent(Command4, &QPushButton::clicked, this, &UpgradeWindow::Command4_Click);
    onEvent(Command5, &QPushButton::clicked, this, &UpgradeWindow::Command5_Click);
}

void UpgradeWindow::Form_Activate()
{
    // Active means in front already; only a minimised window is brought back.
    if (isMinimized())
        showNormal();
}

void UpgradeWindow::Form_Unload()
{
    // The unload ends the whole utility, not just the window.
    endProgram();
}

QString UpgradeWindow::getname(const QString& path) const
{
    // Gives the text after the last "/", and the whole text when the path has no "/".
    return fileNamePart(path);
}

void UpgradeWindow::Command1_Click()
{
    // Downloads usually land in the download folder; the home folder where there is none.
    QString start = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (!QFileInfo(start).isDir())
        start = QDir::homePath();
    // A cancelled dialog gives an empty path, which registerUpgradeFile reports as Cancelled, and
    // nothing is shown.
    const QString path = dialogs().openFile(u"注册排课升级文件"_s, u"排课升级文件 (*.exe)"_s, start);
    const UpgradeResult result = registerUpgradeFile(path);
    switch (result.outcome) {
    case UpgradeOutcome::Cancelled:
        return;
    case UpgradeOutcome::Failed:
        // result.error is set only for Failed. installProgram replaces the program by a rename, so
        // a failure leaves the installed program unchanged, as the message says.
        dialogs().inform(u"栎澄排课升级失败（出错号码：%1）：%2。现在的栎澄排课没有改动。"_s.arg(result.error->number())
                             .arg(errorKindText(*result.error)));
        return;
    case UpgradeOutcome::NothingChosen:
        dialogs().inform(u"没有选择排课升级文件,升级失败。"_s);
        return;
    case UpgradeOutcome::NotUpgradeFile:
        dialogs().inform(u"选择的文件不是排课升级文件,升级失败。"_s);
        return;
    case UpgradeOutcome::ProgramRunning:
        dialogs().inform(u"请您先将当前运行的栎澄排课软件关闭后才能升级。"_s);
        return;
    case UpgradeOutcome::Installed:
        dialogs().inform(u"栎澄排课升级成功。升级程序将自动退出，请重新启动栎澄排课软件。"_s);
        // The new executable is in place; unloading ends this utility so that the user starts the
        // upgraded program.
        unloadForm();
        return;
    }
}

void UpgradeWindow::Command2_Click()
{
    // Without a browser nothing opens and the window goes on as before.
    openWebPage(QString::fromUtf8(settings::webPageAddress));
}

void UpgradeWindow::Command3_Click()
{
    dialogs().inform(u"第一步：下载排课升级文件，记住保存的位置。\r\n第二步：注册刚下载的排课升级文件。"_s);
    openHelpDocument(programFile(u"在线升级帮助.rtf"_s));
}

void UpgradeWindow::Command4_Click()
{
    unloadForm();
}

void UpgradeWindow::Command5_Click()
{
    // installedProgramPath is the executable an install just replaced, so this starts the upgraded
    // program when there is one.
    if (!startProgram(installedProgramPath())) {
        dialogs().inform(u"栎澄排课软件不能启动。"_s);
        return;
    }
    unloadForm();
}

void registerUpgradeForms()
{
    // The factory builds a new window each time upfresh is asked for.
    forms().registerForm(formNames::upfresh, [] { return new UpgradeWindow; });
}
