/*
 * Times benchmark steps in interleaved rounds and reduces the times to medians, ninetieth
 * percentiles and a growth slope. interleavedTimes runs each step's before, timed run and after in
 * turn every round. interleavedMs and actionAndFloorMs take medians of those lists, and
 * PairedTimes::round appends a single round. judgeRatios sets the flag that withinFloorGoal and
 * floorGoalMark read, so call it before reporting.
 */
#include "timing.h"
#include <QElapsedTimer>
#include <algorithm>
#include <cmath>

namespace {
// Starts true, so ratios are judged until judgeRatios says otherwise.
bool ratiosJudged = true;
} // namespace

void judgeRatios(bool judged)
{
    ratiosJudged = judged;
}

bool withinFloorGoal(double ratio)
{
    return !ratiosJudged || ratio <= floorRatioGoal;
}

const char* floorGoalMark(double ratio)
{
    return withinFloorGoal(ratio) ? "" : " OVER 3x FLOOR";
}

std::vector<std::vector<double>> interleavedTimes(int rounds, const std::vector<Step>& steps)
{
    std::vector<std::vector<double>> times(steps.size());
    for (int i = 0; i < rounds; ++i)
        for (size_t s = 0; s < steps.size(); ++s) {
            if (steps[s].before)
                steps[s].before();
            // Only run falls inside the timer; before and after stay untimed.
            QElapsedTimer timer;
            timer.start();
            steps[s].run();
            times[s].push_back(double(timer.nsecsElapsed()) / 1e6);
            if (steps[s].after)
                steps[s].after();
        }
    return times;
}

std::vector<double> interleavedMs(int rounds, const std::vector<Step>& steps)
{
    std::vector<double> medians;
    for (const std::vector<double>& times : interleavedTimes(rounds, steps))
        medians.push_back(medianOf(times));
    return medians;
}

Paired actionAndFloorMs(int rounds, const Step& action, const Step& floor)
{
    const std::vector<double> medians = interleavedMs(rounds, {action, floor});
    return {medians[0], medians[1]};
}

void PairedTimes::round(const Step& action, const Step& floor)
{
    const std::vector<std::vector<double>> times = interleavedTimes(1, {action, floor});
    ms.push_back(times[0][0]);
    floorMs.push_back(times[1][0]);
}

double medianOf(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // An even count takes the upper middle value: four times give index 2.
    return times.empty() ? 0 : times[times.size() / 2];
}

double p90Of(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    // Ten times give index 9, the largest; five give index 4.
    return times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 9 / 10)];
}

double growthExponent(const std::vector<double>& sizes, const std::vector<double>& ms)
{
    const size_t n = std::min(sizes.size(), ms.size());
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < n; ++i) {
        // Times are floored at 1e-6 ms so that a zero time has a finite log.
        const double x = std::log(sizes[i]), y = std::log(std::max(ms[i], 1e-6));
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double d = double(n) * sxx - sx * sx;
    // Fewer than two distinct sizes make the denominator zero, and the slope is reported as 0.
    return d != 0 ? (double(n) * sxy - sx * sy) / d : 0;
}
