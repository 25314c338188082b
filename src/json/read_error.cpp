#include "json/read_error.hpp"

#include <fmt/format.h>

namespace tavik::json {

std::string ReadError::text() const {
    if (!position) return message;
    return fmt::format("{} at line {} column {}", message, position->line, position->column);
}

}  // namespace tavik::json
