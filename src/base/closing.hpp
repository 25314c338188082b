#pragma once

#include <atomic>
#include <chrono>
#include <optional>
#include <shared_mutex>

namespace tavik {

// The program's close as seen by work that changes files outside the program (the game's): once
// the close has begun no such step starts, and the close waits a bounded time for one under way,
// so that nothing is written there after the window has gone.
class Closing {
public:
    using Hold = std::shared_lock<std::shared_timed_mutex>;

    // Held across one step that must not begin after the close; none once the close has begun.
    std::optional<Hold> hold();

    // Begins the close and waits up to `patience` for the steps under way; false when one still
    // runs after it.
    bool begin(std::chrono::milliseconds patience);

    bool begun() const { return begun_.load(); }

private:
    std::shared_timed_mutex steps_;
    std::atomic<bool> begun_{false};
};

}  // namespace tavik
