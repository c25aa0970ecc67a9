/*
 * Turns Qt modifier flags and key events into the plain integers that key and mouse handlers
 * compare against.
 */
#include "keys.h"

#include <QKeyEvent>

int shiftMask(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & Qt::ShiftModifier ? 1 : 0) | (modifiers & Qt::ControlModifier ? 2 : 0)
         | (modifiers & Qt::AltModifier ? 4 : 0);
}

int keyAsciiOf(const QKeyEvent* event)
{
    const QString text = event->text();
    if (text.isEmpty())
        return 0;
    return text.at(0).unicode();
}
