#pragma once
#include <functional>

// The median time of `rounds` runs of step, in milliseconds; between runs
// (outside the time) what must be undone or let through before the next.
double medianRunMs(int rounds, const std::function<void()>& step, const std::function<void()>& between = {});
