#pragma once

#include "json/declare.hpp"

namespace market::screens {

// A colour word; "gold" also marks a tile as a gold tile and a table cell as a profit cell.
enum class Tone { plain, quiet, gold, up, down, caution };
TAVIK_WORDS(Tone, plain, quiet, gold, up, down, caution)

}  // namespace market::screens
