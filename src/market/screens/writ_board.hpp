#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/table_widgets.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/writ_tables.hpp"
#include "market/screens/writ_words.hpp"

// The writ board as the service sends it and the page shows it.
namespace market::screens {

// A button of the keep row; pressing it asks the board again with its word.
struct WritKeepChoice {
    WritKeep keep = WritKeep::cheaper_half;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const WritKeepChoice&) const = default;
};
TAVIK_RECORD(WritKeepChoice, keep, label, state)

// A button of the detour row.
struct WritDetourChoice {
    WritDetour detour = WritDetour::fifty;
    std::string label;
    ChoiceState state = ChoiceState::other;

    bool operator==(const WritDetourChoice&) const = default;
};
TAVIK_RECORD(WritDetourChoice, detour, label, state)

struct WritBoard {
    std::string title;
    std::string says;
    std::string send_label;
    std::string send_hint;
    std::string keep_label;
    std::vector<WritKeepChoice> keeps;
    std::string detour_label;
    std::vector<WritDetourChoice> detours;
    WritRoute route;
    WritTable table;

    bool operator==(const WritBoard&) const = default;
};
TAVIK_RECORD(WritBoard, title, says, send_label, send_hint, keep_label, keeps, detour_label,
             detours, route, table)

struct WritAnswerReady {
    WritBoard board;

    bool operator==(const WritAnswerReady&) const = default;
};
TAVIK_RECORD(WritAnswerReady, board)

struct WritAnswerEmpty {
    EmptyState empty;

    bool operator==(const WritAnswerEmpty&) const = default;
};
TAVIK_RECORD(WritAnswerEmpty, empty)

// The service's answer for the Writs screen, handed to the page as it came.
struct WritAnswer : std::variant<WritAnswerReady, WritAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(WritAnswer, kind, ready, empty)

}  // namespace market::screens
