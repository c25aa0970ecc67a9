// Times the start of the program (栎澄排课.EXE, from a copy of the program
// folder) until its login window is on the X server, beside a bare Qt window
// with the same title started the same way from the same folder, in
// interleaved rounds. Two times of each start, from the process start: the
// server's MapNotify of the window (an empty frame on the screen) and its
// first DamageNotify after that (the window's first painted contents drawn
// into it, the login window as the user sees it). The benchmark receives both
// as an X client watching the root window and every window created on it;
// each started program is ended after its window has been painted.
//     bench_startup [program folder [rounds]]      (under X11, e.g. xvfb-run)
#include "timing.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

constexpr int defaultRounds = 15;
constexpr double limitRatio = 1.35;
const QByteArray loginTitle = QStringLiteral("栎澄排课登陆").toUtf8();

// An X connection that hears of every top-level window created and mapped,
// and of the first drawing into each.
class MapWatch {
public:
    MapWatch()
    {
        connection_ = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection_))
            return;
        root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
        if (!damage || !damage->present)
            return;
        damageNotify_ = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
        std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
        name_ = atom("_NET_WM_NAME");
        utf8_ = atom("UTF8_STRING");
        xcb_flush(connection_);
        ok_ = true;
    }
    ~MapWatch() { xcb_disconnect(connection_); }
    bool ok() const { return ok_; }

    // Waits until a window titled `title` is mapped and then drawn into; the
    // times of both on the timer, -1 for what did not come within timeoutMs.
    std::pair<double, double> waitForMapAndPaint(const QByteArray& title, const QElapsedTimer& timer, qint64 timeoutMs)
    {
        const int fd = xcb_get_file_descriptor(connection_);
        double mapped = -1;
        xcb_window_t shown = XCB_WINDOW_NONE;
        while (timer.elapsed() < timeoutMs) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
                const double now = double(timer.nsecsElapsed()) / 1e6;
                const uint8_t type = event->response_type & 0x7f;
                if (type == XCB_CREATE_NOTIFY) {
                    // Watched from its creation on, so that no drawing after
                    // the map can come before the watch.
                    const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
                    xcb_damage_create(connection_, xcb_generate_id(connection_), window,
                                      XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
                    xcb_flush(connection_);
                } else if (type == XCB_MAP_NOTIFY && mapped < 0) {
                    const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
                    if (titleOf(window) == title) {
                        mapped = now;
                        shown = window;
                    }
                } else if (type == damageNotify_ && mapped >= 0
                           && reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable == shown) {
                    std::free(event);
                    return {mapped, now};
                }
                std::free(event);
            }
            pollfd wait{fd, POLLIN, 0};
            poll(&wait, 1, 20);
        }
        return {mapped, -1};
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
    uint8_t damageNotify_ = 0;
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
    const int rounds = std::max(1, app.arguments().value(2, QString::number(defaultRounds)).toInt());
    MapWatch watch;
    if (!watch.ok()) {
        std::printf("no X server with the DAMAGE extension (DISPLAY=%s): run under X11, e.g. xvfb-run\n",
                    qgetenv("DISPLAY").constData());
        return 2;
    }
    QTemporaryDir folder;
    const QDir program(folder.path());
    if (!copyFiles(source, program) || !QFile::copy(here + u"/barewindow"_s, program.filePath(u"barewindow"_s))) {
        std::printf("cannot copy the program folder %s\n", qPrintable(source.path()));
        return 2;
    }
    int missed = 0;
    // The map and paint times of every start of one executable.
    struct Starts {
        std::vector<double> mapped, painted;
    };
    // One start, timed until its window is mapped and painted, then ended.
    const auto start = [&](Starts& starts, const QString& executable, const QStringList& arguments = {}) {
        return Step{[&watch, &missed, &program, &starts, executable, arguments] {
            QProcess child;
            child.setWorkingDirectory(program.path());
            QElapsedTimer timer;
            timer.start();
            child.start(program.filePath(executable), arguments);
            const auto [mapped, painted] = watch.waitForMapAndPaint(loginTitle, timer, 10000);
            if (mapped < 0 || painted < 0)
                ++missed;
            starts.mapped.push_back(mapped);
            starts.painted.push_back(painted);
            child.kill();
            child.waitForFinished(5000);
        }};
    };
    Starts ours, bare, oursBesideTexts, texts;
    interleavedTimes(rounds, {start(ours, u"栎澄排课.EXE"_s), start(bare, u"barewindow"_s)});
    const double ratio = medianOf(ours.painted) / medianOf(bare.painted);
    const double mappedRatio = medianOf(ours.mapped) / medianOf(bare.mapped);
    const bool good = ratio <= limitRatio && missed == 0;
    std::printf("| operation | median ms | floor ms | ratio | limit |\n|---|---:|---:|---:|---:|\n");
    std::printf("| start of the program to the login window painted under X11 | %.1f | %.1f | %.2f | %.2fx |%s\n",
                medianOf(ours.painted), medianOf(bare.painted), ratio, limitRatio, good ? "" : " SLOW");
    std::printf("| start of the program to the login window mapped (an empty frame) | %.1f | %.1f | %.2f | – |\n",
                medianOf(ours.mapped), medianOf(bare.mapped), mappedRatio);
    std::printf("|   (platform %s, median of %d interleaved starts each; floor: a bare Qt window) | | | | |\n",
                qEnvironmentVariableIsSet("QT_QPA_PLATFORM") ? qgetenv("QT_QPA_PLATFORM").constData() : "xcb", rounds);
    // Beside it, for scale: the bare window showing a line of the login
    // window's Chinese text and a password box, which needs the CJK font
    // set up as the login window does; not judged.
    interleavedTimes(rounds, {start(oursBesideTexts, u"栎澄排课.EXE"_s), start(texts, u"barewindow"_s, {u"--texts"_s})});
    std::printf("| the same, painted, beside a bare window with a line of Chinese text and a text box | %.1f | %.1f | "
                "%.2f | – |\n",
                medianOf(oursBesideTexts.painted), medianOf(texts.painted),
                medianOf(oursBesideTexts.painted) / medianOf(texts.painted));
    if (missed > 0)
        std::printf("%d starts showed no painted window within 10 s\n", missed);
    return good ? 0 : 2;
}
