/*
 * Lays out a finite double as the shortest digits that read back to it. The digits and decimal
 * exponent come from std::to_chars' scientific form, and the point is placed here, in plain form
 * or with an exponent.
 */
#include "json/detail/float_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace tavik::json::detail {

void append_float(std::string& out, double value, ExponentSign sign) {
    // Zero is written directly with its sign kept, so -0.0 stays apart from 0.0.
    if (value == 0) {
        out.append(std::signbit(value) ? "-0.0" : "0.0");
        return;
    }
    // The scientific form gives the shortest round-trip digits; the layout is ours.
    char buffer[40];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view text(buffer, written.ptr - buffer);
    if (text.front() == '-') {
        out.push_back('-');
        text.remove_prefix(1);
    }
    const std::size_t e = text.find('e');
    char digits[24];
    std::size_t count = 0;
    // The digits without the point: "1.234e+01" gives 1234 with exponent 1.
    for (const char c : text.substr(0, e)) {
        if (c != '.') digits[count++] = c;
    }
    int exponent = 0;
    std::string_view exponent_text = text.substr(e + 1);
    // The plus is dropped first because std::from_chars takes no plus sign.
    if (exponent_text.front() == '+') exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);

    const std::string_view all(digits, count);
    const int length = static_cast<int>(count);
    if (exponent >= -5 && exponent <= 15) {
        // All digits stand before the point: 5 with exponent 1 is padded to 50.0.
        if (exponent >= length - 1) {
            out.append(all);
            out.append(static_cast<std::size_t>(exponent + 1 - length), '0');
            out.append(".0");
        } else if (exponent >= 0) {
            out.append(all.substr(0, exponent + 1));
            out.push_back('.');
            out.append(all.substr(exponent + 1));
        } else {
            out.append("0.");
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out.append(all);
        }
        return;
    }
    // Exponent form keeps one digit before the point and writes a point only if more digits
    // follow: 1e+16, 1.5e-7.
    out.push_back(all.front());
    if (length > 1) {
        out.push_back('.');
        out.append(all.substr(1));
    }
    out.push_back('e');
    if (exponent < 0) {
        out.push_back('-');
    } else if (sign == ExponentSign::written) {
        out.push_back('+');
    }
    char exponent_digits[8];
    const auto end = std::to_chars(exponent_digits, exponent_digits + sizeof exponent_digits,
                                   std::abs(exponent));
    out.append(exponent_digits, end.ptr);
}

}  // namespace tavik::json::detail
