#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace tavik::json::detail {

inline constexpr std::uint64_t each_byte = 0x0101010101010101;
inline constexpr std::uint64_t high_bits = 0x8080808080808080;

// The high bit of every byte of `word` that equals `byte`, at least for the first such byte and
// never before it: the borrows that may mark a later byte never reach an earlier one.
constexpr std::uint64_t bytes_equal(std::uint64_t word, unsigned char byte) {
    const std::uint64_t zero_where_equal = word ^ (each_byte * byte);
    return (zero_where_equal - each_byte) & ~zero_where_equal & high_bits;
}

// The same for the bytes below U+0020.
constexpr std::uint64_t control_bytes(std::uint64_t word) {
    return (word - each_byte * 0x20) & ~word & high_bits;
}

// The bytes that a JSON string cannot hold as they are: the quotation mark, the reverse solidus
// and the control characters.
constexpr std::uint64_t special_bytes(std::uint64_t word) {
    return bytes_equal(word, '"') | bytes_equal(word, '\\') | control_bytes(word);
}

constexpr bool is_special(unsigned char byte) {
    return byte == '"' || byte == '\\' || byte < 0x20;
}

// The offset of the first special byte of `text` from `i` on, or the size of `text`: eight bytes
// at a time while they last, then one by one.
inline std::size_t special_from(std::string_view text, std::size_t i) {
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (const std::uint64_t found = special_bytes(word); found != 0) {
            return i + static_cast<std::size_t>(std::countr_zero(found) / 8);
        }
    }
    while (i < text.size() && !is_special(static_cast<unsigned char>(text[i]))) ++i;
    return i;
}

}  // namespace tavik::json::detail
