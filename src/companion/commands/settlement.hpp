#pragma once

#include "market/command_error.hpp"

#include <functional>
#include <string>
#include <variant>

namespace companion {

// A command's answer, already JSON text.
struct Answer {
    std::string json;
};

// The shell's own plain rejection text (unknown command, bad or missing argument).
struct Rejection {
    std::string text;
};

// How one call from the page is settled.
using Settlement = std::variant<Answer, market::CommandError, Rejection>;

// Settles one call; called once, from any thread.
using Answerer = std::function<void(Settlement)>;

// The envelope the page's bridge unwraps: {"ok":answer}, {"err":{"kind","detail"}} or
// {"reject":"text"}. The answer is passed as data, never as script.
std::string envelope(const Settlement& settlement);

}  // namespace companion
