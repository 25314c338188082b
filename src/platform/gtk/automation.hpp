#pragma once

#include "platform/app_context.hpp"

#include <webkit2/webkit2.h>

#include <functional>

namespace platform::gtk {

// Lets WebKitWebDriver drive the program: allows automation on the context and answers each
// session's request for a view with the main view (which must be built as controlled by
// automation; otherwise a session request waits forever).
void allow_automation(WebKitWebContext* context, const AppContext& app,
                      std::function<WebKitWebView*()> main_view);

}  // namespace platform::gtk
