#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "json/read_error.hpp"

namespace tavik::json {

// One member of an object: its name with the escapes undone, and its value's text exactly as the
// object's text holds it (a view into that text), so that a part of a message can be handed on
// without being read and written again.
struct RawMember {
    std::string name;
    std::string_view value;

    bool operator==(const RawMember&) const = default;
};

// Checks `text` whole by the rules of `read_answer` and gives the members of the object it holds,
// in the order written, repeated names kept. A text that holds another value is refused as of the
// wrong type.
Result<std::vector<RawMember>, ReadError> raw_members(std::string_view text);

}  // namespace tavik::json
