#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/crate_sort.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/quality.hpp"

// The crate board as the service sends it and the page shows it, and the ask that brings it: a
// table of crates, each opening into a table of the bundles it holds.
namespace market::screens {

// What the page asks the board with: the sort it wants, passed on unchanged.
struct CrateAsk {
    CrateSort sort;

    bool operator==(const CrateAsk&) const = default;
};
TAVIK_RECORD(CrateAsk, sort)

// A bundle whose item has an item page, opened by `key`.
struct CrateBundleListed {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<Cell> cells;

    bool operator==(const CrateBundleListed&) const = default;
};
TAVIK_RECORD(CrateBundleListed, key, name, quality, cells)

// A bundle shown as plain text, not a link.
struct CrateBundleUnlisted {
    std::string name;
    std::vector<Cell> cells;

    bool operator==(const CrateBundleUnlisted&) const = default;
};
TAVIK_RECORD(CrateBundleUnlisted, name, cells)

struct CrateBundle : std::variant<CrateBundleListed, CrateBundleUnlisted> {
    using variant::variant;
};
TAVIK_UNION(CrateBundle, kind, listed, unlisted)

// One crate; the page keeps at most one open and knows it by `key`.
struct CrateRow {
    std::string key;
    std::string name;
    std::vector<Cell> cells;
    std::vector<CrateBundle> bundles;

    bool operator==(const CrateRow&) const = default;
};
TAVIK_RECORD(CrateRow, key, name, cells, bundles)

// The page sizes the crate column by `crate_fit`, not by the width inside `crate_heading`. `sorts`
// lines up with `columns` and may be shorter; no count is compared with another.
struct CrateTable {
    Heading crate_heading;
    Fit crate_fit;
    CrateSortHead crate_sort;
    std::vector<Heading> columns;
    std::vector<CrateSortHead> sorts;
    Heading bundle_heading;
    std::vector<Heading> bundle_columns;
    std::vector<CrateRow> rows;

    bool operator==(const CrateTable&) const = default;
};
TAVIK_RECORD(CrateTable, crate_heading, crate_fit, crate_sort, columns, sorts, bundle_heading,
             bundle_columns, rows)

struct CrateBoard {
    std::string title;
    std::string says;
    CrateSort sort;
    CrateTable table;

    bool operator==(const CrateBoard&) const = default;
};
TAVIK_RECORD(CrateBoard, title, says, sort, table)

struct CrateAnswerReady {
    CrateBoard board;

    bool operator==(const CrateAnswerReady&) const = default;
};
TAVIK_RECORD(CrateAnswerReady, board)

struct CrateAnswerEmpty {
    EmptyState empty;

    bool operator==(const CrateAnswerEmpty&) const = default;
};
TAVIK_RECORD(CrateAnswerEmpty, empty)

// The service's answer for the Crates screen, handed to the page as it came.
struct CrateAnswer : std::variant<CrateAnswerReady, CrateAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(CrateAnswer, kind, ready, empty)

}  // namespace market::screens
