#pragma once

#include "json/declare.hpp"

namespace market::screens {

// Which of the page's four series colours a line, bar, legend key or tip row is drawn in.
enum class Slot { one, two, three, four };
TAVIK_WORDS(Slot, one, two, three, four)

}  // namespace market::screens
