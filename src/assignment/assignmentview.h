#pragma once

// What the conditions window asks of the open assignment window once it has
// added conditions: show them.
class AssignmentView {
public:
    // The not-available list from its first filter, on its tab.
    virtual void showAddedUnavailablePeriods() = 0;
    // The fixed lessons refilled, on their tab.
    virtual void showAddedFixedLessons() = 0;

protected:
    ~AssignmentView() = default;
};
