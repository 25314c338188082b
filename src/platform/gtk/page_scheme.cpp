/*
 * Serves the page's own scheme to WebKit from a PageServer. Registration copies the shared server
 * pointer onto the heap as the scheme callback's data, so the server lives as long as the
 * registration, and the destroy notifier releases it. Each request then goes through answer, which
 * asks the server for the request's path. It finishes the request either with a not-found error or
 * with a 200 response whose body and headers come from the server's answer.
 */
#include "platform/gtk/page_scheme.hpp"

#include "platform/gtk/gobject.hpp"

#include <libsoup/soup.h>

#include <vector>

namespace platform::gtk {
namespace {

void answer(WebKitURISchemeRequest* request, const PageServer& server) {
    const char* path = webkit_uri_scheme_request_get_path(request);
    // A request with no path is asked for as the empty path, which the server resolves to its
    // index.
    auto found = server.answer(path ? path : "");
    if (!found) {
        GError* error =
            g_error_new(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, "asset not found: %s", path ? path : "");
        webkit_uri_scheme_request_finish_error(request, error);
        g_error_free(error);
        return;
    }
    // The body is moved to the heap so the GBytes can point at its data without a copy; the free
    // function deletes the vector when the last reference to the bytes goes.
    auto* body = new std::vector<std::uint8_t>(std::move(found->body));
    GBytes* bytes = g_bytes_new_with_free_func(
        body->data(), body->size(),
        [](gpointer data) { delete static_cast<std::vector<std::uint8_t>*>(data); }, body);
    auto size = static_cast<gint64>(g_bytes_get_size(bytes));
    auto stream = Ref<GInputStream>::adopt(g_memory_input_stream_new_from_bytes(bytes));
    // The memory stream holds its own reference to the bytes, so this one can be dropped here.
    g_bytes_unref(bytes);

    auto response =
        Ref<WebKitURISchemeResponse>::adopt(webkit_uri_scheme_response_new(stream.get(), size));
    webkit_uri_scheme_response_set_status(response.get(), 200, "OK");
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    for (const auto& [name, value] : found->headers) {
        soup_message_headers_append(headers, name.c_str(), value.c_str());
    }
    webkit_uri_scheme_response_set_http_headers(response.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, response.get());
}

}  // namespace

void register_page_scheme(WebKitWebContext* context, std::shared_ptr<const PageServer> server) {
    auto* held = new std::shared_ptr<const PageServer>(std::move(server));
    webkit_web_context_register_uri_scheme(
        context, kPageScheme,
        [](WebKitURISchemeRequest* request, gpointer data) {
            answer(request, **static_cast<std::shared_ptr<const PageServer>*>(data));
        },
        held, [](gpointer data) { delete static_cast<std::shared_ptr<const PageServer>*>(data); });
    auto* security = webkit_web_context_get_security_manager(context);
    webkit_security_manager_register_uri_scheme_as_secure(security, kPageScheme);
    webkit_security_manager_register_uri_scheme_as_cors_enabled(security, kPageScheme);
}

}  // namespace platform::gtk
