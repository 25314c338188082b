#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/how.hpp"
#include "market/screens/profession.hpp"
#include "market/screens/shuffle_card.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/empty_state.hpp"

// One profession's page of shuffles as the service sends it and the page shows it, and the ask
// that brings it.
namespace market::screens {

struct ProfessionAsk {
    Profession profession = Profession::alchemy;
    ProfessionSort sort = ProfessionSort::most_each;

    bool operator==(const ProfessionAsk&) const = default;
};
TAVIK_RECORD(ProfessionAsk, profession, sort)

// A sort button; picking it asks for the same profession with its `sort`.
struct SortChoice {
    ProfessionSort sort = ProfessionSort::most_each;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const SortChoice&) const = default;
};
TAVIK_RECORD(SortChoice, sort, label, state)

struct ShuffleListCards {
    std::vector<ShuffleCard> cards;

    bool operator==(const ShuffleListCards&) const = default;
};
TAVIK_RECORD(ShuffleListCards, cards)

// The sentence shown in place of the cards.
struct ShuffleListNone {
    std::string says;

    bool operator==(const ShuffleListNone&) const = default;
};
TAVIK_RECORD(ShuffleListNone, says)

struct ShuffleList : std::variant<ShuffleListCards, ShuffleListNone> {
    using variant::variant;
};
TAVIK_UNION(ShuffleList, kind, cards, none)

struct ProfessionPage {
    Profession profession = Profession::alchemy;
    std::string name;
    std::string back;
    std::string says;
    std::string sort_label;
    std::vector<SortChoice> sorts;
    ShuffleList shuffles;
    std::vector<HowSection> how;

    bool operator==(const ProfessionPage&) const = default;
};
TAVIK_RECORD(ProfessionPage, profession, name, back, says, sort_label, sorts, shuffles, how)

struct ProfessionAnswerReady {
    ProfessionPage page;

    bool operator==(const ProfessionAnswerReady&) const = default;
};
TAVIK_RECORD(ProfessionAnswerReady, page)

struct ProfessionAnswerEmpty {
    EmptyState empty;

    bool operator==(const ProfessionAnswerEmpty&) const = default;
};
TAVIK_RECORD(ProfessionAnswerEmpty, empty)

// The service's answer for a profession page, handed to the page as it came.
struct ProfessionAnswer : std::variant<ProfessionAnswerReady, ProfessionAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(ProfessionAnswer, kind, ready, empty)

}  // namespace market::screens
