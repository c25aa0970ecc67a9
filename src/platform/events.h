#pragma once
#include "forms.h"
#include "guard.h"
#include "keys.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>

class QKeyEvent;

// The wiring of a window's handlers. Every handler connected here runs inside
// guarded(): an error escaping it is shown once and the program goes on. A
// handler is a member of the receiver (&Form5::Command1_Click) or a callable;
// it takes the leading arguments of the event it wants, or none. Once a
// form's destructor has begun, its handlers no longer run.
//
//   onEvent(Command1, &QPushButton::clicked, this, &Form5::Command1_Click);
//   onKeyPress(Text4, this, &Form5::Text4_KeyPress);        // (int keyAscii)
//   onGotFocus(Text1[i], this, [this, i] { Text1_GotFocus(i); });

// The shift mask of the windows' key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers);
// The character code of a key press (13 Enter, 27 Esc, 8 Backspace, the
// character's code otherwise); 0 for a key giving no character.
int keyAsciiOf(const QKeyEvent* event);

namespace kit {

// True when the handler can be called with the first sizeof...(I) elements
// of the tuple (a member handler on the receiver).
template <class Receiver, class Handler, class Tuple, std::size_t... I>
constexpr bool acceptsFirstArguments(std::index_sequence<I...>)
{
    if constexpr (std::is_member_function_pointer_v<Handler>)
        return std::is_invocable_v<Handler&, Receiver*, std::tuple_element_t<I, Tuple>&...>;
    else
        return std::is_invocable_v<Handler&, std::tuple_element_t<I, Tuple>&...>;
}

// Calls the handler with the longest leading part of args that it takes.
template <std::size_t N, class Receiver, class Handler, class Tuple>
void callWithFirstArgumentsItAccepts(Receiver* receiver, Handler& handler, Tuple& args)
{
    if constexpr (acceptsFirstArguments<Receiver, Handler, Tuple>(std::make_index_sequence<N>{})) {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            if constexpr (std::is_member_function_pointer_v<Handler>)
                std::invoke(handler, receiver, std::get<I>(args)...);
            else
                std::invoke(handler, std::get<I>(args)...);
        }(std::make_index_sequence<N>{});
    } else if constexpr (N > 0) {
        callWithFirstArgumentsItAccepts<N - 1>(receiver, handler, args);
    } else {
        static_assert(N > 0, "the handler's parameters match no leading part of the event's arguments");
    }
}

template <class Receiver>
std::shared_ptr<const bool> lifeOf(Receiver* receiver)
{
    if constexpr (std::is_base_of_v<Form, Receiver>)
        return receiver->life();
    else
        return nullptr;
}

// A handler of receiver as a guarded function of the event's arguments.
template <class... Args, class Receiver, class Handler>
std::function<void(Args...)> guardedHandler(Receiver* receiver, Handler handler)
{
    QPointer<QObject> context(receiver);
    std::shared_ptr<const bool> life = lifeOf(receiver);
    return [receiver, handler, context, life](Args... args) mutable {
        if (!context || (life && !*life))
            return;
        std::tuple<Args&...> values(args...);
        guarded([&] { callWithFirstArgumentsItAccepts<sizeof...(Args)>(receiver, handler, values); });
    };
}

// The event hooks of one control (an event filter owned by the control).
struct ControlHooks {
    std::function<void()> gotFocus;
    std::function<void()> userGotFocus;
    std::function<void()> lostFocus;
    std::function<void(int, int, int, int)> mouseDown;
    std::function<void(int&, int)> keyDown;
    std::function<void(int&)> keyPress;
};
ControlHooks& hooksOf(QWidget* control);

} // namespace kit

// Connects a Qt signal to a handler of receiver.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    std::shared_ptr<const bool> life = kit::lifeOf(receiver);
    return QObject::connect(sender, signal, receiver, [receiver, handler, life](auto... args) mutable {
        if (life && !*life)
            return;
        std::tuple<decltype(args)&...> values(args...);
        guarded([&] { kit::callWithFirstArgumentsItAccepts<sizeof...(args)>(receiver, handler, values); });
    });
}

// GotFocus and LostFocus run when the focus moves within the program: by
// the mouse, the keyboard or code. The focus coming back with the window (a
// message box of the window closing, a return from another application) and
// leaving with it are no moves, so a message box shown from these handlers
// does not start them again.
template <class Receiver, class Handler>
void onGotFocus(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).gotFocus = kit::guardedHandler<>(receiver, std::move(handler));
}

// Runs only when the user moves the focus into the control, by the mouse or
// the keyboard's Tab: a focus set from code (a message box giving it back,
// the window's own moves) is no user entering the box.
template <class Receiver, class Handler>
void onUserGotFocus(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).userGotFocus = kit::guardedHandler<>(receiver, std::move(handler));
}

template <class Receiver, class Handler>
void onLostFocus(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).lostFocus = kit::guardedHandler<>(receiver, std::move(handler));
}

// (button, shift, x, y): button 1 left, 2 right, 4 middle; x and y in pixels
// of the control, as DragDrop receives them, also for a press on a part of
// the control (a grid's cells).
template <class Receiver, class Handler>
void onMouseDown(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).mouseDown = kit::guardedHandler<int, int, int, int>(receiver, std::move(handler));
}

// (key, shift): the Qt::Key and the shift mask, before the control sees the
// key. A handler taking int& key may set it to 0: the control then never gets
// the key (nor does KeyPress run for it), so a Tab moves no focus.
template <class Receiver, class Handler>
void onKeyDown(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).keyDown = kit::guardedHandler<int&, int>(receiver, std::move(handler));
}

// (keyAscii) for a key giving a character, before the control sees it. A
// handler taking int& may set it to 0: the control then never gets the key.
template <class Receiver, class Handler>
void onKeyPress(QWidget* control, Receiver* receiver, Handler handler)
{
    kit::hooksOf(control).keyPress = kit::guardedHandler<int&>(receiver, std::move(handler));
}
