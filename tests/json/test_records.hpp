/*
 * Declares small records, enums and unions for the codec tests, each followed by a macro that
 * registers its fields, words or alternatives with the codec. A record's fields are listed in the
 * order the writer emits them and the order an array form is read in. A union names its tag member
 * first, then one word per alternative in the variant's order. Answer is the top-level union most
 * tests read, and it nests a panel union, shared widget records and fixed-width integers.
 */
#pragma once

// Records that exercise every kind the codec knows, for the codec's own tests.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "json/usize.hpp"
#include "market/screens/widgets/empty_state.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/stat_tile.hpp"
#include "market/screens/widgets/tone.hpp"

namespace codec_test {

using market::screens::EmptyState;
using market::screens::Figure;
using market::screens::Money;
using market::screens::Quality;
using market::screens::StatTile;
using market::screens::Tone;

enum class Slot { one, two, three, four };
// Words are matched exactly, and writing gives the word itself, as `three` for Slot::three.
TAVIK_WORDS(Slot, one, two, three, four)

struct LegendKey {
    std::string label;
    Slot slot = Slot::one;

    bool operator==(const LegendKey&) const = default;
};
TAVIK_RECORD(LegendKey, label, slot)

struct Tick {
    double at = 0;
    std::string label;

    bool operator==(const Tick&) const = default;
};
TAVIK_RECORD(Tick, at, label)

struct PanelMarksLines {
    std::vector<LegendKey> keys;

    bool operator==(const PanelMarksLines&) const = default;
};
TAVIK_RECORD(PanelMarksLines, keys)

struct PanelMarksBars {
    std::vector<LegendKey> keys;
    std::string width;

    bool operator==(const PanelMarksBars&) const = default;
};
TAVIK_RECORD(PanelMarksBars, keys, width)

struct PanelMarksBlank {
    bool operator==(const PanelMarksBlank&) const = default;
};
// A record with no fields. As a union alternative it is written as the tag alone,
// `{"kind":"blank"}`, and read from `["blank"]`.
TAVIK_RECORD(PanelMarksBlank)

struct PanelMarks : std::variant<PanelMarksLines, PanelMarksBars, PanelMarksBlank> {
    using variant::variant;
};
// The tag lives in a member named `kind`, and the words lines, bars and blank are bound to the
// variant's alternatives in order.
TAVIK_UNION(PanelMarks, kind, lines, bars, blank)

// A record with an ordinary field named "kind", which is no tag.
struct Lane {
    std::string kind;
    Quality quality = Quality::poor;

    bool operator==(const Lane&) const = default;
};
// The widget tests read this from `["","poor"]` and write it as `{"kind":"","quality":"poor"}`, so
// its own `kind` stays an ordinary member.
TAVIK_RECORD(Lane, kind, quality)

struct Counts {
    std::uint32_t flips = 0;
    std::uint64_t places = 0;
    std::int32_t level = 0;
    std::int64_t change = 0;
    tavik::json::usize chars;
    bool on = false;

    bool operator==(const Counts&) const = default;
};
// Covers unsigned and signed 32- and 64-bit integers, the codec's usize and a boolean, in that
// field order.
TAVIK_RECORD(Counts, flips, places, level, change, chars, on)

// C++ keywords as names: a field and words with a trailing underscore.
enum class Shuffle { long_, short_ };
TAVIK_WORDS(Shuffle, long_, short_)

struct Upload {
    bool new_ = false;
    Shuffle shuffle = Shuffle::long_;

    bool operator==(const Upload&) const = default;
};
TAVIK_RECORD(Upload, new_, shuffle)

struct Ready {
    std::vector<StatTile> tiles;
    std::vector<Tick> ticks;
    PanelMarks marks;
    Lane lane;

    bool operator==(const Ready&) const = default;
};
// When written, Ready's fields appear inline after the `kind` tag, not under a member of their
// own.
TAVIK_RECORD(Ready, tiles, ticks, marks, lane)

struct Empty {
    EmptyState empty;

    bool operator==(const Empty&) const = default;
};
// The single field is also named `empty`, so a written answer has `"kind":"empty"` followed by an
// `empty` member.
TAVIK_RECORD(Empty, empty)

struct InGame {
    Counts counts;
    Upload upload;

    bool operator==(const InGame&) const = default;
};
TAVIK_RECORD(InGame, counts, upload)

struct Answer : std::variant<Ready, Empty, InGame> {
    using variant::variant;
};
// The unknown-tag message lists ready, empty and in_game in this order.
TAVIK_UNION(Answer, kind, ready, empty, in_game)

// A plain record read as a whole answer, with an optional field.
enum class RefusalKind { sign_in, busy };
TAVIK_WORDS(RefusalKind, sign_in, busy)

struct Refusal {
    RefusalKind kind = RefusalKind::sign_in;
    std::string says;
    // An empty value is still written, as null, and a present one is written as its number.
    std::optional<std::uint64_t> retry_after_seconds;

    bool operator==(const Refusal&) const = default;
};
TAVIK_RECORD(Refusal, kind, says, retry_after_seconds)

// Fields that read as their defaults when absent.
enum class Pace { any, half, one };
TAVIK_WORDS(Pace, any, half, one)

struct FiltersSet {
    std::vector<Slot> on;
    Pace pace = Pace::any;
    Pace price = Pace::any;

    bool operator==(const FiltersSet&) const = default;
};
TAVIK_RECORD(FiltersSet, on, pace, price)
TAVIK_DEFAULTED(FiltersSet, pace, price)

struct FiltersDefaults {
    bool operator==(const FiltersDefaults&) const = default;
};
TAVIK_RECORD(FiltersDefaults)

struct Filters : std::variant<FiltersDefaults, FiltersSet> {
    using variant::variant;
};
TAVIK_UNION(Filters, kind, defaults, set)

// A plain record that a command takes as an argument.
struct Sort {
    Slot by = Slot::one;
    bool descending = false;

    bool operator==(const Sort&) const = default;
};
TAVIK_RECORD(Sort, by, descending)

}  // namespace codec_test
