#pragma once

#include <string>

#include "json/declare.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/tone.hpp"

namespace market::screens {

// One row of the item list; `key` opens its item page. The page draws it as eight cells under
// the list's headings: name, price, usual price, profit, pace, regularity, stock, demand.
struct ItemLine {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    Money price_each;
    Money usual_each;
    Figure profit_each;
    std::string per_hour;
    std::string regular;
    Tone regular_tone = Tone::plain;
    std::string for_sale;
    std::string demand;
    Tone demand_tone = Tone::plain;

    bool operator==(const ItemLine&) const = default;
};
TAVIK_RECORD(ItemLine, key, name, quality, price_each, usual_each, profit_each, per_hour, regular,
             regular_tone, for_sale, demand, demand_tone)

}  // namespace market::screens
