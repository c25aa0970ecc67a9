#pragma once
#include "timing.h"

#include <QObject>

class QWidget;

// Counts the paint events of a widget and of every widget inside it, so that
// an action can be timed until its result has been painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget* widget);
    // Event-loop rounds (QCoreApplication::processEvents: the posted layout
    // and update requests delivered, and with the update request the paint
    // events of the window's dirty widgets into its backing store) until the
    // widget has been painted; false when 100 rounds pass without a paint.
    bool untilPainted();
    // How many waits ended without a paint.
    int missed() const { return missed_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int painted_ = 0;
    int missed_ = 0;
};

// An action timed alone, the same action until the watched widget has been
// painted, and its floor, in interleaved rounds (medians). The paint the
// action alone leaves pending is let through after it, untimed.
struct OnScreen {
    double ms = 0, screenMs = 0, floorMs = 0;
};
OnScreen actionScreenFloorMs(int rounds, const std::function<void()>& action, PaintWatch& watch, const Step& floor);

// The head of the table printRow writes its rows into.
void printTableHead();
// Prints a table row of an action (| operation | median ms | painted
// offscreen ms (told) | floor ms | ratio | painted offscreen ratio (told) |
// limit ms |): its time, its time until painted into the offscreen
// platform's image in memory (negative: not measured, printed as "–"), its
// floor, the ratio of each time to the floor and the limit; true when the
// longer of the two times is within the limit and the time's own ratio
// within the goal. The painted ratio is told only: its floor paints nothing,
// and the painted wait is judged under X11 (bench_x11).
bool printRow(const char* what, double ms, double screenMs, double floorMs, double limitMs);
bool printRow(const char* what, const Paired& times, double limitMs);
bool printRow(const char* what, const OnScreen& times, double limitMs);
