#include "documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace {
std::function<bool(const QString&)> documentOpener;
}

bool openHelpDocument(const QString& path)
{
    if (documentOpener)
        return documentOpener(path);
    if (!QFileInfo(path).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void setHelpDocumentOpener(std::function<bool(const QString&)> opener)
{
    documentOpener = std::move(opener);
}
