#pragma once

#include "platform/bridge_call.hpp"

#include <jsc/jsc.h>

#include <string>
#include <variant>

namespace platform::gtk {

// Reads a message posted to the bridge; a message of another shape gives the rejection text.
// JavaScriptCore only hands over the message's text: reading it as JSON would turn every number
// into a double.
std::variant<BridgeCall, std::string> read_bridge_call(JSCValue* message);

}  // namespace platform::gtk
