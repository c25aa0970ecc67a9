/*
 * Times actions until their widget has painted and prints the results as judged table rows.
 * PaintWatch counts paint events through an event filter, and untilPainted resets that count and
 * then runs the event loop. actionScreenFloorMs feeds three steps into interleaved rounds and
 * keeps their medians. printRow formats those medians and checks them against the limit and the
 * floor goal.
 */
#include "screen.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>
#include <cstdio>

PaintWatch::PaintWatch(QWidget* widget)
{
    // Only the children that exist now are watched; widgets added later send no counted paints.
    widget->installEventFilter(this);
    for (QWidget* inside : widget->findChildren<QWidget*>())
        inside->installEventFilter(this);
}

bool PaintWatch::untilPainted()
{
    painted_ = 0;
    // The loop stops at the first paint, or after 100 rounds if none comes.
    for (int round = 0; round < 100 && painted_ == 0; ++round)
        QCoreApplication::processEvents();
    if (painted_ == 0)
        ++missed_;
    return painted_ > 0;
}

bool PaintWatch::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Paint)
        ++painted_;
    // Paints are counted, never consumed, so the widget still paints.
    return QObject::eventFilter(watched, event);
}

OnScreen actionScreenFloorMs(int rounds, const std::function<void()>& action, PaintWatch& watch, const Step& floor)
{
    // Step order gives ms[0] for the action alone (its pending paint runs untimed), ms[1] for the
    // action plus the paint wait, and ms[2] for the floor.
    const std::vector<double> ms = interleavedMs(rounds, {{action, [&watch] { watch.untilPainted(); }},
                                                          {[&] {
                                                               action();
                                                               watch.untilPainted();
                                                           }},
                                                          floor});
    return {ms[0], ms[1], ms[2]};
}

void printTableHead()
{
    std::printf("| operation | median ms | painted offscreen ms (told) | floor ms | ratio "
                "| painted offscreen ratio (told) | limit ms |\n"
                "|---|---:|---:|---:|---:|---:|---:|\n");
}

bool printRow(const char* what, double ms, double screenMs, double floorMs, double limitMs)
{
    const bool painted = screenMs >= 0;
    // An unmeasured screenMs is negative, so for ms 3 and screenMs -1 the longest time is 3.
    const double longest = std::max(ms, screenMs);
    const double ratio = floorMs > 0 ? ms / floorMs : 0.0;
    const double paintedRatio = floorMs > 0 && painted ? screenMs / floorMs : 0.0;
    const QByteArray screen = painted ? QByteArray::number(screenMs, 'f', 2) : QByteArray("–");
    const QByteArray screenRatio = painted ? QByteArray::number(paintedRatio, 'f', 1) : QByteArray("–");
    std::printf("| %s | %.2f | %s | %.2f | %.1f | %s | %.0f |%s%s\n", what, ms, screen.constData(), floorMs, ratio,
                screenRatio.constData(), limitMs, longest <= limitMs ? "" : " SLOW", floorGoalMark(ratio));
    return longest <= limitMs && withinFloorGoal(ratio);
}

bool printRow(const char* what, const Paired& times, double limitMs)
{
    // A screenMs of -1 marks the painted time as unmeasured.
    return printRow(what, times.ms, -1, times.floorMs, limitMs);
}

bool printRow(const char* what, const OnScreen& times, double limitMs)
{
    return printRow(what, times.ms, times.screenMs, times.floorMs, limitMs);
}
