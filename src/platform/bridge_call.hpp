#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace platform {

// One command call as the page posts it: JSON text {"cmd": <name>, "args": {...}}.
struct BridgeCall {
    std::string name;
    std::string args;  // the argument object, exactly as the page wrote it
};

// The page is told why its message was refused, and what the bridge takes.
std::string bridge_rejection(std::string_view reason);

// Reads the text of a message posted to the bridge; a message of another shape gives the
// rejection text. The arguments are handed on byte for byte, so that a command reads every number
// as the page wrote it. A `cmd` or `args` given twice is refused: which of the two was meant
// cannot be told.
std::variant<BridgeCall, std::string> read_bridge_call(std::string_view text);

}  // namespace platform
