#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"

namespace market::screens {

// The metal of a coin group; the page draws a coin of that colour after the number.
enum class CoinUnit { gold, silver, copper };
TAVIK_WORDS(CoinUnit, gold, silver, copper)

// One coin group of an amount: its number as display text, shown unchanged.
struct Coin {
    std::string amount;
    CoinUnit unit = CoinUnit::gold;

    bool operator==(const Coin&) const = default;
};
TAVIK_RECORD(Coin, amount, unit)

// An amount ready for display, never a number: the service splits it into coin groups and says
// it whole; the program passes both through unread.
struct Money {
    std::vector<Coin> coins;
    std::string said;

    bool operator==(const Money&) const = default;
};
TAVIK_RECORD(Money, coins, said)

}  // namespace market::screens
