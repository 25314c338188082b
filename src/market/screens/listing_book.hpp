#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/money.hpp"

// The item page's "Listed now" pane: the listings on sale, one line per price level.
namespace market::screens {

struct BookRow {
    Money price_each;
    std::string for_sale;
    // The level's share as a CSS width for the line's bar.
    std::string share;

    bool operator==(const BookRow&) const = default;
};
TAVIK_RECORD(BookRow, price_each, for_sale, share)

struct BookViewRows {
    std::vector<BookRow> rows;
    // The closing line under the table.
    std::string more;

    bool operator==(const BookViewRows&) const = default;
};
TAVIK_RECORD(BookViewRows, rows, more)

struct BookViewNone {
    std::string says;

    bool operator==(const BookViewNone&) const = default;
};
TAVIK_RECORD(BookViewNone, says)

struct BookView : std::variant<BookViewRows, BookViewNone> {
    using variant::variant;
};
TAVIK_UNION(BookView, kind, rows, none)

}  // namespace market::screens
