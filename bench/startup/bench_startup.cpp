// Times the start of the program (栎澄排课.EXE, from a copy of the program
// folder) until its login window is mapped on the X server, beside a bare Qt
// window with the same title started the same way from the same folder, in
// interleaved rounds. The time runs from the process start to the server's
// MapNotify of the window, which the benchmark receives as an X client
// watching the root window; each started program is ended after it.
//     bench_startup [program folder]      (under X11, e.g. xvfb-run)
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int rounds = 9;
constexpr double limitRatio = 1.35;
const QByteArray loginTitle = QStringLiteral("栎澄排课登陆").toUtf8();

// An X connection that hears of every top-level window mapped.
class MapWatch {
public:
    MapWatch()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        name_ = atom("_NET_WM_NAME");
        utf8_ = atom("UTF8_STRING");
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    // Waits until a window titled `title` is mapped; false after timeoutMs.
    bool waitForMap(const QByteArray& title, const QElapsedTimer& timer, qint64 timeoutMs)
    {
        const int fd = xcb_get_file_descriptor(connection_);
        while (timer.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const bool mapped = (event->response_type & 0x7f) == XCB_MAP_NOTIFY;
                const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                std::free(event);
                if (mapped && titleOf(window) == title)
                    return true;
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 20);
        }
        return false;
    }

private:
    xcb_atom_t atom(const char* name)
    {
        xcb_intern_atom_reply_t* reply =
            xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return a;
    }
    QByteArray titleOf(xcb_window_t window)
    {
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection_, xcb_get_property(connection_, 0, window, name_, utf8_, 0, 256), nullptr);
        QByteArray title;
        if (reply)
            title = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return title;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t name_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE;
    bool ok_ = false;
};

// Copies the files of a folder (not its subfolders) into another.
bool copyFiles(const QDir& from, const QDir& to)
{
    for (const QFileInfo& file : from.entryInfoList(QDir::Files))
        if (!QFile::copy(file.filePath(), to.filePath(file.fileName())))
            return false;
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString here = QCoreApplication::applicationDirPath();
    const QDir source(app.arguments().value(1, here + u"/../../program"_s));
    MapWatch watch;
    if (!watch.ok()) {
        std::printf("no X server (DISPLAY=%s): run under X11, e.g. xvfb-run\n", qgetenv("DISPLAY").constData());
        return 2;
    }
    QTemporaryDir folder;
    const QDir program(folder.path());
    if (!copyFiles(source, program) || !QFile::copy(here + u"/barewindow"_s, program.filePath(u"barewindow"_s))) {
        std::printf("cannot copy the program folder %s\n", qPrintable(source.path()));
        return 2;
    }
    int missed = 0;
    // One start, timed until its window is mapped, then ended.
    const auto start = [&](const QString& executable, const QStringList& arguments = {}) {
        return Step{[&watch, &missed, &program, executable, arguments] {
            QProcess child;
            child.setWorkingDirectory(program.path());
            QElapsedTimer timer;
            timer.start();
            child.start(program.filePath(executable), arguments);
            if (!watch.waitForMap(loginTitle, timer, 10000))
                ++missed;
            child.kill();
            child.waitForFinished(5000);
        }};
    };
    const Paired ms = actionAndFloorMs(rounds, start(u"栎澄排课.EXE"_s), start(u"barewindow"_s));
    const double ratio = ms.floorMs > 0 ? ms.ms / ms.floorMs : 0;
    const bool good = ratio <= limitRatio && missed == 0;
    std::printf("| operation | median ms | floor ms | ratio | limit |\n|---|---:|---:|---:|---:|\n");
    std::printf("| start of the program to the login window under X11 | %.1f | %.1f | %.2f | %.2fx |%s\n", ms.ms,
                ms.floorMs, ratio, limitRatio, good ? "" : " SLOW");
    std::printf("|   (platform %s, median of %d interleaved starts each; floor: a bare Qt window) | | | | |\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "xcb", rounds);
    // Beside it, for scale: the bare window showing a line of the login
    // window's Chinese text and a password box, which needs the CJK font
    // set up as the login window does; not judged.
    const Paired texts = actionAndFloorMs(rounds, start(u"栎澄排课.EXE"_s), start(u"barewindow"_s, {u"--texts"_s}));
    std::printf("| the same, beside a bare window with a line of Chinese text and a text box | %.1f | %.1f | %.2f | – |\n",
                texts.ms, texts.floorMs, texts.floorMs > 0 ? texts.ms / texts.floorMs : 0);
    if (missed > 0)
        std::printf("%d starts showed no window within 10 s\n", missed);
    return good ? 0 : 2;
}
