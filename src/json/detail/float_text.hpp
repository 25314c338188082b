#pragma once

#include <string>

namespace tavik::json::detail {

// How a positive decimal exponent is written in the exponent form: the writer gives it a "+"
// (1e+16), the reader's messages do not (1e16).
enum class ExponentSign { written, bare };

// Appends a finite `value` as the shortest decimal digits that read back to the same double: plain
// for decimal exponents from -5 to 15 (50.0, 0.00001, 12.34), otherwise d.ddd and an exponent.
void append_float(std::string& out, double value, ExponentSign sign);

}  // namespace tavik::json::detail
