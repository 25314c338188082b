/*
 * Serves HTTP/1.1 over plain TCP or TLS. serve_stream reads one request at a time and gets its
 * Answer from Service. It then waits out the delay, sends any interim heads and carries out the
 * answer's Act. Heads are built as text, so scripted headers go out exactly as given. A connection
 * ends on a read or write error, after a request without keep-alive, or after any act other than
 * answer.
 */
#include "session.hpp"

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/status.hpp>
#include <boost/beast/http/string_body.hpp>

#include <algorithm>
#include <array>
#include <iostream>

namespace standin {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

// Errors come back as values in a tuple instead of as exceptions, so a peer hanging up ends a
// coroutine quietly and never reaches report_failure.
constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);

// Header names keep the spelling the client sent, and headers stay in the order received.
Received received_from(const http::request<http::string_body>& request) {
    Received received;
    received.method = std::string(request.method_string());
    received.target = std::string(request.target());
    received.body = request.body();
    for (const auto& field : request) {
        received.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    return received;
}

// 1xx, 204 and 304 answers carry no body, so no Content-Length is added to them.
bool is_bodiless(std::uint16_t status) {
    return status / 100 == 1 || status == 204 || status == 304;
}

// Heads are written by hand, not through Beast's fields, which cannot hold a header of 64 KiB or
// more: the tests send such heads to see the companion refuse them.
std::string head_of(std::uint16_t status, const Headers& headers) {
    // The reason phrase comes from Beast's table, so 200 gives "HTTP/1.1 200 OK". The closing
    // empty line is left to the caller.
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " +
                       std::string(http::obsolete_reason(static_cast<http::status>(status))) +
                       "\r\n";
    for (const auto& [name, value] : headers) head += name + ": " + value + "\r\n";
    return head;
}

// A scripted Content-Length is sent in place of the body's own, and a scripted Transfer-Encoding
// leaves the body's framing to the script. An endless body has no length of its own.
std::string answer_head(const Answer& answer, bool keep_alive) {
    // Names are compared without regard to case, so "content-length" counts as framing too.
    auto head = head_of(answer.status, answer.headers);
    const bool framing_given =
        std::any_of(answer.headers.begin(), answer.headers.end(), [](const auto& header) {
            return beast::iequals(header.first, "Content-Length") ||
                   beast::iequals(header.first, "Transfer-Encoding");
        });
    // For a body of "hello" with status 200 and no framing header, this adds "Content-Length: 5".
    if (!framing_given && answer.act != Act::endless && !is_bodiless(answer.status)) {
        head += "Content-Length: " + std::to_string(answer.body.size()) + "\r\n";
    }
    // Sent when the request did not ask to keep the connection, to match the close that follows.
    if (!keep_alive) head += "Connection: close\r\n";
    return head + "\r\n";
}

template <class Stream>
asio::awaitable<bool> send_answer(Stream& stream, const Answer& answer, bool keep_alive,
                                  std::size_t body_bytes) {
    // The head and the first body_bytes of the body go out in one gathered write. For a partial
    // send, the head still states the whole body's length.
    const auto head = answer_head(answer, keep_alive);
    const std::array<asio::const_buffer, 2> parts{asio::buffer(head),
                                                  asio::buffer(answer.body.data(), body_bytes)};
    // Returns false on a write error so that callers stop using the connection.
    auto [ec, _] = co_await asio::async_write(stream, parts, use_tuple);
    co_return !ec;
}

// Waits until the other side closes the connection, reading and dropping whatever it sends.
template <class Stream>
asio::awaitable<void> wait_for_close(Stream& stream) {
    // Any read error, end of stream included, ends the wait.
    char scrap[1024];
    for (;;) {
        auto [ec, _] = co_await stream.async_read_some(asio::buffer(scrap), use_tuple);
        if (ec) co_return;
    }
}

// Sends the status, the headers (with the whole body's length) and only the start of the body.
template <class Stream>
asio::awaitable<bool> send_part(Stream& stream, const Answer& answer) {
    // The default is half the body, so a 10-byte body sends 5 bytes. A cut_at larger than the body
    // is clamped to the body's size.
    const auto part = std::min(answer.cut_at.value_or(answer.body.size() / 2), answer.body.size());
    co_return co_await send_answer(stream, answer, true, part);
}

// Sends the status and the headers, then the body over and over until the other side goes.
template <class Stream>
asio::awaitable<void> send_endless(Stream& stream, const Answer& answer) {
    // With an empty body nothing is sent, not even the head, and the connection ends. Otherwise
    // the head goes out with no body bytes, and the loop supplies the body.
    if (answer.body.empty() || !co_await send_answer(stream, answer, true, 0)) co_return;
    for (;;) {
        if (auto [ec, _] = co_await asio::async_write(stream, asio::buffer(answer.body), use_tuple);
            ec)
            co_return;
    }
}

template <class Stream>
asio::awaitable<bool> send_interim(Stream& stream, const Answer& answer) {
    // Each interim status gets its own head with the same interim_headers. Each ends with an empty
    // line and has no length.
    for (const auto status : answer.interim) {
        const auto head = head_of(status, answer.interim_headers) + "\r\n";
        if (auto [ec, _] = co_await asio::async_write(stream, asio::buffer(head), use_tuple); ec)
            co_return false;
    }
    co_return true;
}

template <class Stream>
asio::awaitable<void> serve_stream(Stream& stream, Service& service) {
    // The buffer lives across requests, so bytes read past the end of one request carry over into
    // the next.
    beast::flat_buffer buffer;
    for (;;) {
        // A fresh parser is made for each request, because one parser reads only one message.
        http::request_parser<http::string_body> parser;
        // Removing the body limit lets large uploads be read whole.
        parser.body_limit(boost::none);
        if (auto [ec, _] = co_await http::async_read(stream, buffer, parser, use_tuple); ec)
            co_return;
        const auto request = parser.release();
        const auto answer = service.respond(received_from(request));
        std::cerr << request.method_string() << ' ' << request.target() << " -> " << answer.status
                  << '\n';

        // The delay comes after the request is read and recorded, and before anything is sent,
        // interim heads included.
        if (answer.delay.count() > 0) {
            asio::steady_timer timer(stream.get_executor(), answer.delay);
            co_await timer.async_wait(use_tuple);
        }
        if (!co_await send_interim(stream, answer)) co_return;
        switch (answer.act) {
            // Returning here lets serve shut down the sending side without any reply.
            case Act::close:
                co_return;
            case Act::silent:
                co_await wait_for_close(stream);
                co_return;
            case Act::stall:
                // The connection is held open only when the partial send succeeded.
                if (co_await send_part(stream, answer)) co_await wait_for_close(stream);
                co_return;
            case Act::cut:
                // The result is not needed, because the connection ends either way.
                co_await send_part(stream, answer);
                co_return;
            case Act::endless:
                co_await send_endless(stream, answer);
                co_return;
            case Act::answer:
                break;
        }
        // Beast reads this from the version and the Connection header. HTTP/1.1 keeps the
        // connection alive unless it says close, and HTTP/1.0 closes unless it asks for
        // keep-alive.
        const bool keep_alive = request.keep_alive();
        if (!co_await send_answer(stream, answer, keep_alive, answer.body.size())) co_return;
        if (!keep_alive) co_return;
    }
}

}  // namespace

// Once the exchange ends, the sending side is shut down so that the peer sees the end of the
// stream. Errors are ignored because the peer may already have closed.
asio::awaitable<void> serve(asio::ip::tcp::socket socket, Service& service) {
    co_await serve_stream(socket, service);
    boost::system::error_code ignored;
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
}

asio::awaitable<void> serve_tls(asio::ip::tcp::socket socket, asio::ssl::context& tls,
                                Service& service) {
    asio::ssl::stream<asio::ip::tcp::socket> stream(std::move(socket), tls);
    // A failed handshake ends the connection before Service is involved, so nothing is recorded
    // for it.
    if (auto [ec] = co_await stream.async_handshake(asio::ssl::stream_base::server, use_tuple); ec)
        co_return;
    co_await serve_stream(stream, service);
}

}  // namespace standin
