/*
 * Fetches the development server's page synchronously with a five-second timeout, hashes its
 * inline scripts, and adds those hashes to the given content security policy. A failed fetch or
 * any status other than 200 returns the policy unchanged.
 */
#include "platform/gtk/dev_page.hpp"

#include "base/log.hpp"
#include "platform/gtk/gobject.hpp"
#include "platform/inline_scripts.hpp"
#include "platform/page_server.hpp"

#include <libsoup/soup.h>

namespace platform::gtk {

std::string dev_page_policy(const std::string& address, const std::string& policy) {
    auto session = Ref<SoupSession>::adopt(soup_session_new_with_options("timeout", 5u, nullptr));
    auto message = Ref<SoupMessage>::adopt(soup_message_new("GET", address.c_str()));
    GError* error = nullptr;
    // A null message means the address could not be parsed; then no request is sent, and the
    // warning reports "no page".
    GBytes* body = message
                       ? soup_session_send_and_read(session.get(), message.get(), nullptr, &error)
                       : nullptr;
    if (!body || soup_message_get_status(message.get()) != SOUP_STATUS_OK) {
        tavik::log::warn("platform::gtk::dev_page",
                         "the development server's page could not be read",
                         {{"address", address}, {"error", error ? error->message : "no page"}});
        if (error) g_error_free(error);
        if (body) g_bytes_unref(body);
        return policy;
    }
    gsize size = 0;
    const auto* data = static_cast<const char*>(g_bytes_get_data(body, &size));
    auto hashes = inline_script_hashes(std::string_view(data, size));
    g_bytes_unref(body);
    // These views point into `hashes`, which lives until the policy below has been built.
    std::vector<std::string_view> sources(hashes.begin(), hashes.end());
    return policy_with_script_hashes(policy, sources);
}

}  // namespace platform::gtk
