#pragma once

#include <cstdint>
#include <string_view>

#include "base/result.hpp"
#include "json/detail/fault.hpp"
#include "json/detail/text_source.hpp"
#include "json/detail/typed_reader.hpp"
#include "json/read_error.hpp"

namespace tavik::json {

namespace detail {
// Offsets into a text are 32-bit in a parsed tree and in the counts of a text's arrays.
inline constexpr std::size_t longest_text = UINT32_MAX - 1;
inline constexpr std::string_view too_long = "the JSON text is longer than 4 GiB";
}  // namespace detail

// Reads a whole JSON text (an answer of the service, a request body) as a `T`: one value, white
// space around it. A union's own tag and everything about the text carry positions in the error;
// faults inside the union's variant do not. A plain record's faults all carry positions.
template <class T>
Result<T, ReadError> read_answer(std::string_view text) {
    if (text.size() > detail::longest_text) {
        return fail(ReadError{std::string(detail::too_long), std::nullopt});
    }
    detail::Fault fault;
    detail::TextSource source(text, fault);
    T value{};
    if (detail::read_value(source, value) && source.end()) return value;
    return fail(detail::to_read_error(fault, text));
}

}  // namespace tavik::json
