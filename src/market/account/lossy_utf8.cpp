#include "market/account/lossy_utf8.hpp"

#include <cstddef>

namespace market::account {
namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// The length of the well-formed sequence that starts at `at`, or 0 where none does. Each lead byte
// bounds its first continuation byte, which rules out overlong forms, surrogates and code points
// above U+10FFFF.
std::size_t sequence_length(std::string_view bytes, std::size_t at, std::size_t& valid_prefix) {
    const auto lead = static_cast<unsigned char>(bytes[at]);
    valid_prefix = 1;
    if (lead < 0x80) return 1;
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
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (at + i >= bytes.size()) return 0;
        const auto next = static_cast<unsigned char>(bytes[at + i]);
        if (next < low || next > high) return 0;
        low = 0x80;
        high = 0xBF;
        valid_prefix = i + 1;
    }
    return length;
}

}  // namespace

std::string lossy_utf8(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    std::size_t at = 0;
    while (at < bytes.size()) {
        std::size_t valid_prefix = 0;
        if (const auto length = sequence_length(bytes, at, valid_prefix); length > 0) {
            text.append(bytes.substr(at, length));
            at += length;
        } else {
            text.append(replacement);
            at += valid_prefix;
        }
    }
    return text;
}

}  // namespace market::account
