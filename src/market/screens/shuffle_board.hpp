#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/profession.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/tone.hpp"

// The shuffle board: the best shuffles over all professions and one tile per profession.
namespace market::screens {

// Whether a profession pays; a tile that does not is drawn dimmed.
enum class Pays { yes, no };
TAVIK_WORDS(Pays, yes, no)

// One row of the best shuffles; picking it opens its profession's page.
struct TopRow {
    std::string key;
    Profession profession = Profession::alchemy;
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<std::string> needs;
    std::string recipe_from;
    Tone recipe_tone = Tone::plain;
    Figure recipe_price;
    Figure materials;
    Figure keep;
    Figure profit;
    std::string sold;

    bool operator==(const TopRow&) const = default;
};
TAVIK_RECORD(TopRow, key, profession, name, quality, needs, recipe_from, recipe_tone, recipe_price,
             materials, keep, profit, sold)

// The table of the best shuffles; `none` stands in its place while it has no rows.
struct TopShuffles {
    std::string title;
    std::vector<std::string> headings;
    std::vector<TopRow> rows;
    std::string none;

    bool operator==(const TopShuffles&) const = default;
};
TAVIK_RECORD(TopShuffles, title, headings, rows, none)

// A profession tile; `holds` says what the profession's page holds.
struct ProfessionCard {
    Profession profession = Profession::alchemy;
    std::string name;
    std::string holds;
    Pays pays = Pays::yes;

    bool operator==(const ProfessionCard&) const = default;
};
TAVIK_RECORD(ProfessionCard, profession, name, holds, pays)

struct ShuffleBoard {
    std::string title;
    std::string says;
    TopShuffles top;
    std::vector<ProfessionCard> cards;

    bool operator==(const ShuffleBoard&) const = default;
};
TAVIK_RECORD(ShuffleBoard, title, says, top, cards)

struct ShuffleAnswerReady {
    ShuffleBoard board;

    bool operator==(const ShuffleAnswerReady&) const = default;
};
TAVIK_RECORD(ShuffleAnswerReady, board)

struct ShuffleAnswerEmpty {
    EmptyState empty;

    bool operator==(const ShuffleAnswerEmpty&) const = default;
};
TAVIK_RECORD(ShuffleAnswerEmpty, empty)

// The service's answer for the shuffle board, handed to the page as it came.
struct ShuffleAnswer : std::variant<ShuffleAnswerReady, ShuffleAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(ShuffleAnswer, kind, ready, empty)

}  // namespace market::screens
