#pragma once

#include <compare>
#include <cstdint>

namespace tavik::json {

// An unsigned 64-bit count whose reading errors name it "usize" (a column's width in characters);
// it converts to and from std::uint64_t freely.
struct usize {
    std::uint64_t value = 0;

    constexpr usize() = default;
    constexpr usize(std::uint64_t v) : value(v) {}
    constexpr operator std::uint64_t() const { return value; }

    auto operator<=>(const usize&) const = default;
};

}  // namespace tavik::json
