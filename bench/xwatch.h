#pragma once
#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QPoint>
#include <QString>

#include <xcb/xcb.h>

#include <utility>

// An X client beside the program under test. It hears of every window
// created on the root window from its own start on and watches each one for
// drawing (DAMAGE) from its creation, so that no drawing of a new window can
// come before its watch; and it sends input through the X server (XTEST), as
// a real pointer and keyboard do, so that the program receives the same
// events as from a user. Its times are milliseconds on its own clock, read
// as each event arrives. The drawing is heard twice: into each window (for
// a window's first drawing after its map) and on the screen as a whole (for
// whether and when the screen changes).
class XWatch {
public:
    XWatch();
    ~XWatch();
    XWatch(const XWatch&) = delete;
    XWatch& operator=(const XWatch&) = delete;

    // Empty when the server has what the watch needs, else what is missing.
    QString problem() const { return problem_; }
    double now() const { return double(clock_.nsecsElapsed()) / 1e6; }

    // Waits until a window titled `title` is mapped and then drawn into; the
    // times of both on `timer`, -1 for what did not come within timeoutMs.
    // Only maps after the call count.
    std::pair<double, double> waitForMapAndPaint(const QByteArray& title, const QElapsedTimer& timer, qint64 timeoutMs);

    // Reads the screen's pixels from the X server's framebuffer file (Xvfb's
    // -fbdir), so that only a drawing that changes what the screen shows
    // counts as a change; without it every drawing does. False when the
    // file cannot be read as the screen's.
    bool readScreenFrom(const QString& framebufferFile);
    bool seesPixels() const { return frame_ != nullptr; }
    // The screen's pixels as the framebuffer holds them now, four bytes a
    // pixel in rows of screenBytesPerLine(); empty without the framebuffer.
    QByteArray screenPixels() const;
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    int screenBytesPerLine() const { return bytesPerLine_; }

    // The time of the last change of the screen after `since` once the
    // screen has been still for quietMs, counted from the call (nothing
    // drawn on it that changed a pixel), or -1 when nothing changed after
    // `since` before it was still. Gives up after timeoutMs (then the last
    // change's time, or -1).
    double lastChangeWhenStill(double since, int quietMs, int timeoutMs);

    // The pointer moved to a point of the root window; a button pressed or
    // released there; a key (an X keysym) pressed and released. Each is sent
    // at once.
    void moveTo(QPoint at);
    void press(int button = 1);
    void release(int button = 1);
    void click(QPoint at);
    void key(quint32 keysym);
    void type(const QByteArray& latin1);

private:
    // Reads every event waiting, or the first to come within waitMs.
    void pump(int waitMs);
    void handle(xcb_generic_event_t* event, double at);
    xcb_atom_t atom(const char* name);
    QByteArray titleOf(xcb_window_t window);
    xcb_keycode_t keycodeOf(quint32 keysym);
    void fake(uint8_t type, uint8_t detail, QPoint at = {});
    // Whether a drawing on the screen (in root coordinates) changed a pixel
    // of the watch's copy of the screen; the copy takes the new pixels.
    bool changesScreen(int x, int y, int width, int height);

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_atom_t name_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE;
    uint8_t damageNotify_ = 0;
    QString problem_;
    QElapsedTimer clock_;
    double lastChange_ = -1;
    // The framebuffer file mapped, its pixels, and the watch's copy of them.
    void* frame_ = nullptr;
    size_t frameSize_ = 0;
    const uchar* pixels_ = nullptr;
    QByteArray copy_;
    int screenWidth_ = 0, screenHeight_ = 0, bytesPerLine_ = 0;
    // The windows mapped since the last waitForMapAndPaint began: each one's
    // title, the time of its map and of the first drawing into it after it.
    struct Mapped {
        xcb_window_t window;
        QByteArray title;
        double at, firstDrawing;
    };
    QList<Mapped> mapped_;
};
