/*
 * Describes the flip board's table as the service sends it: a FlipList holds either a FlipTable of
 * headings and rows, or only the service's sentence. Each FlipTableRow pairs its cells with a
 * RowSend that tells whether its flip is ready to send, already in the game, or refused. All of
 * these types compare by value through defaulted equality.
 */
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/quality.hpp"

// The flip table of the flip board, or the service's sentence when there is none.
namespace market::screens {

struct RowSendReady {
    std::string flip;
    std::string says;

    bool operator==(const RowSendReady&) const = default;
};
TAVIK_RECORD(RowSendReady, flip, says)

struct RowSendInGame {
    std::string flip;
    std::string says;

    bool operator==(const RowSendInGame&) const = default;
};
TAVIK_RECORD(RowSendInGame, flip, says)

struct RowSendRefused {
    // Unlike the other two send states, it has no `flip`, so a refused row names no flip for a
    // command and holds only its sentence.
    std::string says;

    bool operator==(const RowSendRefused&) const = default;
};
TAVIK_RECORD(RowSendRefused, says)

// A row's send state: which command its button runs, if any; `flip` names the flip for it.
struct RowSend : std::variant<RowSendReady, RowSendInGame, RowSendRefused> {
    using variant::variant;
};
TAVIK_UNION(RowSend, kind, ready, in_game, refused)

struct FlipTableRow {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<Cell> cells;
    RowSend send;

    bool operator==(const FlipTableRow&) const = default;
};
TAVIK_RECORD(FlipTableRow, key, name, quality, cells, send)

struct FlipTable {
    std::string item_heading;
    Fit item_fit;
    std::vector<Heading> columns;
    // Kept apart from `columns`, as each row keeps its `send` apart from its `cells`.
    Heading send_heading;
    std::vector<FlipTableRow> rows;

    bool operator==(const FlipTable&) const = default;
};
TAVIK_RECORD(FlipTable, item_heading, item_fit, columns, send_heading, rows)

struct FlipListRows {
    FlipTable table;

    bool operator==(const FlipListRows&) const = default;
};
TAVIK_RECORD(FlipListRows, table)

struct FlipListNone {
    std::string says;

    bool operator==(const FlipListNone&) const = default;
};
TAVIK_RECORD(FlipListNone, says)

struct FlipList : std::variant<FlipListRows, FlipListNone> {
    using variant::variant;
};
TAVIK_UNION(FlipList, kind, rows, none)

}  // namespace market::screens
