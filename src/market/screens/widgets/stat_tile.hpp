#pragma once

#include <string>

#include "json/declare.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/tone.hpp"

namespace market::screens {

// One figure tile: a caption, the figure shown large and a short coloured line under it.
struct StatTile {
    std::string label;
    Figure value;
    std::string delta;
    Tone tone = Tone::plain;

    bool operator==(const StatTile&) const = default;
};
TAVIK_RECORD(StatTile, label, value, delta, tone)

}  // namespace market::screens
