#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"

// The market board as the service sends it and the page shows it: figure tiles, the items that
// sell fastest and the player's own recent scans. Counts, rates and times are display text.
namespace market::screens {

// One item that sells fast; `key` opens its item page.
struct FastRow {
    std::string key;
    std::string name;
    Quality quality = Quality::unknown;
    std::string per_hour;
    Money price_each;
    std::string for_sale;

    bool operator==(const FastRow&) const = default;
};
TAVIK_RECORD(FastRow, key, name, quality, per_hour, price_each, for_sale)

struct FastListRows {
    std::vector<FastRow> rows;

    bool operator==(const FastListRows&) const = default;
};
TAVIK_RECORD(FastListRows, rows)

struct FastListNone {
    std::string says;

    bool operator==(const FastListNone&) const = default;
};
TAVIK_RECORD(FastListNone, says)

// The items selling fastest, or the service's sentence in place of the table.
struct FastList : std::variant<FastListRows, FastListNone> {
    using variant::variant;
};
TAVIK_UNION(FastList, kind, rows, none)

// One of the player's scans, with what sold since the scan before it.
struct ScanLine {
    std::string when;
    std::string since;
    Figure sold;

    bool operator==(const ScanLine&) const = default;
};
TAVIK_RECORD(ScanLine, when, since, sold)

struct MarketBoard {
    std::vector<StatTile> tiles;
    FastList fastest;
    std::vector<ScanLine> scans;

    bool operator==(const MarketBoard&) const = default;
};
TAVIK_RECORD(MarketBoard, tiles, fastest, scans)

struct MarketAnswerReady {
    MarketBoard board;

    bool operator==(const MarketAnswerReady&) const = default;
};
TAVIK_RECORD(MarketAnswerReady, board)

struct MarketAnswerEmpty {
    EmptyState empty;

    bool operator==(const MarketAnswerEmpty&) const = default;
};
TAVIK_RECORD(MarketAnswerEmpty, empty)

// The service's answer for the market screen, handed to the page as it came.
struct MarketAnswer : std::variant<MarketAnswerReady, MarketAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(MarketAnswer, kind, ready, empty)

}  // namespace market::screens
