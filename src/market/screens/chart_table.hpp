#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/figure.hpp"

// The figures behind a chart, shown folded under the chart. A row's cells need not match the head.
namespace market::screens {

struct TableRow {
    std::vector<Figure> cells;

    bool operator==(const TableRow&) const = default;
};
TAVIK_RECORD(TableRow, cells)

struct DataTable {
    std::vector<std::string> head;
    std::vector<TableRow> rows;

    bool operator==(const DataTable&) const = default;
};
TAVIK_RECORD(DataTable, head, rows)

}  // namespace market::screens
