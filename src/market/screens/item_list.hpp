#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/item_list_line.hpp"
#include "market/screens/item_list_words.hpp"
#include "market/screens/widgets/empty_state.hpp"

// The item list as the service sends it and the page shows it, and the ask that brings it.
namespace market::screens {

// The page's order and its search text exactly as typed; the service searches and sorts.
struct ItemListAsk {
    ItemSort sort = ItemSort::sales;
    std::string asked;

    bool operator==(const ItemListAsk&) const = default;
};
TAVIK_RECORD(ItemListAsk, sort, asked)

struct ItemList {
    std::string shown;
    std::vector<Column> columns;
    std::vector<ItemLine> rows;

    bool operator==(const ItemList&) const = default;
};
TAVIK_RECORD(ItemList, shown, columns, rows)

struct ItemListAnswerReady {
    ItemList list;

    bool operator==(const ItemListAnswerReady&) const = default;
};
TAVIK_RECORD(ItemListAnswerReady, list)

struct ItemListAnswerEmpty {
    EmptyState empty;

    bool operator==(const ItemListAnswerEmpty&) const = default;
};
TAVIK_RECORD(ItemListAnswerEmpty, empty)

// The service's answer for the Items screen, handed to the page as it came.
struct ItemListAnswer : std::variant<ItemListAnswerReady, ItemListAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(ItemListAnswer, kind, ready, empty)

}  // namespace market::screens
