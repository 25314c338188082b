#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/figure.hpp"
#include "market/screens/widgets/quality.hpp"
#include "market/screens/widgets/tone.hpp"

// The pieces of a shuffle card: labelled figures, the chain's lanes and toned sentences.
namespace market::screens {

// A labelled figure.
struct Take {
    std::string label;
    Figure figure;
    Tone tone = Tone::plain;

    bool operator==(const Take&) const = default;
};
TAVIK_RECORD(Take, label, figure, tone)

// Which kind of stage of the chain a lane is.
enum class LaneKind { buy, make, disenchant, sell };
TAVIK_WORDS(LaneKind, buy, make, disenchant, sell)

struct LaneLine {
    std::string count;
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<Figure> says;

    bool operator==(const LaneLine&) const = default;
};
TAVIK_RECORD(LaneLine, count, name, quality, says)

// One stage of the chain; `number` is the service's text.
struct Lane {
    std::string number;
    std::string verb;
    std::string who;
    LaneKind kind = LaneKind::buy;
    std::vector<LaneLine> lines;

    bool operator==(const Lane&) const = default;
};
TAVIK_RECORD(Lane, number, verb, who, kind, lines)

// A toned sentence: a card's note or tag.
struct Note {
    Tone tone = Tone::plain;
    std::string says;

    bool operator==(const Note&) const = default;
};
TAVIK_RECORD(Note, tone, says)

}  // namespace market::screens
