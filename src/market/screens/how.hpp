#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"

namespace market::screens {

// One titled list of lines under a board's "How is this worked out?".
struct HowSection {
    std::string title;
    std::vector<std::string> lines;

    bool operator==(const HowSection&) const = default;
};
TAVIK_RECORD(HowSection, title, lines)

}  // namespace market::screens
