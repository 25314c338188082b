#pragma once

#include <webkit2/webkit2.h>

#include <string>

namespace platform::gtk {

// Keeps the view on the app's own origin: navigations elsewhere (a link, a dropped file, a script)
// and every new window are refused and logged.
void lock_navigation(WebKitWebView* view, std::string origin);

}  // namespace platform::gtk
