#pragma once
#include <QtCore/qnamespace.h>

class QKeyEvent;

// The shift mask of the windows' key and mouse handlers: 1 Shift, 2 Ctrl, 4 Alt.
int shiftMask(Qt::KeyboardModifiers modifiers);
// The character code of a key press (13 Enter, 27 Esc, 8 Backspace, the
// character's code otherwise); 0 for a key giving no character.
int keyAsciiOf(const QKeyEvent* event);
