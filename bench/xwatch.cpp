/*
 * Connects to the X server as a second client to time the program under test: it follows every new
 * window's drawing through DAMAGE, can compare the screen against an Xvfb framebuffer dump, and
 * sends pointer and key input through XTEST. The constructor asks for the root's substructure
 * events and the root's damage. pump reads the queued events and hands each to handle, which
 * records maps in mapped_, first drawings per window and screen changes in lastChange_.
 * waitForMapAndPaint and lastChangeWhenStill call pump in a loop until their condition is met or
 * time runs out. Until readScreenFrom succeeds, every root damage counts as a screen change.
 */
#include "xwatch.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <QFile>

#include <poll.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

XWatch::XWatch()
{
    // The clock starts before anything can fail, so now() works even when the constructor stops
    // early with a problem.
    clock_.start();
    connection_ = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection_)) {
        problem_ = u"no X server (DISPLAY=%1)"_s.arg(qEnvironmentVariable("DISPLAY"));
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(connection_, &xcb_test_id);
    if (!damage || !damage->present || !test || !test->present) {
        problem_ = u"the X server lacks the DAMAGE or the XTEST extension"_s;
        return;
    }
    // Damage events have no fixed code: their type is the extension's first event number plus
    // XCB_DAMAGE_NOTIFY, and handle compares against this value.
    damageNotify_ = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    // DAMAGE needs its version negotiated before its other requests; the reply itself is only
    // freed.
    std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    // Substructure notification on the root brings the CreateNotify and MapNotify events of the
    // root's child windows.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    // The root window's damage tells every drawing on the screen, in screen
    // coordinates.
    xcb_damage_create(connection_, xcb_generate_id(connection_), root_, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
    name_ = atom("_NET_WM_NAME");
    utf8_ = atom("UTF8_STRING");
    // Sends the buffered requests now, since none of them waits for a reply.
    xcb_flush(connection_);
}

XWatch::~XWatch()
{
    // frame_ is set only by a successful readScreenFrom, and any rejected mapping is undone there.
    if (frame_)
        munmap(frame_, frameSize_);
    xcb_disconnect(connection_);
}

namespace {
// A big-endian 32-bit field of the framebuffer file's header.
quint32 headerField(const uchar* header, int index)
{
    const uchar* p = header + 4 * index;
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
}
} // namespace

bool XWatch::readScreenFrom(const QString& framebufferFile)
{
    QFile file(framebufferFile);
    // Header fields up to index 19 end at byte 80, so a shorter file cannot be the dump.
    if (!file.open(QIODevice::ReadOnly) || file.size() < 100)
        return false;
    frameSize_ = size_t(file.size());
    // A shared read-only mapping of the file, so pixels_ follows what the server writes into it
    // rather than a snapshot.
    frame_ = mmap(nullptr, frameSize_, PROT_READ, MAP_SHARED, file.handle(), 0);
    if (frame_ == MAP_FAILED) {
        frame_ = nullptr;
        return false;
    }
    // The window dump's header: its size, the pixel format (2: ZPixmap),
    // the width and height, the bits per pixel and the bytes per line; then
    // the colour map, then the pixels.
    const auto* header = static_cast<const uchar*>(frame_);
    const quint32 headerSize = headerField(header, 0), format = headerField(header, 2);
    screenWidth_ = int(headerField(header, 4));
    screenHeight_ = int(headerField(header, 5));
    const quint32 bitsPerPixel = headerField(header, 11), colours = headerField(header, 19);
    bytesPerLine_ = int(headerField(header, 12));
    // Each colour map entry takes 12 bytes; a 100-byte header with 256 colours puts the pixels at
    // 100 + 3072 = 3172.
    const size_t offset = headerSize + size_t(colours) * 12;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data;
    // Only a 32-bit ZPixmap dump of exactly the root screen's size, holding every row, is
    // accepted; otherwise the mapping is dropped and every drawing counts as a change again.
    if (format != 2 || bitsPerPixel != 32 || screenWidth_ != screen->width_in_pixels ||
        screenHeight_ != screen->height_in_pixels || offset + size_t(bytesPerLine_) * size_t(screenHeight_) > frameSize_) {
        munmap(frame_, frameSize_);
        frame_ = nullptr;
        return false;
    }
    pixels_ = header + offset;
    // copy_ starts as the screen at this moment, so the first damage is compared against it.
    copy_ = QByteArray(reinterpret_cast<const char*>(pixels_), qsizetype(bytesPerLine_) * screenHeight_);
    return true;
}

QByteArray XWatch::screenPixels() const
{
    if (!frame_)
        return {};
    // Copies the live pixels, not copy_, so the result reflects the server's latest writes.
    return QByteArray(reinterpret_cast<const char*>(pixels_), qsizetype(bytesPerLine_) * screenHeight_);
}

bool XWatch::changesScreen(int x, int y, int width, int height)
{
    if (!frame_)
        return true;
    // The rectangle is clipped to the screen: x = -10 with width 30 on a 640-wide screen gives
    // left 0 and right 20.
    const int left = std::max(0, x), top = std::max(0, y);
    const int right = std::min(screenWidth_, x + width), bottom = std::min(screenHeight_, y + height);
    bool changed = false;
    for (int row = top; row < bottom; ++row) {
        const qsizetype at = qsizetype(row) * bytesPerLine_ + qsizetype(left) * 4;
        // A rectangle wholly off screen gives right <= left and so a length of 0, or bottom <= top
        // and so no rows at all.
        const size_t length = size_t(std::max(0, right - left)) * 4;
        // A changed row goes into copy_ at once, so the same pixels are not counted again for a
        // later rectangle.
        if (std::memcmp(copy_.constData() + at, pixels_ + at, length) != 0) {
            std::memcpy(copy_.data() + at, pixels_ + at, length);
            changed = true;
        }
    }
    return changed;
}

void XWatch::pump(int waitMs)
{
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (!event && waitMs > 0) {
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        // poll only waits for data to arrive; the next xcb_poll_for_event reads it, and on timeout
        // event stays null and the loop does nothing.
        poll(&wait, 1, waitMs);
        event = xcb_poll_for_event(connection_);
    }
    for (; event; event = xcb_poll_for_event(connection_)) {
        // Each event is stamped with the time it is read, not with one time for the whole batch.
        handle(event, now());
        std::free(event);
    }
}

void XWatch::handle(xcb_generic_event_t* event, double at)
{
    // The high bit marks events sent with SendEvent; masking it lets those match too.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        // Watched from its creation on; every drawing is told, so that the
        // last one of a change is seen.
        const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
        // The damage object is made at creation, before any map, so the first drawing after the
        // map is already reported; its id is not kept.
        xcb_damage_create(connection_, xcb_generate_id(connection_), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    } else if (type == XCB_MAP_NOTIFY) {
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        // The title is read at map time with a round trip; firstDrawing stays -1 until damage
        // arrives.
        mapped_.append({window, titleOf(window), at, -1});
    } else if (type == damageNotify_) {
        const auto* damage = reinterpret_cast<xcb_damage_notify_event_t*>(event);
        // Root damage serves only the screen change, never a window's first drawing.
        if (damage->drawable == root_) {
            if (changesScreen(damage->area.x, damage->area.y, damage->area.width, damage->area.height))
                lastChange_ = at;
            return;
        }
        // Drawing before a map finds no entry and is lost; a window mapped twice has two entries,
        // and both can take the same drawing.
        for (Mapped& m : mapped_)
            if (m.window == damage->drawable && m.firstDrawing < 0)
                m.firstDrawing = at;
    }
}

std::pair<double, double> XWatch::waitForMapAndPaint(const QByteArray& title, const QElapsedTimer& timer,
                                                     qint64 timeoutMs)
{
    // The watch's clock less the timer's.
    const double offset = now() - double(timer.nsecsElapsed()) / 1e6;
    mapped_.clear();
    while (timer.elapsed() < timeoutMs) {
        // Each round waits at most 20 ms, so the timeout is checked often.
        pump(20);
        for (const Mapped& m : mapped_)
            if (m.title == title && m.firstDrawing >= 0)
                return {m.at - offset, m.firstDrawing - offset};
    }
    // After the timeout, a matching map that was never drawn into still reports its map time.
    for (const Mapped& m : mapped_)
        if (m.title == title)
            return {m.at - offset, -1};
    return {-1, -1};
}

double XWatch::lastChangeWhenStill(double since, int quietMs, int timeoutMs)
{
    const double from = now(), end = from + timeoutMs;
    while (now() < end) {
        // Stillness counts from the later of the call and the last change: called at 1000 with the
        // last change at 900, it counts from 1000.
        const double still = now() - std::max(from, lastChange_);
        if (still >= quietMs)
            break;
        // Sleeps at most the quiet time still missing, and at least 1 ms; a change during the
        // sleep restarts the count.
        pump(std::max(1, int(quietMs - still)));
    }
    // The same rule holds after a timeout: the last change counts only if it is later than since.
    return lastChange_ > since ? lastChange_ : -1;
}

void XWatch::fake(uint8_t type, uint8_t detail, QPoint at)
{
    // Motion is absolute on the root window; for buttons and keys the window is none and the point
    // is unused.
    xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, type == XCB_MOTION_NOTIFY ? root_ : XCB_NONE,
                        int16_t(at.x()), int16_t(at.y()), 0);
    xcb_flush(connection_);
}

