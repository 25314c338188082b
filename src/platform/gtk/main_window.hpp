#pragma once

#include "platform/app_context.hpp"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace platform::gtk {

// The window `main` from the context's window record: title, size, least size, background and icon;
// empty of content and not yet shown.
GtkWidget* make_main_window(const AppContext& context);

// Until the page paints, the view shows the page's own background rather than white.
void paint_background(WebKitWebView* view, Rgba colour);

}  // namespace platform::gtk
