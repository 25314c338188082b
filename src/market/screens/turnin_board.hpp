#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/empty_state.hpp"

// The turn-in board as the service sends it and the page shows it, and the ask that brings it.
// The service alone gives the sort and show words their meaning.
namespace market::screens {

enum class TurnInSort { most_traded, cheapest, level };
TAVIK_WORDS(TurnInSort, most_traded, cheapest, level)

enum class TurnInShow { listed, repeatable, every };
TAVIK_WORDS(TurnInShow, listed, repeatable, every)

struct TurnInAsk {
    TurnInSort sort = TurnInSort::most_traded;
    TurnInShow show = TurnInShow::listed;

    bool operator==(const TurnInAsk&) const = default;
};
TAVIK_RECORD(TurnInAsk, sort, show)

// A button of the sort row; pressing it asks the board again with its word.
struct TurnInSortChoice {
    TurnInSort sort = TurnInSort::most_traded;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const TurnInSortChoice&) const = default;
};
TAVIK_RECORD(TurnInSortChoice, sort, label, state)

struct TurnInShowChoice {
    TurnInShow show = TurnInShow::listed;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const TurnInShowChoice&) const = default;
};
TAVIK_RECORD(TurnInShowChoice, show, label, state)

// One quest; `quest` is the identifier the page hands back to ask for the quest's sources.
struct TurnInRow {
    std::string quest;
    std::string key;
    std::string name;
    std::vector<Cell> cells;

    bool operator==(const TurnInRow&) const = default;
};
TAVIK_RECORD(TurnInRow, quest, key, name, cells)

struct TurnInTable {
    Heading quest_heading;
    std::vector<Heading> columns;
    std::vector<TurnInRow> rows;

    bool operator==(const TurnInTable&) const = default;
};
TAVIK_RECORD(TurnInTable, quest_heading, columns, rows)

struct TurnInBoard {
    std::string title;
    std::string says;
    std::string sort_label;
    std::vector<TurnInSortChoice> sorts;
    std::string show_label;
    std::vector<TurnInShowChoice> shows;
    TurnInTable table;

    bool operator==(const TurnInBoard&) const = default;
};
TAVIK_RECORD(TurnInBoard, title, says, sort_label, sorts, show_label, shows, table)

struct TurnInAnswerReady {
    TurnInBoard board;

    bool operator==(const TurnInAnswerReady&) const = default;
};
TAVIK_RECORD(TurnInAnswerReady, board)

struct TurnInAnswerEmpty {
    EmptyState empty;

    bool operator==(const TurnInAnswerEmpty&) const = default;
};
TAVIK_RECORD(TurnInAnswerEmpty, empty)

// The service's answer for the Turn-ins screen, handed to the page as it came.
struct TurnInAnswer : std::variant<TurnInAnswerReady, TurnInAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(TurnInAnswer, kind, ready, empty)

}  // namespace market::screens
