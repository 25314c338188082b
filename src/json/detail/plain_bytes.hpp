#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// Where a string's plain run stops: at a special byte, or (`Stop::quote`) only at a quotation mark
// or a reverse solidus, as in a text already checked.
enum class Stop : bool { special, quote };

template <Stop stop>
constexpr bool stops_at(unsigned char byte) {
    return byte == '"' || byte == '\\' || (stop == Stop::special && byte < 0x20);
}

#if defined(__SSE2__)
// Sixteen bytes at once: the bit of every byte where the run stops, and of every byte that is not
// ASCII.
template <Stop stop>
inline void stops16(const char* at, unsigned& stops, unsigned& not_ascii) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i found = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')),
                                 _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
    if constexpr (stop == Stop::special) {
        // A byte up to 0x1F is its own unsigned minimum with 0x1F.
        const __m128i control = _mm_set1_epi8(0x1F);
        found = _mm_or_si128(found, _mm_cmpeq_epi8(_mm_min_epu8(bytes, control), bytes));
    }
    stops = static_cast<unsigned>(_mm_movemask_epi8(found));
    not_ascii = static_cast<unsigned>(_mm_movemask_epi8(bytes));
}
#endif

// The offset of the first byte from `i` on where a string's plain run stops, or the size of
// `text`; `not_ascii` is set if a byte before it is not ASCII. Sixteen bytes at a time where the
// processor can, eight at a time otherwise, the last few one by one.
template <Stop stop>
inline std::size_t run_stop(std::string_view text, std::size_t i, bool& not_ascii) {
    const char* data = text.data();
    const std::size_t size = text.size();
#if defined(__SSE2__)
    for (; i + 16 <= size; i += 16) {
        unsigned stops = 0;
        unsigned high = 0;
        stops16<stop>(data + i, stops, high);
        if (stops != 0) {
            const int before = std::countr_zero(stops);
            not_ascii = not_ascii || (high & ((1u << before) - 1)) != 0;
            return i + static_cast<std::size_t>(before);
        }
        not_ascii = not_ascii || high != 0;
    }
#endif
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        std::uint64_t stops = bytes_equal(word, '"') | bytes_equal(word, '\\');
        if constexpr (stop == Stop::special) stops |= control_bytes(word);
        if (stops != 0) {
            // The bytes before the first stop, and the low bits of that one.
            not_ascii = not_ascii || (word & ((stops & (0 - stops)) - 1) & high_bits) != 0;
            return i + static_cast<std::size_t>(std::countr_zero(stops) / 8);
        }
        not_ascii = not_ascii || (word & high_bits) != 0;
    }
    for (; i < size && !stops_at<stop>(static_cast<unsigned char>(data[i])); ++i) {
        not_ascii = not_ascii || static_cast<unsigned char>(data[i]) >= 0x80;
    }
    return i;
}

// The offset of the first special byte of `text` from `i` on, or the size of `text`.
inline std::size_t special_from(std::string_view text, std::size_t i) {
    bool not_ascii = false;
    return run_stop<Stop::special>(text, i, not_ascii);
}

// Whether `text` holds a special byte. Most texts are short: up to 16 bytes, they are looked at
// as two words that may overlap rather than in a loop.
inline bool holds_special(std::string_view text) {
    const std::size_t size = text.size();
    const char* data = text.data();
    if (size > 16) return special_from(text, 0) != size;
    if (size >= 8) {
        std::uint64_t head;
        std::uint64_t tail;
        std::memcpy(&head, data, 8);
        std::memcpy(&tail, data + size - 8, 8);
        return (special_bytes(head) | special_bytes(tail)) != 0;
    }
    if (size >= 4) {
        std::uint32_t head;
        std::uint32_t tail;
        std::memcpy(&head, data, 4);
        std::memcpy(&tail, data + size - 4, 4);
        return special_bytes(head | std::uint64_t{tail} << 32) != 0;
    }
    if (size == 0) return false;
    return is_special(static_cast<unsigned char>(data[0])) ||
           is_special(static_cast<unsigned char>(data[size / 2])) ||
           is_special(static_cast<unsigned char>(data[size - 1]));
}

}  // namespace tavik::json::detail
