#pragma once

#include <cstdint>
#include <string>

#include "json/declare.hpp"

namespace market::screens {

// What the service prepares for the in-game addon: the whole "Data.lua", the data folder's table
// of contents, and how many flips the plan holds (only ever logged).
struct GameFiles {
    std::string data;
    std::string toc;
    std::uint32_t flips = 0;

    bool operator==(const GameFiles&) const = default;
};
TAVIK_RECORD(GameFiles, data, toc, flips)

}  // namespace market::screens
