#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"

namespace market::screens {

// What a screen shows while it has nothing to show yet.
struct EmptyState {
    std::string title;
    std::string body;
    std::vector<std::string> steps;

    bool operator==(const EmptyState&) const = default;
};
TAVIK_RECORD(EmptyState, title, body, steps)

}  // namespace market::screens
