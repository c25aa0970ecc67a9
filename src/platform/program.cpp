#include "program.h"
#include "files.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QProcess>
#include <QThread>
#include <QTranslator>
#include <QUrl>

#include <fontconfig/fontconfig.h>

#include <cerrno>
#include <future>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {
std::function<void()> endHandler;
std::function<bool(const QString&, const QStringList&)> starter;
std::function<bool(const QString&)> opener;
int lockFd = -1;
QString lockedPath;
std::future<void> fontConfiguration;

QByteArray nativeLockPath()
{
    return QFile::encodeName(programLockPath());
}
} // namespace

void readFontConfigurationAhead()
{
    if (!fontConfiguration.valid())
        fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
}

void setUpApplication(QApplication& app)
{
    // The toolkit's fonts take the configuration read ahead, not one of their own.
    if (fontConfiguration.valid())
        fontConfiguration.wait();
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

QString programLockPath()
{
    return programFile(QStringLiteral(".栎澄排课.lock"));
}

ProgramLock acquireProgramLock()
{
    if (lockFd >= 0 && lockedPath == programLockPath())
        return ProgramLock::Acquired;
    releaseProgramLock();
    const QByteArray path = nativeLockPath();
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) // a lock file made by another user may still be opened for reading
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return ProgramLock::Unavailable;
    // A companion program that only tests the lock holds it shared for an
    // instant; a few short tries ride over that.
    int tries = 5;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR)
            continue;
        const int err = errno;
        if (err == EWOULDBLOCK && --tries > 0) {
            QThread::msleep(40);
            continue;
        }
        ::close(fd);
        return err == EWOULDBLOCK ? ProgramLock::HeldElsewhere : ProgramLock::Unavailable;
    }
    lockFd = fd;
    lockedPath = programLockPath();
    return ProgramLock::Acquired;
}

bool programLockHeldElsewhere()
{
    if (lockFd >= 0 && lockedPath == programLockPath())
        return false;
    const int fd = ::open(nativeLockPath().constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    int rc;
    do
        rc = ::flock(fd, LOCK_SH | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    const bool held = rc != 0 && errno == EWOULDBLOCK;
    ::close(fd); // closing drops the shared lock taken for the test
    return held;
}

void releaseProgramLock()
{
    if (lockFd < 0)
        return;
    ::close(lockFd);
    lockFd = -1;
    lockedPath.clear();
}
