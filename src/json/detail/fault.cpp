/*
 * Turns a read's first fault into the error it reports, converting the fault's byte offset, when
 * it has one, to a line and column.
 */
#include "json/detail/fault.hpp"

#include <algorithm>

namespace tavik::json::detail {

Position position_of(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t last_break = before.rfind('\n');
    const std::size_t line_start = last_break == std::string_view::npos ? 0 : last_break + 1;
    const auto breaks = std::count(before.begin(), before.begin() + line_start, '\n');
    return Position{static_cast<std::size_t>(breaks) + 1, offset - line_start};
}

ReadError to_read_error(const Fault& fault, std::string_view text) {
    ReadError error{fault.message, std::nullopt};
    if (fault.positioned) error.position = position_of(text, fault.at);
    return error;
}

}  // namespace tavik::json::detail
