#pragma once

#include <variant>

#include "json/declare.hpp"
#include "market/screens/profession.hpp"

// The show and time-window choices that travel between the page, the program and the service. The
// program gives none of these words a meaning: it reads them, refuses what is not listed, and
// writes them again.
namespace market::screens {

// A time window.
enum class Within { hour, two_hours, four_hours, eight_hours, twelve_hours, day };
TAVIK_WORDS(Within, hour, two_hours, four_hours, eight_hours, twelve_hours, day)

struct WithinAskKept {
    bool operator==(const WithinAskKept&) const = default;
};
TAVIK_RECORD(WithinAskKept)

struct WithinAskSet {
    Within within = Within::hour;

    bool operator==(const WithinAskSet&) const = default;
};
TAVIK_RECORD(WithinAskSet, within)

// The time window of an ask: the one the service keeps, or a chosen one.
struct WithinAsk : std::variant<WithinAskKept, WithinAskSet> {
    using variant::variant;
};
TAVIK_UNION(WithinAsk, kind, kept, set)

// A flip tactic.
enum class Tactic {
    quick_flip,
    price_gap,
    vendor_flip,
    disenchant,
    camp_craft,
    cure_hide,
    combine_leather
};
TAVIK_WORDS(Tactic, quick_flip, price_gap, vendor_flip, disenchant, camp_craft, cure_hide,
            combine_leather)

struct ShowAll {
    bool operator==(const ShowAll&) const = default;
};
TAVIK_RECORD(ShowAll)

struct ShowAuctionHouse {
    bool operator==(const ShowAuctionHouse&) const = default;
};
TAVIK_RECORD(ShowAuctionHouse)

struct ShowProfession {
    Profession profession = Profession::alchemy;

    bool operator==(const ShowProfession&) const = default;
};
TAVIK_RECORD(ShowProfession, profession)

struct ShowTactic {
    Tactic tactic = Tactic::quick_flip;

    bool operator==(const ShowTactic&) const = default;
};
TAVIK_RECORD(ShowTactic, tactic)

// Which flips the board lists.
struct Show : std::variant<ShowAll, ShowAuctionHouse, ShowProfession, ShowTactic> {
    using variant::variant;
};
TAVIK_UNION(Show, kind, all, auction_house, profession, tactic)

}  // namespace market::screens
