#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace platform::gtk {

// Calls the page's window.__tavik_event(name, payload) with both as arguments (the payload is JSON
// text), so nothing from the event becomes script source. Main thread only.
void call_page_event(WebKitWebView* view, const std::string& event, const std::string& payload);

}  // namespace platform::gtk
