#pragma once

#include <string>
#include <vector>

#include "json/declare.hpp"

// The farming filter as the player sets it on the page and as the service applied it. The program
// never interprets it: the limits stay the text that was typed, and the service judges them.
namespace market::screens {

// A numeric column of the mob table that a bound can limit.
enum class FarmField { level, spawns, respawn, per_kill, chance, kills, sold };
TAVIK_WORDS(FarmField, level, spawns, respawn, per_kill, chance, kills, sold)

// "any" puts no limit on the kind of mob.
enum class MobKind { any, normal, elite, rare, rare_elite, boss };
TAVIK_WORDS(MobKind, any, normal, elite, rare, rare_elite, boss)

// A column the mob table can be ordered by; "mob" is the mob-name column.
enum class FarmSortBy {
    mob,
    level,
    zone,
    kind,
    spawns,
    respawn,
    per_kill,
    best_drop,
    chance,
    kills,
    sold,
    kills_for
};
TAVIK_WORDS(FarmSortBy, mob, level, zone, kind, spawns, respawn, per_kill, best_drop, chance, kills,
            sold, kills_for)

// Limits exactly as typed; an empty one leaves that side open.
struct FarmBound {
    FarmField field = FarmField::level;
    std::string from;
    std::string to;

    bool operator==(const FarmBound&) const = default;
};
TAVIK_RECORD(FarmBound, field, from, to)

struct FarmSort {
    FarmSortBy by = FarmSortBy::per_kill;
    bool descending = true;

    bool operator==(const FarmSort&) const = default;
};
TAVIK_RECORD(FarmSort, by, descending)

// Empty texts mean no condition. Repeated bound fields are kept, in their order.
struct FarmFilter {
    std::string zone;
    MobKind kind = MobKind::any;
    std::string mob;
    std::string item;
    std::vector<FarmBound> bounds;
    FarmSort sort;

    bool operator==(const FarmFilter&) const = default;
};
TAVIK_RECORD(FarmFilter, zone, kind, mob, item, bounds, sort)

}  // namespace market::screens
