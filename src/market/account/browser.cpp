/*
 * Starts the desktop's default handler for an address through GIO. The synchronous launch call is
 * run on the blocking pool, so the awaiting coroutine's executor is not held while it runs.
 */
#include "market/account/browser.hpp"

#include "base/run_blocking.hpp"

#include <gio/gio.h>

namespace market::account::browser {
namespace {

tavik::Result<tavik::Done, std::string> launch(const std::string& address) {
    GError* error = nullptr;
    if (g_app_info_launch_default_for_uri(address.c_str(), nullptr, &error)) return tavik::Done{};
    // GIO may fail without setting an error, which the fallback text covers. The message is copied
    // before the error is freed.
    std::string reason = error ? error->message : "the desktop gave no reason";
    if (error) g_error_free(error);
    return tavik::fail(std::move(reason));
}

}  // namespace

boost::asio::awaitable<tavik::Result<tavik::Done, std::string>> open_page(
    boost::asio::any_io_executor pool, std::string address) {
    // Named values around the co_await: g++ 12 destroys temporaries of its full expression twice.
    auto job = [address = std::move(address)] { return launch(address); };
    auto launched = co_await tavik::run_blocking(std::move(pool), std::move(job));
    co_return launched;
}

}  // namespace market::account::browser
