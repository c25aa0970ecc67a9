#pragma once
#include <functional>

// Runs one event handler to its end; an error that escapes it is shown once
// through the dialogs seam and the program goes on.
void guarded(const std::function<void()>& handler) noexcept;

// The hourglass for the length of a scope, restored even on a throw.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};
