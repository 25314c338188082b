#include "platform/gtk/bridge_call.hpp"

#include "platform/gtk/gobject.hpp"

#include <optional>
#include <string_view>

namespace platform::gtk {
namespace {

// How many UTF-16 units the UTF-8 text stands for, as JavaScript counts a string's length: a
// four-byte sequence is a surrogate pair.
double utf16_length(std::string_view text) {
    double units = 0;
    for (unsigned char byte : text) {
        if ((byte & 0xC0) != 0x80) units += 1;
        if (byte >= 0xF0) units += 1;
    }
    return units;
}

// The exact bytes of a string value: a C string would end at the first NUL, and a message cut
// there could pass for another. JavaScriptCore's bytes end at a lone surrogate, which UTF-8 cannot
// hold, so bytes that do not cover the whole string are no message at all.
std::optional<std::string> exact_text(JSCValue* value) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(data ? data : "", size);
    g_bytes_unref(bytes);
    auto length = Ref<JSCValue>::adopt(jsc_value_object_get_property(value, "length"));
    if (utf16_length(text) != jsc_value_to_double(length.get())) return std::nullopt;
    return text;
}

}  // namespace

std::variant<BridgeCall, std::string> read_bridge_call(JSCValue* message) {
    if (!jsc_value_is_string(message)) return bridge_rejection("the message is not text");
    auto text = exact_text(message);
    if (!text) return bridge_rejection("the message is not well-formed text");
    return platform::read_bridge_call(*text);
}

}  // namespace platform::gtk
