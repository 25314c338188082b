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

}  // namespace market::screens
