#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/chart_slot.hpp"
#include "market/screens/widgets/figure.hpp"

// The hover strips laid over every panel of a chart, each with its tip.
namespace market::screens {

// On which side of the hover line the tip opens.
enum class Side { right, left };
TAVIK_WORDS(Side, right, left)

// One row of a tip; `name` and `slot` are copies, not references to a panel's series.
struct TipLine {
    std::string name;
    Slot slot = Slot::one;
    Figure value;

    bool operator==(const TipLine&) const = default;
};
TAVIK_RECORD(TipLine, name, slot, value)

struct HoverColumn {
    std::string left;
    std::string width;
    // The hover line's place from the band's left edge.
    std::string line;
    std::string heading;
    Side side = Side::right;
    std::vector<TipLine> lines;

    bool operator==(const HoverColumn&) const = default;
};
TAVIK_RECORD(HoverColumn, left, width, line, heading, side, lines)

}  // namespace market::screens
