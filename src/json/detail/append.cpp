/*
 * Writes JSON scalars to an Output and computes how many bytes each write adds. A string with no
 * special byte is copied whole. Otherwise the runs between special bytes are copied as they are
 * and each special byte is escaped through the escapes table. Integers go through to_chars and
 * doubles through append_float.
 */
#include "json/detail/append.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "json/detail/float_text.hpp"
#include "json/detail/plain_bytes.hpp"

namespace tavik::json::detail {

namespace {

// For each byte: 0 when written as it is, else the letter of its short escape, or 'u'.
constexpr std::array<char, 256> escapes = [] {
    std::array<char, 256> table{};
    for (int c = 0; c < 0x20; ++c) table[c] = 'u';
    table['\b'] = 'b';
    table['\f'] = 'f';
    table['\n'] = 'n';
    table['\r'] = 'r';
    table['\t'] = 't';
    table['"'] = '"';
    table['\\'] = '\\';
    return table;
}();

}  // namespace

void append_string(Output& out, std::string_view text) {
    out.put('"');
    if (!holds_special(text)) {
        out.put(text);
        out.put('"');
        return;
    }
    std::size_t run = 0;
    for (;;) {
        const std::size_t end = special_from(text, run);
        out.put(text.substr(run, end - run));
        if (end == text.size()) break;
        const auto c = static_cast<unsigned char>(text[end]);
        const char escape = escapes[c];
        run = end + 1;
        if (escape != 'u') {
            const char pair[2] = {'\\', escape};
            out.put(std::string_view(pair, 2));
            continue;
        }
        constexpr char hex[] = "0123456789abcdef";
        const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
        out.put(std::string_view(code, 6));
    }
    out.put('"');
}

std::size_t string_size(std::string_view text) {
    std::size_t size = text.size() + 2;
    if (!holds_special(text)) return size;
    for (std::size_t i = special_from(text, 0); i < text.size(); i = special_from(text, i + 1)) {
        size += escapes[static_cast<unsigned char>(text[i])] == 'u' ? 5 : 1;
    }
    return size;
}

namespace {

std::string double_text(double value) {
    // double_size formats the value the same way, so it returns 4 for NaN and for both infinities.
    if (!std::isfinite(value)) return "null";
    std::string text;
    append_float(text, value, ExponentSign::written);
    return text;
}

}  // namespace

void append_double(Output& out, double value) {
    out.put(double_text(value));
}

std::size_t double_size(double value) {
    return double_text(value).size();
}

void append_unsigned(Output& out, std::uint64_t value) {
    // The longest 64-bit value takes 20 digits, or 19 digits plus a minus sign, so 24 bytes always
    // suffice for to_chars.
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value);
    out.put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

void append_signed(Output& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value);
    out.put(std::string_view(digits, static_cast<std::size_t>(end.ptr - digits)));
}

std::size_t unsigned_size(std::uint64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

std::size_t signed_size(std::int64_t value) {
    char digits[24];
    return static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits);
}

}  // namespace tavik::json::detail
