#include "base/closing.hpp"

#include <mutex>

namespace tavik {

std::optional<Closing::Hold> Closing::hold() {
    Hold step(steps_);
    if (begun_.load()) return std::nullopt;
    return step;
}

bool Closing::begin(std::chrono::milliseconds patience) {
    begun_.store(true);
    std::unique_lock<std::shared_timed_mutex> all(steps_, std::defer_lock);
    return all.try_lock_for(patience);
}

}  // namespace tavik
