/*
 * Runs the loopback end of the browser sign-in. wait_for_return races serve against the whole
 * window. serve accepts one connection at a time and races each against its own limit.
 * answer_connection reads the request, judges it, writes the reply and closes the socket. A
 * request that is not the return gets a 404 and the wait goes on; the first return or socket
 * failure ends the wait, and the listener is then closed.
 */
#include "market/account/callback.hpp"

#include "base/log.hpp"
#include "json/utf8.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/experimental/awaitable_operators.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <fmt/format.h>

#include <array>

namespace market::account::sign_in {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;
using namespace asio::experimental::awaitable_operators;

constexpr const char* kTarget = "market::account::sign_in";
// Errors come back in a tuple rather than being thrown, so each one can be checked for eof or
// turned into a Loopback error.
constexpr auto kAwait = asio::as_tuple(asio::use_awaitable);

constexpr std::string_view kSignedInPage =
    "Signed in to Tavik. You can close this tab and go back to the companion.";
constexpr std::string_view kRefusedPage =
    "Tavik's sign-in did not finish. Go back to the companion to see why.";
constexpr std::string_view kNothingPage = "Nothing is here.";

SignInError loopback(const boost::system::error_code& error) {
    return SignInError{SignInError::Loopback{error.message()}};
}

// Where the bytes stop being UTF-8, if they do: the first byte that lossy decoding changed.
std::optional<std::size_t> first_broken_byte(std::string_view bytes) {
    // lossy_utf8 changes only broken bytes, so the first difference from the input marks the first
    // broken byte.
    auto decoded = tavik::json::lossy_utf8(bytes);
    if (decoded == bytes) return std::nullopt;
    std::size_t at = 0;
    while (at < bytes.size() && at < decoded.size() && bytes[at] == decoded[at]) ++at;
    // Example: "ab\xFF" decodes to "ab" followed by U+FFFD, which first differs at index 2.
    return at;
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    // Any other character is not a hex digit, and form_decode then keeps the '%' as it is.
    return -1;
}

// A name or value of an application/x-www-form-urlencoded query: "+" is a space, "%XX" a byte (a
// "%" without two hex digits stays as it is), and bytes that are not UTF-8 become U+FFFD.
std::string form_decode(std::string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            bytes.push_back(' ');
        } else if (text[i] == '%' && i + 2 < text.size() && hex_value(text[i + 1]) >= 0 &&
                   hex_value(text[i + 2]) >= 0) {
            // Example: "%41" gives 4*16+1 = 65, the byte 'A', and i skips the two digits.
            bytes.push_back(
                static_cast<char>(hex_value(text[i + 1]) * 16 + hex_value(text[i + 2])));
            i += 2;
        } else {
            bytes.push_back(text[i]);
        }
    }
    // UTF-8 is checked only after all escapes are joined, so a character spelled over several %XX
    // escapes stays whole.
    return tavik::json::lossy_utf8(bytes);
}

// A later code or error replaces an earlier one, so the last one wins. A pair without '=' gets an
// empty value, empty pairs are skipped, and unknown names are only logged.
std::optional<BrowserReturn> read_query(std::string_view query) {
    std::optional<BrowserReturn> slot;
    while (!query.empty()) {
        auto amp = query.find('&');
        auto pair = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        if (pair.empty()) continue;
        auto equals = pair.find('=');
        auto name = form_decode(pair.substr(0, equals));
        auto value =
            equals == std::string_view::npos ? std::string{} : form_decode(pair.substr(equals + 1));
        if (name == "code") {
            slot = BrowserReturn{BrowserReturn::Code{std::move(value)}};
        } else if (name == "error") {
            slot = BrowserReturn{BrowserReturn::Refused{std::move(value)}};
        } else {
            tavik::log::warn(kTarget,
                             "the sign-in came back with a part the companion does not know",
                             {{"key", name}});
        }
    }
    // The slot is always filled here, so a callback query with neither name still ends the wait,
    // as a refusal in kNeitherValue's words.
    if (!slot) slot = BrowserReturn{BrowserReturn::Refused{std::string(kNeitherValue)}};
    return slot;
}

// Used only for the log. A failed lookup logs the error's message in place of the address.
std::string peer_of(const tcp::socket& socket) {
    boost::system::error_code error;
    auto peer = socket.remote_endpoint(error);
    if (error) return error.message();
    return fmt::format("{}:{}", peer.address().to_string(), peer.port());
}

// What one connection came to: another request (the wait goes on), the return, or a failure.
// Kept in a struct, since the awaitable operators would flatten a bare variant into theirs.
struct ConnectionEnd {
    std::variant<std::monostate, BrowserReturn, SignInError> end;
};

asio::awaitable<ConnectionEnd> answer_connection(tcp::socket& socket) {
    // Only the first kRequestRoom bytes of a request are ever judged.
    std::array<char, kRequestRoom> buffer;
    std::size_t filled = 0;
    for (;;) {
        auto [error, read] = co_await socket.async_read_some(
            asio::buffer(buffer.data() + filled, buffer.size() - filled), kAwait);
        filled += read;
        // A peer that stops sending is still judged on what it sent. An empty read judges as no
        // return and gets a 404.
        if (error == asio::error::eof) break;
        if (error) co_return ConnectionEnd{loopback(error)};
        std::string_view received(buffer.data(), filled);
        // Reading stops at the blank line that ends the headers, or when the buffer is full; a
        // body is never waited for.
        if (received.find("\r\n\r\n") != std::string_view::npos || filled == buffer.size()) break;
    }
    auto judged = judge_request(std::string_view(buffer.data(), filled));
    auto reply = reply_to(judged);
    auto [write_error, written] = co_await asio::async_write(socket, asio::buffer(reply), kAwait);
    if (write_error) co_return ConnectionEnd{loopback(write_error)};
    boost::system::error_code shut;
    // not_connected means the peer has already gone, and it is not counted as a failure.
    socket.shutdown(tcp::socket::shutdown_send, shut);
    if (shut && shut != asio::error::not_connected) co_return ConnectionEnd{loopback(shut)};
    // The result of the close is not checked, since the reply is already out.
    socket.close(shut);
    // The reply was written before this check, so every other request also gets its 404.
    if (!judged) {
        tavik::log::warn(
            kTarget,
            "the browser asked the companion for something else while it waited for the sign-in");
        co_return ConnectionEnd{std::monostate{}};
    }
    co_return ConnectionEnd{std::move(*judged)};
}

