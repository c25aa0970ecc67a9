#include "program.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QTranslator>
#include <QUrl>

namespace {
std::function<void()> endHandler;
std::function<bool(const QString&, const QStringList&)> starter;
std::function<bool(const QString&)> opener;
} // namespace

void setUpApplication(QApplication& app)
{
    auto* translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));

    // The stored font names are those of the Windows installations the files
    // come from; they are shown with an installed CJK font.
    const QStringList cjk{QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("Droid Sans Fallback")};
    for (const char* name : {"宋体", "楷体_GB2312", "华文彩云", "黑体", "仿宋_GB2312", "新宋体", "隶书", "幼圆"})
        QFont::insertSubstitutions(QString::fromUtf8(name), cjk);
    app.setQuitOnLastWindowClosed(false);
}

void endProgram()
{
    if (endHandler) {
        endHandler();
        return;
    }
    QCoreApplication::exit(0);
}

void setProgramEndHandler(std::function<void()> handler)
{
    endHandler = std::move(handler);
}

bool startProgram(const QString& path, const QStringList& arguments)
{
    if (starter)
        return starter(path, arguments);
    if (!QFileInfo(path).isFile())
        return false;
    return QProcess::startDetached(path, arguments, QFileInfo(path).absolutePath());
}

bool openWebPage(const QString& address)
{
    if (opener)
        return opener(address);
    return QDesktopServices::openUrl(QUrl(address));
}

void setProgramStarter(std::function<bool(const QString&, const QStringList&)> s)
{
    starter = std::move(s);
}

void setWebPageOpener(std::function<bool(const QString&)> o)
{
    opener = std::move(o);
}
