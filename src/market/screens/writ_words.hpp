#pragma once

#include "json/declare.hpp"

// The two choices of the writ board and the ask that carries them. The service alone gives the
// words their meaning; the program reads them, refuses what is not listed, and writes them again.
namespace market::screens {

// Which of the writs' items the route keeps.
enum class WritKeep { cheapest_quarter, cheaper_half, every };
TAVIK_WORDS(WritKeep, cheapest_quarter, cheaper_half, every)

// How far the route may go out of its way for a writ.
enum class WritDetour { every, twenty_five, fifty, hundred };
TAVIK_WORDS(WritDetour, every, twenty_five, fifty, hundred)

// The body of both the board's ask and the trip's.
struct WritAsk {
    WritKeep keep = WritKeep::cheaper_half;
    WritDetour detour = WritDetour::fifty;

    bool operator==(const WritAsk&) const = default;
};
TAVIK_RECORD(WritAsk, keep, detour)

}  // namespace market::screens
