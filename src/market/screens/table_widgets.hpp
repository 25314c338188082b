#pragma once

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "json/usize.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/tone.hpp"

// The pieces every table and choice row of a board is built of.
namespace market::screens {

// Whether an entry of a choice row or menu is the chosen one.
enum class ChoiceState { current, other };
TAVIK_WORDS(ChoiceState, current, other)

struct FitChars {
    tavik::json::usize chars;

    bool operator==(const FitChars&) const = default;
};
TAVIK_RECORD(FitChars, chars)

struct FitFills {
    bool operator==(const FitFills&) const = default;
};
TAVIK_RECORD(FitFills)

// A column's width: so many characters, or what remains of the table.
struct Fit : std::variant<FitChars, FitFills> {
    using variant::variant;
};
TAVIK_UNION(Fit, kind, chars, fills)

// A column heading: its text, its hover text and its width.
struct Heading {
    std::string label;
    std::string hint;
    Fit fit;

    bool operator==(const Heading&) const = default;
};
TAVIK_RECORD(Heading, label, hint, fit)

// One value of a table row, under the heading of the same position.
struct Cell {
    Figure figure;
    Tone tone = Tone::plain;

    bool operator==(const Cell&) const = default;
};
TAVIK_RECORD(Cell, figure, tone)

}  // namespace market::screens
