/*
 * Turns on WebDriver automation for the web context. When a session starts, it labels the session
 * with the product name and the version split into three numbers, then answers the session's view
 * requests with whatever the supplied callback returns at that moment.
 */
#include "platform/gtk/automation.hpp"

#include "platform/gtk/gobject.hpp"

#include <cstdio>

namespace platform::gtk {

void allow_automation(WebKitWebContext* context, const AppContext& app,
                      std::function<WebKitWebView*()> main_view) {
    webkit_web_context_set_automation_allowed(context, TRUE);
    unsigned major = 0, minor = 0, micro = 0;
    // Parsing stops at the first part that does not read as a number and leaves the remaining
    // parts at zero: "2.5" gives 2, 5, 0.
    std::sscanf(app.version.c_str(), "%u.%u.%u", &major, &minor, &micro);
    Signal<void(WebKitWebContext*, WebKitAutomationSession*)>::connect(
        context, "automation-started",
        [name = app.product_name, major, minor, micro, main_view](
            WebKitWebContext*, WebKitAutomationSession* session) {
            auto* info = webkit_application_info_new();
            webkit_application_info_set_name(info, name.c_str());
            webkit_application_info_set_version(info, major, minor, micro);
            webkit_automation_session_set_application_info(session, info);
            webkit_application_info_unref(info);
            Signal<WebKitWebView*(WebKitAutomationSession*)>::connect(
                session, "create-web-view",
                [main_view](WebKitAutomationSession*) { return main_view(); });
        });
}

}  // namespace platform::gtk
