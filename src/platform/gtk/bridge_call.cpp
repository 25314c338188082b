#include "platform/gtk/bridge_call.hpp"

namespace platform::gtk {
namespace {

// The exact bytes of a string value: a C string would end at the first NUL, and a message cut
// there could pass for another.
std::string exact_text(JSCValue* value) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(data ? data : "", size);
    g_bytes_unref(bytes);
    return text;
}

}  // namespace

std::variant<BridgeCall, std::string> read_bridge_call(JSCValue* message) {
    if (!jsc_value_is_string(message)) return bridge_rejection("the message is not text");
    return platform::read_bridge_call(exact_text(message));
}

}  // namespace platform::gtk
