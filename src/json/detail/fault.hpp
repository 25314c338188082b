#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "json/read_error.hpp"

namespace tavik::json::detail {

// The first failure of one read. The text reader attaches the byte offset of the position once it
// knows where the failure stands; failures met in a parsed tree may stay without one.
struct Fault {
    std::string message;
    bool positioned = false;
    std::size_t at = 0;

    // Records the failure and reports it: always false, so that a reader can `return
    // fault.set(...)`.
    bool set(std::string text) {
        message = std::move(text);
        positioned = false;
        return false;
    }
    bool set_at(std::string text, std::size_t offset) {
        message = std::move(text);
        positioned = true;
        at = offset;
        return false;
    }
};

Position position_of(std::string_view text, std::size_t offset);
ReadError to_read_error(const Fault& fault, std::string_view text);

}  // namespace tavik::json::detail
