#pragma once

#include <string>

#include "json/declare.hpp"
#include "market/screens/chart_slot.hpp"

namespace market::screens {

// A key beside a panel's heading: a short line in the slot's colour, then its name.
struct LegendKey {
    std::string name;
    Slot slot = Slot::one;

    bool operator==(const LegendKey&) const = default;
};
TAVIK_RECORD(LegendKey, name, slot)

// A label beside the plot's right edge, centred on `top` (a CSS length).
struct EndLabel {
    std::string top;
    std::string text;

    bool operator==(const EndLabel&) const = default;
};
TAVIK_RECORD(EndLabel, top, text)

}  // namespace market::screens
