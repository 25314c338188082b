#pragma once

#include "json/declare.hpp"

namespace market::screens {

// One of the crafting and gathering professions; the page picks a profession's picture by it.
enum class Profession {
    alchemy,
    blacksmithing,
    cooking,
    enchanting,
    engineering,
    first_aid,
    fishing,
    herbalism,
    leatherworking,
    mining,
    skinning,
    tailoring,
};
TAVIK_WORDS(Profession, alchemy, blacksmithing, cooking, enchanting, engineering, first_aid,
            fishing, herbalism, leatherworking, mining, skinning, tailoring)

// The order in which a profession page lists its shuffles; a profession opens with `most_each`.
enum class ProfessionSort { most_each, fewest_steps };
TAVIK_WORDS(ProfessionSort, most_each, fewest_steps)

}  // namespace market::screens
