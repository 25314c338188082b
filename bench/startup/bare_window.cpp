// The yardstick of the start-up benchmark: a bare WebKitGTK window of the companion's size showing
// a static page, with nothing of the companion in it.

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

namespace {

constexpr const char* kPage = R"(<!doctype html>
<html lang="en">
<head><meta charset="utf-8"><title>Bare window</title>
<style>body { margin: 2rem; font: 14px/1.5 sans-serif; color: #eee8da; background: #100d0a; }</style>
</head>
<body>
<h1>A bare web view</h1>
<p>A static page in a WebKitGTK window of the same size as the companion's, to measure the
companion's start against.</p>
</body>
</html>)";

}  // namespace

int main(int argc, char** argv) {
    gtk_init(&argc, &argv);
    auto* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1360, 860);
    auto* view = webkit_web_view_new();
    gtk_container_add(GTK_CONTAINER(window), view);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), nullptr);
    webkit_web_view_load_html(WEBKIT_WEB_VIEW(view), kPage, nullptr);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
