#pragma once

#include "base/result.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {

inline constexpr std::size_t kStartupStack = 8 * 1024 * 1024;

struct ThreadFailure {
    enum class Kind { not_started, ended_abnormally };
    Kind kind;
    std::string reason;  // the system's reason, or the failure that ended the work
};

// Runs `work` on a thread of its own with `stack_bytes` of stack and waits for it to end. A failure
// thrown inside the work ends the thread abnormally and comes back as a value.
tavik::Result<tavik::Done, ThreadFailure> run_on_own_thread(std::size_t stack_bytes,
                                                            std::function<void()> work);

template <class T>
tavik::Result<T, ThreadFailure> run_on_own_thread(std::size_t stack_bytes,
                                                  std::function<T()> work) {
    std::optional<T> value;
    auto ran =
        run_on_own_thread(stack_bytes, std::function<void()>([&] { value.emplace(work()); }));
    if (!ran) return tavik::fail(std::move(ran).error());
    return std::move(*value);
}

}  // namespace platform
