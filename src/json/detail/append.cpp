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

void append_string(std::string& out, std::string_view text) {
    out.push_back('"');
    std::size_t run = 0;
    for (;;) {
        const std::size_t end = special_from(text, run);
        out.append(text.data() + run, end - run);
        if (end == text.size()) break;
        const auto c = static_cast<unsigned char>(text[end]);
        const char escape = escapes[c];
        run = end + 1;
        if (escape != 'u') {
            const char pair[2] = {'\\', escape};
            out.append(pair, 2);
            continue;
        }
        constexpr char hex[] = "0123456789abcdef";
        const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
        out.append(code, 6);
    }
    out.push_back('"');
}

std::size_t string_size(std::string_view text) {
    std::size_t size = text.size() + 2;
    for (std::size_t i = special_from(text, 0); i < text.size(); i = special_from(text, i + 1)) {
        size += escapes[static_cast<unsigned char>(text[i])] == 'u' ? 5 : 1;
    }
    return size;
}

void append_double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    append_float(out, value, ExponentSign::written);
}

std::size_t double_size(double value) {
    std::string text;
    append_double(text, value);
    return text.size();
}

void append_unsigned(std::string& out, std::uint64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
}

void append_signed(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end.ptr);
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
