#pragma once

#include "base/result.hpp"
#include "market/account/errors.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// The browser's return from the sign-in page to the companion's one-shot loopback listener: the
// listener waits for "/tavik/signed-in" with a `code` or an `error`, answers every connection with
// a short plain-text page and closes it.
namespace market::account::sign_in {

inline constexpr std::string_view kCallbackPath = "/tavik/signed-in";
inline constexpr std::string_view kNeitherValue =
    "Tavik's server sent neither a sign-in nor a reason.";
// How long one connection may take to send its request. Browsers open spare connections that
// never send anything; without this limit one of them would hold the listener for the whole
// sign-in window while the real return waits in the queue behind it.
inline constexpr std::chrono::seconds kConnectionLimit{10};
// How much of a request is read.
inline constexpr std::size_t kRequestRoom = 8192;

// What the browser brought back.
struct BrowserReturn {
    struct Code {
        std::string code;
    };
    struct Refused {
        std::string why;
    };
    std::variant<Code, Refused> value;
};

// Judges one request from the bytes received: the browser's return, or nothing for any other
// request (a favicon, a wrong path or method, bytes that are not text).
std::optional<BrowserReturn> judge_request(std::string_view bytes);

// The whole reply to a request judged as above: status line, headers and body.
std::string reply_to(const std::optional<BrowserReturn>& judged);

// Serves the listener, one connection at a time, until the browser returns, a connection fails,
// or `window` runs out (`SignInError::TimedOut`). The listener is closed when it ends. `page_chars`
// is the length of the sign-in page's address, for the log. Its waits race one another, so it must
// run on a strand (or a single thread), as the sign-in task does.
boost::asio::awaitable<tavik::Result<BrowserReturn, SignInError>> wait_for_return(
    boost::asio::ip::tcp::acceptor listener, std::size_t page_chars, std::chrono::seconds window,
    std::chrono::milliseconds connection_limit = kConnectionLimit);

}  // namespace market::account::sign_in
