#include "platform/gtk/bridge_call.hpp"

#include "platform/gtk/gobject.hpp"

#include <memory>

namespace platform::gtk {
namespace {

struct GFreeText {
    void operator()(char* text) const { g_free(text); }
};
using Text = std::unique_ptr<char, GFreeText>;

std::string rejection(std::string_view reason) {
    return "invalid command call: " + std::string(reason) +
           R"( (the bridge takes JSON text {"cmd": <name>, "args": {...}}))";
}

// The exact text of a string value: a C string would end at the first NUL, and "gate\0x" must not
// pass for "gate".
std::string exact_text(JSCValue* value) {
    GBytes* bytes = jsc_value_to_string_as_bytes(value);
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(bytes, &size));
    std::string text(data ? data : "", size);
    g_bytes_unref(bytes);
    return text;
}

bool is_plain_object(JSCValue* value) {
    return jsc_value_is_object(value) && !jsc_value_is_array(value) &&
           !jsc_value_is_function(value);
}

}  // namespace

std::variant<BridgeCall, std::string> read_bridge_call(JSCValue* message) {
    if (!jsc_value_is_string(message)) return rejection("the message is not text");
    auto text = exact_text(message);
    if (text.find('\0') != std::string::npos) return rejection("the message is not a JSON object");
    JSCContext* context = jsc_value_get_context(message);
    auto call = Ref<JSCValue>::adopt(jsc_value_new_from_json(context, text.c_str()));
    if (jsc_context_get_exception(context)) jsc_context_clear_exception(context);
    if (!call || !is_plain_object(call.get())) return rejection("the message is not a JSON object");

    auto name = Ref<JSCValue>::adopt(jsc_value_object_get_property(call.get(), "cmd"));
    if (!name || !jsc_value_is_string(name.get())) return rejection("`cmd` is not text");
    auto args = Ref<JSCValue>::adopt(jsc_value_object_get_property(call.get(), "args"));
    if (!args || !is_plain_object(args.get())) return rejection("`args` is not a JSON object");

    Text args_json{jsc_value_to_json(args.get(), 0)};
    if (!args_json) return rejection("`args` could not be read");
    return BridgeCall{exact_text(name.get()), args_json.get()};
}

}  // namespace platform::gtk
