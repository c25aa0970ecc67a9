#include "timing.h"
#include <QElapsedTimer>
#include <algorithm>
#include <vector>

double medianRunMs(int rounds, const std::function<void()>& step, const std::function<void()>& between)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
        if (between)
            between();
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
