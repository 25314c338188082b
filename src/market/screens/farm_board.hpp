#pragma once

#include <string>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "market/screens/farm_filter.hpp"
#include "market/screens/farm_list.hpp"
#include "market/screens/widgets/empty_state.hpp"

// The farming board as the service sends it and the page shows it, and the ask that brings it.
namespace market::screens {

struct FarmKeepSaved {
    bool operator==(const FarmKeepSaved&) const = default;
};
TAVIK_RECORD(FarmKeepSaved)
TAVIK_UNIT(FarmKeepSaved)

struct FarmKeepAsked {
    bool operator==(const FarmKeepAsked&) const = default;
};
TAVIK_RECORD(FarmKeepAsked)
TAVIK_UNIT(FarmKeepAsked)

struct FarmKeepSave {
    bool operator==(const FarmKeepSave&) const = default;
};
TAVIK_RECORD(FarmKeepSave)
TAVIK_UNIT(FarmKeepSave)

// Which filter the service applies and keeps for the player; the program passes the word on.
// Only the tag counts: whatever stands beside it is skipped.
struct FarmKeep : std::variant<FarmKeepSaved, FarmKeepAsked, FarmKeepSave> {
    using variant::variant;
};
TAVIK_UNION(FarmKeep, kind, saved, asked, save)

struct FarmAsk {
    FarmFilter filter;
    FarmKeep keep;

    bool operator==(const FarmAsk&) const = default;
};
TAVIK_RECORD(FarmAsk, filter, keep)

// A bound row of the filter form; `wrong` is empty while the bound entered for `field` is
// acceptable, else it says what is wrong with it.
struct FarmFilterRow {
    FarmField field = FarmField::level;
    std::string label;
    std::string unit;
    std::string wrong;

    bool operator==(const FarmFilterRow&) const = default;
};
TAVIK_RECORD(FarmFilterRow, field, label, unit, wrong)

// An option of the zone choice. The page selects by `zone`, not by `chosen`.
struct FarmZone {
    std::string zone;
    std::string said;
    bool chosen = false;

    bool operator==(const FarmZone&) const = default;
};
TAVIK_RECORD(FarmZone, zone, said, chosen)

struct FarmKindChoice {
    MobKind kind = MobKind::any;
    std::string said;

    bool operator==(const FarmKindChoice&) const = default;
};
TAVIK_RECORD(FarmKindChoice, kind, said)

// `filter` is the filter the service applied; the page edits a copy of it.
struct FarmBoard {
    std::string title;
    std::string says;
    std::vector<FarmFilterRow> filters;
    std::string zone_heading;
    std::vector<FarmZone> zones;
    std::string kind_heading;
    std::vector<FarmKindChoice> kinds;
    std::string mob_heading;
    std::string item_heading;
    FarmFilter filter;
    FarmList list;

    bool operator==(const FarmBoard&) const = default;
};
TAVIK_RECORD(FarmBoard, title, says, filters, zone_heading, zones, kind_heading, kinds, mob_heading,
             item_heading, filter, list)

struct FarmAnswerReady {
    FarmBoard board;

    bool operator==(const FarmAnswerReady&) const = default;
};
TAVIK_RECORD(FarmAnswerReady, board)

struct FarmAnswerEmpty {
    EmptyState empty;

    bool operator==(const FarmAnswerEmpty&) const = default;
};
TAVIK_RECORD(FarmAnswerEmpty, empty)

// The service's answer for the farming screen, handed to the page as it came.
struct FarmAnswer : std::variant<FarmAnswerReady, FarmAnswerEmpty> {
    using variant::variant;
};
TAVIK_UNION(FarmAnswer, kind, ready, empty)

}  // namespace market::screens
