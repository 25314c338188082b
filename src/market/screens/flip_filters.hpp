#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"

// The filter set of a flip ask and the filter menu of the board. The service alone gives the words
// their meaning; the program carries them unchanged.
namespace market::screens {

// A check filter that can be switched on.
enum class FlipFilter { only_profitable };
TAVIK_WORDS(FlipFilter, only_profitable)

// Whether a filter line's filter is on in the board shown.
enum class FlipFilterState { on, off };
TAVIK_WORDS(FlipFilterState, on, off)

enum class FlipPace { any, half, one, two, five, ten };
TAVIK_WORDS(FlipPace, any, half, one, two, five, ten)

enum class FlipPrice { any, one_gold, five_gold, ten_gold, fifty_gold, hundred_gold };
TAVIK_WORDS(FlipPrice, any, one_gold, five_gold, ten_gold, fifty_gold, hundred_gold)

enum class FlipStock { any, five, ten, twenty_five, fifty, hundred };
TAVIK_WORDS(FlipStock, any, five, ten, twenty_five, fifty, hundred)

struct FiltersAskDefaults {
    bool operator==(const FiltersAskDefaults&) const = default;
};
TAVIK_RECORD(FiltersAskDefaults)

// The check filters switched on (repeats kept) and the three ranges.
struct FiltersAskSet {
    std::vector<FlipFilter> on;
    FlipPace pace = FlipPace::any;
    FlipPrice price = FlipPrice::any;
    FlipStock stock = FlipStock::any;

    bool operator==(const FiltersAskSet&) const = default;
};
TAVIK_RECORD(FiltersAskSet, on, pace, price, stock)
// A range left out reads as "any".
TAVIK_DEFAULTED(FiltersAskSet, pace, price, stock)

// The filters of an ask: the service's defaults, or a whole set.
struct FiltersAsk : std::variant<FiltersAskDefaults, FiltersAskSet> {
    using variant::variant;
};
TAVIK_UNION(FiltersAsk, kind, defaults, set)

// One toggle entry of the filter menu, with the whole filter set that pressing it asks for.
struct FilterLine {
    FlipFilter filter = FlipFilter::only_profitable;
    std::string label;
    std::string says;
    FlipFilterState state = FlipFilterState::off;
    FiltersAsk set;

    bool operator==(const FilterLine&) const = default;
};
TAVIK_RECORD(FilterLine, filter, label, says, state, set)

// The check-filter drop-down of the filter bar.
struct FilterMenu {
    std::string label;
    std::string holds;
    std::vector<FilterLine> lines;

    bool operator==(const FilterMenu&) const = default;
};
TAVIK_RECORD(FilterMenu, label, holds, lines)

}  // namespace market::screens
