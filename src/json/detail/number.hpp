#pragma once

#include <cstdint>

namespace tavik::json::detail {

// A JSON number as its text classes it: a whole number without sign that fits 64 unsigned bits, a
// negative whole number that fits 64 signed bits, or a double for everything else.
struct Number {
    enum class Kind : std::uint8_t { unsigned_integer, signed_integer, floating };

    Kind kind = Kind::unsigned_integer;
    union {
        std::uint64_t u = 0;
        std::int64_t i;
        double f;
    };
};

}  // namespace tavik::json::detail
