#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/disenchant_card.hpp"
#include "market/screens/flip_call.hpp"
#include "market/screens/listing_book.hpp"
#include "market/screens/market_chart.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"

// The item page's answer: one item's whole page, or the empty state for an item that the service
// does not know. Both are answers; a failure never takes this form.
namespace market::screens {

struct ItemPage {
    // The item's key as the service names it; carried through, not shown.
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::string category;
    std::vector<StatTile> tiles;
    FlipCall flip;
    DisenchantView disenchant;
    MarketChartView market;
    BookView book;

    bool operator==(const ItemPage&) const = default;
};
TAVIK_RECORD(ItemPage, key, name, quality, category, tiles, flip, disenchant, market, book)

struct ItemAnswerReady {
    ItemPage page;

    bool operator==(const ItemAnswerReady&) const = default;
};
TAVIK_RECORD(ItemAnswerReady, page)

struct ItemAnswerUnknown {
    EmptyState empty;

    bool operator==(const ItemAnswerUnknown&) const = default;
};
TAVIK_RECORD(ItemAnswerUnknown, empty)

struct ItemAnswer : std::variant<ItemAnswerReady, ItemAnswerUnknown> {
    using variant::variant;
};
TAVIK_UNION(ItemAnswer, kind, ready, unknown)

}  // namespace market::screens
