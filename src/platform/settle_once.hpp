#pragma once

#include <atomic>
#include <functional>
#include <string>

namespace platform {

// Settles one call from the page exactly once, from any thread. A call that is dropped without an
// answer is settled with `unanswered` when the last holder lets go, so no promise of the page
// waits forever.
class SettleOnce {
  public:
    using Deliver = std::function<void(std::string envelope)>;

    SettleOnce(Deliver deliver, std::string unanswered);
    ~SettleOnce();
    SettleOnce(const SettleOnce&) = delete;
    SettleOnce& operator=(const SettleOnce&) = delete;

    // The first settlement wins; later ones are dropped.
    void settle(std::string envelope);

  private:
    Deliver deliver_;
    std::string unanswered_;
    std::atomic<bool> settled_{false};
};

}  // namespace platform
