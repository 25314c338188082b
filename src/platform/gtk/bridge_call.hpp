#pragma once

#include <jsc/jsc.h>

#include <string>
#include <variant>

namespace platform::gtk {

// One command call as the page posts it: JSON text {"cmd": <name>, "args": {...}}.
struct BridgeCall {
    std::string name;
    std::string args;  // the argument object, as JSON text
};

// Reads a message posted to the bridge; a message of another shape gives the rejection text.
// JavaScriptCore reads the JSON, so the shell needs no JSON library of its own.
std::variant<BridgeCall, std::string> read_bridge_call(JSCValue* message);

}  // namespace platform::gtk