// How the wait ended, unless its window ran out.
struct WaitEnd {
    std::variant<BrowserReturn, SignInError> end;
};

asio::awaitable<WaitEnd> serve(tcp::acceptor& listener,
                               std::chrono::milliseconds connection_limit) {
    auto executor = co_await asio::this_coro::executor;
    for (;;) {
        auto [error, socket] = co_await listener.async_accept(kAwait);
        if (error) co_return WaitEnd{loopback(error)};
        tavik::log::info(kTarget, "the browser came back to the companion",
                         {{"peer", peer_of(socket)}});
        // A fresh timer for each connection means a silent one costs at most connection_limit.
        asio::steady_timer limit(executor, connection_limit);
        // Alternative 0 is the connection's end and 1 is the timer; whichever finishes first
        // cancels the other.
        auto ended = co_await (answer_connection(socket) || limit.async_wait(asio::use_awaitable));
        // A connection that stayed silent past its limit is closed without a reply.
        if (ended.index() == 1) continue;
        auto& end = std::get<0>(ended).end;
        if (auto* failure = std::get_if<SignInError>(&end)) co_return WaitEnd{std::move(*failure)};
        // A monostate end matches neither branch, so the loop goes on to the next accept.
        if (auto* returned = std::get_if<BrowserReturn>(&end))
            co_return WaitEnd{std::move(*returned)};
    }
}

}  // namespace

std::optional<BrowserReturn> judge_request(std::string_view bytes) {
    // The UTF-8 check comes before any parsing, so later steps only read valid text.
    if (auto broken = first_broken_byte(bytes)) {
        tavik::log::warn(kTarget, "the browser sent the companion something that is not text",
                         {{"error", fmt::format("invalid utf-8 sequence from index {}", *broken)}});
        return std::nullopt;
    }
    if (bytes.empty()) return std::nullopt;
    auto line = bytes.substr(0, bytes.find('\n'));
    // A CR is dropped only when it comes before an LF. A request with no LF keeps its whole text
    // as the line.
    if (line.size() < bytes.size() && line.ends_with('\r')) line.remove_suffix(1);
    auto space = line.find(' ');
    if (space == std::string_view::npos) return std::nullopt;
    auto method = line.substr(0, space);
    auto rest = line.substr(space + 1);
    // The target runs up to the next space, dropping the HTTP version.
    auto target = rest.substr(0, rest.find(' '));
    auto question = target.find('?');
    // The callback path without a query, like any target without '?', is not the return.
    if (question == std::string_view::npos) return std::nullopt;
    // The path is compared byte for byte, so a trailing slash or a change of case does not match.
    if (method != "GET" || target.substr(0, question) != kCallbackPath) return std::nullopt;
    return read_query(target.substr(question + 1));
}

// A return gets 200 whether it is a code or a refusal; anything else gets 404 with kNothingPage.
std::string reply_to(const std::optional<BrowserReturn>& judged) {
    std::string_view status = "200 OK";
    std::string_view body = kNothingPage;
    if (!judged) {
        status = "404 Not Found";
    } else if (std::holds_alternative<BrowserReturn::Code>(judged->value)) {
        body = kSignedInPage;
    } else {
        body = kRefusedPage;
    }
    // Content-Length is the body's byte size, and Connection: close matches the close that follows
    // the write.
    return fmt::format(
        "HTTP/1.1 {}\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: {}\r\n"
        "Cache-Control: no-store\r\nConnection: close\r\n\r\n{}",
        status, body.size(), body);
}

asio::awaitable<tavik::Result<BrowserReturn, SignInError>> wait_for_return(
    tcp::acceptor listener, std::size_t page_chars, std::chrono::seconds window,
    std::chrono::milliseconds connection_limit) {
    tavik::log::info(kTarget, "waiting for the browser to come back from Battle.net",
                     {{"chars", page_chars}});
    asio::steady_timer deadline(co_await asio::this_coro::executor, window);
    auto ended =
        co_await (serve(listener, connection_limit) || deadline.async_wait(asio::use_awaitable));
    // The listener is closed whichever side won, so no later connection is accepted.
    listener.close();
    // serve ends only with a return or a failure, so the left side always holds one of those.
    if (ended.index() == 0) {
        auto& end = std::get<0>(ended).end;
        if (auto* failure = std::get_if<SignInError>(&end))
            co_return tavik::fail(std::move(*failure));
        co_return std::get<BrowserReturn>(std::move(end));
    }
    tavik::log::warn(kTarget, "the sign-in was left unfinished",
                     {{"elapsed", "deadline has elapsed"}});
    // Only whole minutes are kept: a 600-second window gives 10, and a 90-second window gives 1.
    auto minutes = static_cast<std::uint64_t>(window.count() / 60);
    co_return tavik::fail(SignInError{SignInError::TimedOut{minutes}});
}

}  // namespace market::account::sign_in
