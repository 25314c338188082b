#pragma once

#include <string>

#include "json/declare.hpp"

namespace market::screens {

// One tick of an axis. `at` is on the drawing area's 0 to 100 scale (not limited to it); the
// label is centred on `place`, a CSS length.
struct Tick {
    double at = 0;
    std::string place;
    std::string label;

    bool operator==(const Tick&) const = default;
};
TAVIK_RECORD(Tick, at, place, label)

}  // namespace market::screens
