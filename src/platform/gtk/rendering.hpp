#pragma once

#include <webkit2/webkit2.h>

namespace platform::gtk {

// How the view draws the page: on the processor, without accelerated compositing, except in a
// window driven by WebDriver.
void choose_rendering(WebKitWebView* view, bool automation);

}  // namespace platform::gtk
