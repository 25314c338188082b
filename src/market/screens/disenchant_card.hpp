#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/money.hpp"

// The item page's disenchant pane: what one disenchant yields and the service's advice on buying
// the item to disenchant it.
namespace market::screens {

// One outcome of a disenchant: the table's "Chance", "You get" and "Worth".
struct GivesRow {
    std::string chance;
    std::string gives;
    std::string worth;

    bool operator==(const GivesRow&) const = default;
};
TAVIK_RECORD(GivesRow, chance, gives, worth)

// A deal worth doing; the page reads the fields as one sentence.
struct DisenchantDealBuy {
    std::string buy;
    Money price_each;
    Money profit_each;
    Money profit;
    std::string chance;

    bool operator==(const DisenchantDealBuy&) const = default;
};
TAVIK_RECORD(DisenchantDealBuy, buy, price_each, profit_each, profit, chance)

struct DisenchantDealNothing {
    std::string says;

    bool operator==(const DisenchantDealNothing&) const = default;
};
TAVIK_RECORD(DisenchantDealNothing, says)

struct DisenchantDeal : std::variant<DisenchantDealBuy, DisenchantDealNothing> {
    using variant::variant;
};
TAVIK_UNION(DisenchantDeal, kind, buy, nothing)

struct DisenchantCard {
    std::string says;
    std::vector<GivesRow> rows;
    DisenchantDeal deal;

    bool operator==(const DisenchantCard&) const = default;
};
TAVIK_RECORD(DisenchantCard, says, rows, deal)

// No pane at all.
struct DisenchantViewHidden {
    bool operator==(const DisenchantViewHidden&) const = default;
};
TAVIK_RECORD(DisenchantViewHidden)

// The card stands under its own member "card", never beside the tag.
struct DisenchantViewCard {
    DisenchantCard card;

    bool operator==(const DisenchantViewCard&) const = default;
};
TAVIK_RECORD(DisenchantViewCard, card)

struct DisenchantView : std::variant<DisenchantViewHidden, DisenchantViewCard> {
    using variant::variant;
};
TAVIK_UNION(DisenchantView, kind, hidden, card)

}  // namespace market::screens
