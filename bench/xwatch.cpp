#include "xwatch.h"

#include <xcb/damage.h>
#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

using namespace Qt::StringLiterals;

XWatch::XWatch()
{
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
    damageNotify_ = uint8_t(damage->first_event + XCB_DAMAGE_NOTIFY);
    std::free(xcb_damage_query_version_reply(connection_, xcb_damage_query_version(connection_, 1, 1), nullptr));
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    name_ = atom("_NET_WM_NAME");
    utf8_ = atom("UTF8_STRING");
    xcb_flush(connection_);
}

XWatch::~XWatch()
{
    xcb_disconnect(connection_);
}

void XWatch::pump(int waitMs)
{
    xcb_generic_event_t* event = xcb_poll_for_event(connection_);
    if (!event && waitMs > 0) {
        pollfd wait{xcb_get_file_descriptor(connection_), POLLIN, 0};
        poll(&wait, 1, waitMs);
        event = xcb_poll_for_event(connection_);
    }
    for (; event; event = xcb_poll_for_event(connection_)) {
        handle(event, now());
        std::free(event);
    }
}

void XWatch::handle(xcb_generic_event_t* event, double at)
{
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
        // Watched from its creation on; every drawing is told, so that the
        // last one of a change is seen.
        const xcb_window_t window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
        xcb_damage_create(connection_, xcb_generate_id(connection_), window, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(connection_);
    } else if (type == XCB_MAP_NOTIFY) {
        const xcb_window_t window = reinterpret_cast<xcb_map_notify_event_t*>(event)->window;
        mapped_.append({window, titleOf(window), at, -1});
    } else if (type == damageNotify_) {
        const xcb_drawable_t drawn = reinterpret_cast<xcb_damage_notify_event_t*>(event)->drawable;
        lastDrawing_ = at;
        ++drawings_;
        for (Mapped& m : mapped_)
            if (m.window == drawn && m.firstDrawing < 0)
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
        pump(20);
        for (const Mapped& m : mapped_)
            if (m.title == title && m.firstDrawing >= 0)
                return {m.at - offset, m.firstDrawing - offset};
    }
    for (const Mapped& m : mapped_)
        if (m.title == title)
            return {m.at - offset, -1};
    return {-1, -1};
}

double XWatch::lastDrawingWhenStill(double since, int quietMs, int timeoutMs)
{
    const double end = now() + timeoutMs;
    while (now() < end) {
        const double still = now() - std::max(since, lastDrawing_);
        if (still >= quietMs)
            break;
        pump(std::max(1, int(quietMs - still)));
    }
    return lastDrawing_ > since ? lastDrawing_ : -1;
}

void XWatch::fake(uint8_t type, uint8_t detail, QPoint at)
{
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
        for (int i = 0; i < count * perCode && !found; ++i)
            if (syms[i] == keysym)
                found = xcb_keycode_t(setup->min_keycode + i / perCode);
    }
    std::free(reply);
    return found;
}
