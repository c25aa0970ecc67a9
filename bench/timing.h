#pragma once
#include <functional>
#include <vector>

// One timed step of a round, what is undone or let through after it, and
// what is set up before it, both untimed, so that every round of the step
// meets the same state.
struct Step {
    std::function<void()> run;
    std::function<void()> after = {};
    std::function<void()> before = {};
};

// Every step once in each of `rounds` rounds, one after the other, so that
// an action and its floor meet the same caches, disk and load; each step's
// times in milliseconds, one list per step in the order given.
std::vector<std::vector<double>> interleavedTimes(int rounds, const std::vector<Step>& steps);

// The median of each step's times in interleaved rounds.
std::vector<double> interleavedMs(int rounds, const std::vector<Step>& steps);

double medianOf(std::vector<double> times);
// The value below which nine tenths of the times lie.
double p90Of(std::vector<double> times);

// An action and its floor in interleaved rounds: the median of each.
struct Paired {
    double ms = 0;
    double floorMs = 0;
};
Paired actionAndFloorMs(int rounds, const Step& action, const Step& floor);

// An action's and its floor's times gathered round by round, where each
// round picks its own case first.
struct PairedTimes {
    std::vector<double> ms, floorMs;
    // One round: the action, then the floor.
    void round(const Step& action, const Step& floor);
};

// The least-squares slope of log time on log size: 0 for a time that does
// not grow with the size, 1 for one that grows in proportion.
double growthExponent(const std::vector<double>& sizes, const std::vector<double>& ms);

// The goal of every action of the large school and of its multiples: within
// floorRatioGoal times its floor. A time painted offscreen is told beside its
// ratio, not judged: its floor is SQLite reads alone, which paint nothing;
// what the user waits for until the screen shows the result is judged under
// X11 (bench_x11), beside a floor that draws the same picture. The medium
// school's floors are so small that fixed costs decide its ratios: they are
// told there, not judged.
inline constexpr double floorRatioGoal = 3;
// Whether this run's ratios are judged; each program sets it from its school.
void judgeRatios(bool judged);
// Whether a ratio keeps the goal (always, where ratios are not judged).
bool withinFloorGoal(double ratio);
// What a row adds for a ratio past the goal: " OVER 3x FLOOR", else "".
const char* floorGoalMark(double ratio);

// What a row adds whose ratio to its SQLite floor is told, not judged: an
// opening that is mostly building the window's widgets, which its floor of
// list queries does not do. Its goal is judged on its wait under X11
// (bench_x11), whose floor opens a bare window drawing the same picture.
// bench_growth reads the mark and tells that row's ratios without judging
// them.
inline constexpr const char* ratioToldMark = " (ratio told: judged on its X11 wait)";
