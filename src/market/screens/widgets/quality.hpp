#pragma once

#include "json/declare.hpp"

namespace market::screens {

// An item's quality grade as the game names it; "unknown" when the service cannot tell.
enum class Quality { poor, common, uncommon, rare, epic, legendary, unknown };
TAVIK_WORDS(Quality, poor, common, uncommon, rare, epic, legendary, unknown)

}  // namespace market::screens
