#pragma once
// The hourglass for the duration of a scope.

namespace talvane::ui {

// The hourglass for the duration of a scope, restored also after an error.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace talvane::ui