void XWatch::moveTo(QPoint at)
{
    fake(XCB_MOTION_NOTIFY, 0, at);
}

void XWatch::press(int button)
{
    fake(XCB_BUTTON_PRESS, uint8_t(button));
}

void XWatch::release(int button)
{
    fake(XCB_BUTTON_RELEASE, uint8_t(button));
}

void XWatch::click(QPoint at)
{
    moveTo(at);
    press();
    release();
}

void XWatch::key(quint32 keysym)
{
    // A keysym that is not in the keyboard map gives keycode 0, and that is still sent.
    const xcb_keycode_t code = keycodeOf(keysym);
    fake(XCB_KEY_PRESS, code);
    fake(XCB_KEY_RELEASE, code);
}

void XWatch::type(const QByteArray& latin1)
{
    // Digits and lower-case letters are their own keysyms.
    for (const char c : latin1)
        key(quint32(uchar(c)));
}

xcb_atom_t XWatch::atom(const char* name)
{
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(connection_, xcb_intern_atom(connection_, 0, uint16_t(strlen(name)), name), nullptr);
    // A failed request gives XCB_ATOM_NONE.
    const xcb_atom_t a = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return a;
}

QByteArray XWatch::titleOf(xcb_window_t window)
{
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection_, xcb_get_property(connection_, 0, window, name_, utf8_, 0, 256), nullptr);
    QByteArray title;
    if (reply)
        title = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    std::free(reply);
    return title;
}

xcb_keycode_t XWatch::keycodeOf(quint32 keysym)
{
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_reply_t* reply = xcb_get_keyboard_mapping_reply(
        connection_, xcb_get_keyboard_mapping(connection_, setup->min_keycode, uint8_t(count)), nullptr);
    xcb_keycode_t found = 0;
    if (reply) {
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        const int perCode = reply->keysyms_per_keycode;
        // Keysyms are stored perCode for each keycode, so index i belongs to keycode min + i /
        // perCode: with perCode 7, i = 30 is min + 4. The first match is used.
        for (int i = 0; i < count * perCode && !found; ++i)
            if (syms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / perCode);
    }
    std::free(reply);
    return found;
}
