/*
 * Builds the top-level window from the context's window record, with its title, default and least
 * size, background colour and optional icon. It also sets the web view's background. Colours
 * arrive as 0–255 channels and are scaled to the 0–1 range wherever GDK or CSS require it.
 */
#include "platform/gtk/main_window.hpp"

#include "base/log.hpp"
#include "platform/gtk/gobject.hpp"

#include <string>

namespace platform::gtk {
namespace {

GdkRGBA gdk_colour(Rgba colour) {
    // Each channel is divided by 255, so a channel of 128 becomes about 0.502.
    return {colour.red / 255.0, colour.green / 255.0, colour.blue / 255.0, colour.alpha / 255.0};
}

void set_icon(GtkWindow* window, const std::vector<std::uint8_t>& picture) {
    auto loader = Ref<GdkPixbufLoader>::adopt(gdk_pixbuf_loader_new());
    GError* error = nullptr;
    // The loader is closed here only after a successful write; a failed write or close leaves
    // `error` set for the warning below.
    if (gdk_pixbuf_loader_write(loader.get(), picture.data(), picture.size(), &error) &&
        gdk_pixbuf_loader_close(loader.get(), &error)) {
        gtk_window_set_icon(window, gdk_pixbuf_loader_get_pixbuf(loader.get()));
        return;
    }
    gdk_pixbuf_loader_close(loader.get(), nullptr);
    tavik::log::warn(
        "platform::gtk::main_window",
        std::string("failed to load the default window icon from the application icon resource: ") +
            (error ? error->message : "the picture does not decode"));
    if (error) g_error_free(error);
}

}  // namespace

GtkWidget* make_main_window(const AppContext& context) {
    const auto& record = context.window;
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_title(GTK_WINDOW(window), record.title.c_str());
    gtk_window_set_default_size(GTK_WINDOW(window), static_cast<int>(record.width),
                                static_cast<int>(record.height));
    GdkGeometry least{};
    least.min_width = static_cast<int>(record.least_width);
    least.min_height = static_cast<int>(record.least_height);
    // Only the minimum size is hinted, so the window can still grow without limit.
    gtk_window_set_geometry_hints(GTK_WINDOW(window), nullptr, &least, GDK_HINT_MIN_SIZE);
    gtk_window_set_resizable(GTK_WINDOW(window), TRUE);

    const auto& bg = record.background;
    auto css = Ref<GtkCssProvider>::adopt(gtk_css_provider_new());
    // Red, green and blue stay 0–255 integers, while CSS wants alpha in 0–1: an alpha of 255 is
    // written as "1.000000" by std::to_string, and 128 as "0.501961".
    auto rule = "window { background-color: rgba(" + std::to_string(bg.red) + "," +
                std::to_string(bg.green) + "," + std::to_string(bg.blue) + "," +
                std::to_string(bg.alpha / 255.0) + "); }";
    // Errors are not collected; the rule is built only from numbers and fixed text.
    gtk_css_provider_load_from_data(css.get(), rule.c_str(), -1, nullptr);
    gtk_style_context_add_provider(gtk_widget_get_style_context(window),
                                   GTK_STYLE_PROVIDER(css.get()),
                                   GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);

    if (context.window_icon) set_icon(GTK_WINDOW(window), *context.window_icon);
    return window;
}

void paint_background(WebKitWebView* view, Rgba colour) {
    auto rgba = gdk_colour(colour);
    webkit_web_view_set_background_color(view, &rgba);
}

}  // namespace platform::gtk
