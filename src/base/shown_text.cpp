/*
 * Decodes UTF-8 one character at a time and decides, for each character, whether it may appear
 * raw. shows_plainly checks a whole text, and append_quoted builds its escaped form; both walk the
 * bytes through decode_one. A byte that starts no valid sequence is handled alone, so every walk
 * always moves forward.
 */
#include "base/shown_text.hpp"

#include <fmt/format.h>
#include <glib.h>

#include <cstdint>
#include <iterator>

namespace tavik {
namespace {

// Length of the valid UTF-8 sequence at the front of `bytes` and its code point, or 0 when the
// first byte does not start one.
std::size_t decode_one(std::string_view bytes, char32_t& point) {
    // Bytes are read as unsigned so that the comparisons with 0x80 and above hold whatever the
    // sign of char; tail checks the bound, so a sequence cut short at the end is refused rather
    // than read past.
    auto b = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto tail = [&](std::size_t i) { return i < bytes.size() && (b(i) & 0xC0) == 0x80; };
    unsigned char lead = b(0);
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    // Leads 0x80 to 0xC1 give length 0: continuation bytes, and 0xC0 and 0xC1, which could only
    // begin overlong two-byte forms. For example, 0xE2 gives length 3.
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead > 0xF4) return 0;
    // The mask keeps the lead's payload bits: for length 3 it is 0x7F >> 3 = 0x0F. For E2 82 AC
    // the value goes 0x2, then 0x82, then 0x20AC.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if (!tail(i)) return 0;
        value = (value << 6) | (b(i) & 0x3F);
    }
    // Two-byte overlongs are already excluded by the 0xC2 floor; surrogates are not characters.
    bool overlong = (length == 3 && value < 0x800) || (length == 4 && value < 0x10000);
    if (overlong || (value >= 0xD800 && value <= 0xDFFF) || value > 0x10FFFF) return 0;
    point = value;
    return length;
}

}  // namespace

bool shows_as_itself(char32_t point) {
    // The plain space passes here, before the switch would refuse it as a space separator.
    if (point == ' ') return true;
    if (!g_unichar_isprint(point)) return false;
    switch (g_unichar_type(point)) {
        case G_UNICODE_SPACE_SEPARATOR:
        case G_UNICODE_LINE_SEPARATOR:
        case G_UNICODE_PARAGRAPH_SEPARATOR:
        case G_UNICODE_NON_SPACING_MARK:
        case G_UNICODE_ENCLOSING_MARK:
            return false;
        default:
            return true;
    }
}

bool shows_plainly(std::string_view bytes) {
    char32_t point;
    while (!bytes.empty()) {
        auto n = decode_one(bytes, point);
        // An empty text counts as plain.
        if (n == 0 || !shows_as_itself(point)) return false;
        bytes.remove_prefix(n);
    }
    return true;
}

void append_quoted(std::string& out, std::string_view bytes) {
    out += '"';
    char32_t point;
    while (!bytes.empty()) {
        auto n = decode_one(bytes, point);
        // After the byte is escaped, the next byte is tried again as a start.
        if (n == 0) {
            fmt::format_to(std::back_inserter(out), "\\x{:02x}",
                           static_cast<unsigned char>(bytes[0]));
            bytes.remove_prefix(1);
            continue;
        }
        switch (point) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            default:
                if (shows_as_itself(point)) {
                    out.append(bytes.substr(0, n));
                } else {
                    fmt::format_to(std::back_inserter(out), "\\u{{{:x}}}",
                                   static_cast<std::uint32_t>(point));
                }
        }
        bytes.remove_prefix(n);
    }
    out += '"';
}

// An empty input gives just the two quotes.
std::string quoted(std::string_view bytes) {
    std::string out;
    append_quoted(out, bytes);
    return out;
}

}  // namespace tavik
