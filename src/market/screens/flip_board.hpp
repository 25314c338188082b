#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/flip_filters.hpp"
#include "market/screens/flip_list.hpp"
#include "market/screens/flip_show_menu.hpp"
#include "market/screens/flip_words.hpp"
#include "market/screens/how.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/empty_state.hpp"

// The flip board as the service sends it and the page shows it, and the ask that brings it.
namespace market::screens {

// What the page asks the board with; every value is one that the last board handed out.
struct FlipAsk {
    Show show;
    WithinAsk within;
    FiltersAsk filters;

    bool operator==(const FlipAsk&) const = default;
};
TAVIK_RECORD(FlipAsk, show, within, filters)

// A button of the time-window row.
struct WithinChoice {
    Within within = Within::hour;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const WithinChoice&) const = default;
};
TAVIK_RECORD(WithinChoice, within, label, state)

// A button of a range row, with the whole filter set that picking it asks for.
struct RangeChoice {
    std::string label;
    ChoiceState state = ChoiceState::other;
    FiltersAsk set;

    bool operator==(const RangeChoice&) const = default;
};
TAVIK_RECORD(RangeChoice, label, state, set)

struct RangeRow {
    std::string label;
    std::string hint;
    std::vector<RangeChoice> choices;

    bool operator==(const RangeRow&) const = default;
};
TAVIK_RECORD(RangeRow, label, hint, choices)

// The bar above the flip list. Its `filters` is the check-filter menu, not an ask's filter set.
struct FilterBar {
    std::string within_label;
    std::vector<WithinChoice> within;
    std::vector<RangeRow> ranges;
    ShowMenu show;
    FilterMenu filters;

    bool operator==(const FilterBar&) const = default;
};
TAVIK_RECORD(FilterBar, within_label, within, ranges, show, filters)

struct FlipBoard {
    FilterBar filters;
    std::string list_title;
    FlipList flips;
    std::vector<HowSection> how;

    bool operator==(const FlipBoard&) const = default;
};
TAVIK_RECORD(FlipBoard, filters, list_title, flips, how)

struct FlipAnswerReady {
    FlipBoard board;

    bool operator==(const FlipAnswerReady&) const = default;
};
TAVIK_RECORD(FlipAnswerReady, board)

struct FlipAnswerEmpty {
    EmptyState empty;

    bool operator==(const FlipAnswerEmpty&) const = default;
};
TAVIK_RECORD(FlipAnswerEmpty, empty)

// The service's answer for the Flip screen, handed to the page as it came.
struct FlipAnswer : std::variant<FlipAnswerReady, FlipAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(FlipAnswer, kind, ready, empty)

}  // namespace market::screens
