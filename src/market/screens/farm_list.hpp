#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/farm_filter.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/quality.hpp"

// The farmable mobs that match the filter, each opening into a table of its drops, or the
// service's sentence when none match.
namespace market::screens {

// What choosing a column heading asks for; choosing the current sort column flips the direction
// instead.
struct FarmSortHead {
    FarmSortBy by = FarmSortBy::per_kill;
    bool descending_first = false;

    bool operator==(const FarmSortHead&) const = default;
};
TAVIK_RECORD(FarmSortHead, by, descending_first)

// An item a mob drops; choosing it opens the item page of `key`.
struct FarmDrop {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<Cell> cells;

    bool operator==(const FarmDrop&) const = default;
};
TAVIK_RECORD(FarmDrop, key, name, quality, cells)

// One mob; the page keeps at most one open and knows it by `npc`.
struct FarmRow {
    std::string npc;
    std::string name;
    std::vector<Cell> cells;
    std::vector<FarmDrop> drops;

    bool operator==(const FarmRow&) const = default;
};
TAVIK_RECORD(FarmRow, npc, name, cells, drops)

// `sorts` lines up with `columns` and may be shorter; no count is compared with another.
struct FarmTable {
    std::string mob_heading;
    Fit mob_fit;
    FarmSortHead mob_sort;
    std::vector<Heading> columns;
    std::vector<FarmSortHead> sorts;
    Heading drop_heading;
    std::vector<Heading> drop_columns;
    std::vector<FarmRow> rows;

    bool operator==(const FarmTable&) const = default;
};
TAVIK_RECORD(FarmTable, mob_heading, mob_fit, mob_sort, columns, sorts, drop_heading, drop_columns,
             rows)

struct FarmListRows {
    FarmTable table;

    bool operator==(const FarmListRows&) const = default;
};
TAVIK_RECORD(FarmListRows, table)

struct FarmListNone {
    std::string says;

    bool operator==(const FarmListNone&) const = default;
};
TAVIK_RECORD(FarmListNone, says)

struct FarmList : std::variant<FarmListRows, FarmListNone> {
    using variant::variant;
};
TAVIK_UNION(FarmList, kind, rows, none)

}  // namespace market::screens
