#pragma once

#include "platform/page_server.hpp"

#include <webkit2/webkit2.h>

#include <memory>

namespace platform::gtk {

// The scheme the page is served under; its origin is the app's own.
inline constexpr const char* kPageScheme = "tavik";
inline constexpr const char* kPageOrigin = "tavik://localhost";

// Registers the page scheme on the context (secure and CORS-enabled) and answers its requests
// from the table held in the program.
void register_page_scheme(WebKitWebContext* context, std::shared_ptr<const PageServer> server);

}  // namespace platform::gtk
