#pragma once

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"

// The item list's orders and headings. The program gives no order a meaning: the service sorts.
namespace market::screens {

// The order the page asks the item list in; the page starts with `sales`.
enum class ItemSort { sales, profit, stock, demand, price, name };
TAVIK_WORDS(ItemSort, sales, profit, stock, demand, price, name)

// A heading whose click asks the list again in its `sort`; `state` marks the order in force.
struct ColumnSortable {
    std::string label;
    std::string hint;
    ItemSort sort = ItemSort::sales;
    ChoiceState state = ChoiceState::other;

    bool operator==(const ColumnSortable&) const = default;
};
TAVIK_RECORD(ColumnSortable, label, hint, sort, state)

struct ColumnFixed {
    std::string label;
    std::string hint;

    bool operator==(const ColumnFixed&) const = default;
};
TAVIK_RECORD(ColumnFixed, label, hint)

// One heading of the item list; `label` is also its identity on the page.
struct Column : std::variant<ColumnSortable, ColumnFixed> {
    using variant::variant;
};
TAVIK_UNION(Column, kind, sortable, fixed)

}  // namespace market::screens
