#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "json/detail/output.hpp"

namespace tavik::json::detail {

// The scalar writers: each appends one JSON value to the output.

// A JSON string: the quotation mark, the reverse solidus and the characters below U+0020 are
// escaped (the five short escapes, else \u00XX); everything else is written as it is.
void append_string(Output& out, std::string_view text);
// The float layout of the writer; a NaN or an infinity is written as null.
void append_double(Output& out, double value);
void append_unsigned(Output& out, std::uint64_t value);
void append_signed(Output& out, std::int64_t value);

// How many bytes each of them appends.
std::size_t string_size(std::string_view text);
std::size_t double_size(double value);
std::size_t unsigned_size(std::uint64_t value);
std::size_t signed_size(std::int64_t value);

}  // namespace tavik::json::detail
