/*
 * Opens help documents from the program folder in the desktop's default application, or hands the
 * path to a test opener when one is set.
 */
#include "documents.h"
#include "dialogs.h"
#include "files.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {
std::function<bool(const QString&)> documentOpener;
}

bool openHelpDocument(const QString& path)
{
    // A test opener replaces the whole open, including the file check below.
    if (documentOpener)
        return documentOpener(path);
    // A folder or missing path returns false without asking the desktop.
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void showHelpDocument(const QString& fileName)
{
    const QString path = programFile(fileName);
    if (!files().fileExists(path)) {
        dialogs().inform(u"找不到帮助文档：程序文件夹中没有“%1”。"_s.arg(fileName));
        return;
    }
    if (!openHelpDocument(path))
        dialogs().inform(u"无法打开帮助文档“%1”：电脑上没有能打开它的程序。"_s.arg(fileName));
}

void setHelpDocumentOpener(std::function<bool(const QString&)> opener)
{
    documentOpener = std::move(opener);
}
