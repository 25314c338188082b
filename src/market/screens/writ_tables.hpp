#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"

// The two tables of the writ board: the route, stop by stop, and the writs.
namespace market::screens {

// One stop of the route; its cells stand under the route's further columns.
struct WritStop {
    std::string place;
    std::vector<Cell> cells;

    bool operator==(const WritStop&) const = default;
};
TAVIK_RECORD(WritStop, place, cells)

struct WritRoute {
    Heading heading;
    std::vector<Heading> columns;
    std::vector<WritStop> stops;

    bool operator==(const WritRoute&) const = default;
};
TAVIK_RECORD(WritRoute, heading, columns, stops)

// One writ: `key` opens its item, `copy` is what its copy button puts on the clipboard.
struct WritRow {
    std::string key;
    std::string name;
    std::string copy;
    std::vector<Cell> cells;

    bool operator==(const WritRow&) const = default;
};
TAVIK_RECORD(WritRow, key, name, copy, cells)

struct WritTable {
    Heading writ_heading;
    std::vector<Heading> columns;
    std::vector<WritRow> rows;

    bool operator==(const WritTable&) const = default;
};
TAVIK_RECORD(WritTable, writ_heading, columns, rows)

}  // namespace market::screens
