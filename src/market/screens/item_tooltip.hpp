#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/widgets/money.hpp"
#include "market/screens/widgets/quality.hpp"

// The item tooltip card's answer: the game tooltip of one item, or the service's sentence when it
// has none. Every text on the card is the service's.
namespace market::screens {

// The style of a text row: plain, the flavour-text gold, or an item quality's colour. It has no
// "unknown", unlike `Quality`.
enum class LineTone { plain, flavor, poor, common, uncommon, rare, epic, legendary };
TAVIK_WORDS(LineTone, plain, flavor, poor, common, uncommon, rare, epic, legendary)

// `left` at the row's start, `right` right-aligned at its end.
struct TooltipLineText {
    std::string left;
    std::string right;
    LineTone tone = LineTone::plain;

    bool operator==(const TooltipLineText&) const = default;
};
TAVIK_RECORD(TooltipLineText, left, right, tone)

// The label, then the amount drawn as coins.
struct TooltipLineMoney {
    std::string label;
    Money money;

    bool operator==(const TooltipLineMoney&) const = default;
};
TAVIK_RECORD(TooltipLineMoney, label, money)

struct TooltipLine : std::variant<TooltipLineText, TooltipLineMoney> {
    using variant::variant;
};
TAVIK_UNION(TooltipLine, kind, text, money)

struct Tooltip {
    std::string name;
    Quality quality = Quality::unknown;
    std::vector<TooltipLine> lines;
    // The closing line naming where the tooltip text comes from.
    std::string source;

    bool operator==(const Tooltip&) const = default;
};
TAVIK_RECORD(Tooltip, name, quality, lines, source)

struct TooltipAnswerShown {
    Tooltip tooltip;

    bool operator==(const TooltipAnswerShown&) const = default;
};
TAVIK_RECORD(TooltipAnswerShown, tooltip)

// The service has no tooltip; the card shows `says` in its place.
struct TooltipAnswerMissing {
    std::string says;

    bool operator==(const TooltipAnswerMissing&) const = default;
};
TAVIK_RECORD(TooltipAnswerMissing, says)

struct TooltipAnswer : std::variant<TooltipAnswerShown, TooltipAnswerMissing> {
    using variant::variant;
};
TAVIK_UNION(TooltipAnswer, kind, shown, missing)

}  // namespace market::screens
