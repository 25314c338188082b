#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/flip_words.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/tone.hpp"

// The show menu of the flip board's filter bar, ready-made by the service.
namespace market::screens {

struct HoldsFlips {
    std::string count;
    Money best;

    bool operator==(const HoldsFlips&) const = default;
};
TAVIK_RECORD(HoldsFlips, count, best)

struct HoldsNothing {
    std::string says;
    Tone tone = Tone::plain;

    bool operator==(const HoldsNothing&) const = default;
};
TAVIK_RECORD(HoldsNothing, says, tone)

struct HoldsSoon {
    std::string says;

    bool operator==(const HoldsSoon&) const = default;
};
TAVIK_RECORD(HoldsSoon, says)

// What a show line holds: its flips and the best of them, a sentence why none, or not yet.
struct Holds : std::variant<HoldsFlips, HoldsNothing, HoldsSoon> {
    using variant::variant;
};
TAVIK_UNION(Holds, kind, flips, nothing, soon)

// One line of the menu, with the show that picking it asks for.
struct ShowLine {
    Show show;
    std::string label;
    Holds holds;
    ChoiceState state = ChoiceState::other;

    bool operator==(const ShowLine&) const = default;
};
TAVIK_RECORD(ShowLine, show, label, holds, state)

// A group's own line with the tactic lines listed under it.
struct ShowGroup {
    ShowLine line;
    std::vector<ShowLine> tactics;

    bool operator==(const ShowGroup&) const = default;
};
TAVIK_RECORD(ShowGroup, line, tactics)

struct ShowMenu {
    std::string label;
    std::string chosen;
    std::string chosen_holds;
    ShowLine all;
    std::vector<ShowGroup> groups;

    bool operator==(const ShowMenu&) const = default;
};
TAVIK_RECORD(ShowMenu, label, chosen, chosen_holds, all, groups)

}  // namespace market::screens
