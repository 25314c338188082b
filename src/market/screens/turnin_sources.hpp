#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/quality.hpp"

// Where the items of one quest drop, asked when the player opens a row of the turn-in board.
namespace market::screens {

// The quest's identifier exactly as the board gave it.
struct QuestAsk {
    std::string quest;

    bool operator==(const QuestAsk&) const = default;
};
TAVIK_RECORD(QuestAsk, quest)

// One item of the quest; `key` opens its item page.
struct TurnInSourceRow {
    std::string key;
    std::string item;
    Quality quality = Quality::unknown;
    std::vector<Cell> cells;

    bool operator==(const TurnInSourceRow&) const = default;
};
TAVIK_RECORD(TurnInSourceRow, key, item, quality, cells)

struct TurnInSources {
    std::string says;
    Heading item_heading;
    std::vector<Heading> columns;
    std::vector<TurnInSourceRow> rows;

    bool operator==(const TurnInSources&) const = default;
};
TAVIK_RECORD(TurnInSources, says, item_heading, columns, rows)

struct TurnInSourcesAnswerReady {
    TurnInSources sources;

    bool operator==(const TurnInSourcesAnswerReady&) const = default;
};
TAVIK_RECORD(TurnInSourcesAnswerReady, sources)

// Nothing to show for the quest; `says` is the line the page shows instead.
struct TurnInSourcesAnswerGone {
    std::string says;

    bool operator==(const TurnInSourcesAnswerGone&) const = default;
};
TAVIK_RECORD(TurnInSourcesAnswerGone, says)

struct TurnInSourcesAnswer : std::variant<TurnInSourcesAnswerReady, TurnInSourcesAnswerGone> {
    using variant::variant;
};
TAVIK_UNION(TurnInSourcesAnswer, kind, ready, gone)

}  // namespace market::screens
