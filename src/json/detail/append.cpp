#include "json/detail/append.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "json/detail/float_text.hpp"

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
    const char* run = text.data();
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const char escape = escapes[static_cast<unsigned char>(*p)];
        if (escape == 0) continue;
        out.append(run, p);
        run = p + 1;
        if (escape != 'u') {
            const char pair[2] = {'\\', escape};
            out.append(pair, 2);
            continue;
        }
        constexpr char hex[] = "0123456789abcdef";
        const auto c = static_cast<unsigned char>(*p);
        const char code[6] = {'\\', 'u', '0', '0', hex[c >> 4], hex[c & 0xF]};
        out.append(code, 6);
    }
    out.append(run, end);
    out.push_back('"');
}

void append_double(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out.append("null");
        return;
    }
    append_float(out, value, ExponentSign::written);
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

}  // namespace tavik::json::detail
