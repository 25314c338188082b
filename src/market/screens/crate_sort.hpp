#pragma once

#include "json/declare.hpp"

// The crate table's sort: the page asks with it, the service reports it, and every sortable column
// carries the word that asks for it. The service alone gives the words their meaning.
namespace market::screens {

// A sortable column of the crate table.
enum class CrateSortBy { crate, coins, price, fill, fill_cost, net, per_coin, for_sale };
TAVIK_WORDS(CrateSortBy, crate, coins, price, fill, fill_cost, net, per_coin, for_sale)

struct CrateSort {
    CrateSortBy by = CrateSortBy::per_coin;
    bool descending = false;

    bool operator==(const CrateSort&) const = default;
};
TAVIK_RECORD(CrateSort, by, descending)

// What choosing a column heading asks for; choosing the current sort column flips the direction
// instead.
struct CrateSortHead {
    CrateSortBy by = CrateSortBy::per_coin;
    bool descending_first = false;

    bool operator==(const CrateSortHead&) const = default;
};
TAVIK_RECORD(CrateSortHead, by, descending_first)

}  // namespace market::screens
