/*
 * Checks an event's name and payload as UTF-8, then delivers the event to the page by calling
 * window.__tavik_event asynchronously, with both passed as string arguments in a GVariant
 * dictionary. A heap copy of the name goes to the completion callback as user data; the callback
 * owns it, frees it, and logs a warning if the page's call failed.
 */
#include "platform/gtk/page_events.hpp"

#include "base/log.hpp"
#include "platform/gtk/gobject.hpp"

#include <memory>

namespace platform::gtk {
namespace {

constexpr std::string_view kTarget = "platform::gtk::page_events";
constexpr const char* kEventCall = "window.__tavik_event(name, payload);";

void finish(GObject* view, GAsyncResult* result, gpointer data) {
    // Taking ownership first frees the name on every path, including success.
    std::unique_ptr<std::string> event(static_cast<std::string*>(data));
    GError* error = nullptr;
    auto value = Ref<JSCValue>::adopt(webkit_web_view_call_async_javascript_function_finish(
        WEBKIT_WEB_VIEW(view), result, &error));
    if (error) {
        tavik::log::warn(kTarget, "the page did not take an event",
                         {{"event", *event}, {"error", error->message}});
        g_error_free(error);
    }
}

}  // namespace

tavik::Result<PageEvent, std::string> PageEvent::make(std::string name, std::string payload) {
    // Exact sizes, so that a NUL inside either counts against it as the page's call would cut there.
    if (!g_utf8_validate_len(name.data(), name.size(), nullptr)) {
        return tavik::fail("the name of an event for the page is not valid text");
    }
    if (!g_utf8_validate_len(payload.data(), payload.size(), nullptr)) {
        return tavik::fail("the payload of the event " + name + " is not valid text");
    }
    return PageEvent(std::move(name), std::move(payload));
}

void call_page_event(WebKitWebView* view, const PageEvent& event) {
    GVariantBuilder arguments;
    g_variant_builder_init(&arguments, G_VARIANT_TYPE_VARDICT);
    g_variant_builder_add(&arguments, "{sv}", "name", g_variant_new_string(event.name().c_str()));
    g_variant_builder_add(&arguments, "{sv}", "payload",
                          g_variant_new_string(event.payload().c_str()));
    webkit_web_view_call_async_javascript_function(
        view, kEventCall, -1, g_variant_builder_end(&arguments), nullptr, nullptr, nullptr, finish,
        new std::string(event.name()));
}

}  // namespace platform::gtk
