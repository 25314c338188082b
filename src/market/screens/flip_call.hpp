#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/money.hpp"

// The item page's flip pane: the ways of flipping the item that the service proposes.
namespace market::screens {

// Where the bought items are sold again.
enum class SellTo { auction, vendor };
TAVIK_WORDS(SellTo, auction, vendor)

// One way to flip the item; the page reads its fields as one sentence.
struct TacticDeal {
    std::string tactic;
    std::string buy;
    Money price_each;
    SellTo sell_to = SellTo::auction;
    Money sell_each;
    Money profit_each;
    Money profit;
    std::string when;

    bool operator==(const TacticDeal&) const = default;
};
TAVIK_RECORD(TacticDeal, tactic, buy, price_each, sell_to, sell_each, profit_each, profit, when)

struct FlipCallDeals {
    std::vector<TacticDeal> deals;

    bool operator==(const FlipCallDeals&) const = default;
};
TAVIK_RECORD(FlipCallDeals, deals)

// No deal: `says` is the pane's only line.
struct FlipCallNone {
    std::string says;

    bool operator==(const FlipCallNone&) const = default;
};
TAVIK_RECORD(FlipCallNone, says)

struct FlipCall : std::variant<FlipCallDeals, FlipCallNone> {
    using variant::variant;
};
TAVIK_UNION(FlipCall, kind, deals, none)

}  // namespace market::screens
