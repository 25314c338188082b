#include "json/utf8.hpp"

#include <cstddef>
#include <cstring>
#include <utility>

#include "json/detail/plain_bytes.hpp"

namespace tavik::json {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the valid sequence that starts at `i`, or 0 with `broken` set to the length of
// the maximal subpart that must be replaced.
std::size_t sequence_at(std::string_view s, std::size_t i, std::size_t& broken) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = at(i);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        broken = 1;
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const bool fits = i + k < s.size() && at(i + k) >= low && at(i + k) <= high;
        if (!fits) {
            broken = k;
            return 0;
        }
        low = 0x80;
        high = 0xBF;
    }
    return length;
}

// The offset of the first byte from `i` on that is not ASCII, or the size of `s`.
std::size_t ascii_from(std::string_view s, std::size_t i) {
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if ((word & detail::high_bits) != 0) break;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

// Walks the bytes in order: each valid run is given whole to `valid`, and each broken sequence
// calls `broken_sequence`.
template <class Valid, class Broken>
void walk_lossy(std::string_view bytes, Valid valid, Broken broken_sequence) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const std::size_t run_start = i;
        std::size_t broken = 0;
        for (;;) {
            i = ascii_from(bytes, i);
            if (i == bytes.size()) break;
            const std::size_t length = sequence_at(bytes, i, broken);
            if (length == 0) break;
            i += length;
        }
        valid(bytes.substr(run_start, i - run_start));
        if (i == bytes.size()) break;
        broken_sequence();
        i += broken;
    }
}

}  // namespace

std::size_t lossy_utf8_size(std::string_view bytes) {
    std::size_t size = 0;
    walk_lossy(
        bytes, [&](std::string_view run) { size += run.size(); },
        [&] { size += replacement.size(); });
    return size;
}

std::string lossy_utf8(std::string_view bytes) {
    std::string out;
    // Sized once: broken bytes take three bytes each, and a text grown by doubling would hold up
    // to twice what it needs, with the buffer it outgrew beside it.
    out.reserve(lossy_utf8_size(bytes));
    walk_lossy(
        bytes, [&](std::string_view run) { out.append(run); }, [&] { out.append(replacement); });
    return out;
}

std::string lossy_utf8(std::string&& bytes) {
    if (is_valid_utf8(bytes)) return std::move(bytes);
    std::string decoded = lossy_utf8(std::string_view(bytes));
    std::string().swap(bytes);
    return decoded;
}

bool is_valid_utf8(std::string_view bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        i = ascii_from(bytes, i);
        if (i == bytes.size()) break;
        std::size_t broken = 0;
        const std::size_t length = sequence_at(bytes, i, broken);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

void append_utf8(std::string& out, std::uint32_t code_point) {
    if (code_point < 0x80) {
        out.push_back(static_cast<char>(code_point));
    } else if (code_point < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code_point >> 6)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else if (code_point < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code_point >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code_point >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code_point & 0x3F)));
    }
}

}  // namespace tavik::json
