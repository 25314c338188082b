#include "market/account/http_client.hpp"

#include "json/utf8.hpp"
#include "market/account/answer_body.hpp"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/ssl/stream.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/write.hpp>
#include <boost/url/parse.hpp>

#include <cctype>
#include <exception>

namespace market::account {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = asio::ssl;
using tcp = asio::ip::tcp;
using boost::system::error_code;
using Clock = std::chrono::steady_clock;
using Outcome = tavik::Result<HttpClient::Response, HttpClient::Failure>;
using Stage = HttpClient::Stage;

constexpr auto use_tuple = asio::as_tuple(asio::use_awaitable);

// Header lines are kept in memory drawn from this allocator, which overwrites it before giving it
// back: the Authorization line holds the token, and no copy of it may linger in freed memory.
template <class T>
struct WipingAllocator {
    using value_type = T;

    WipingAllocator() = default;
    template <class U>
    WipingAllocator(const WipingAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) { return std::allocator<T>{}.allocate(n); }
    void deallocate(T* p, std::size_t n) noexcept {
        OPENSSL_cleanse(p, n * sizeof(T));
        std::allocator<T>{}.deallocate(p, n);
    }

    template <class U>
    bool operator==(const WipingAllocator<U>&) const noexcept {
        return true;
    }
};

using WireRequest = http::request<http::string_body, http::basic_fields<WipingAllocator<char>>>;

// Where a request goes, taken apart once.
struct Target {
    bool tls = false;
    // The name or address to resolve and to check the certificate against (IPv6 without brackets).
    std::string host;
    bool host_is_address = false;
    std::string port;
    // The Host header: the host as written, with the port when the address gave one.
    std::string host_header;
    std::string path_and_query;
};

Outcome failed(Stage stage, std::string text) {
    return tavik::fail(HttpClient::Failure{stage, HttpError{std::move(text)}});
}

// System messages start with a capital ("Connection refused"); ours are lower-case throughout.
std::string say(const error_code& ec) {
    std::string text = ec.message();
    if (text.size() > 1 && std::isupper(static_cast<unsigned char>(text[0])) &&
        !std::isupper(static_cast<unsigned char>(text[1]))) {
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    }
    return text;
}

std::string say(std::chrono::milliseconds duration) {
    if (duration.count() % 1000 == 0) return fmt::format("{} s", duration.count() / 1000);
    return fmt::format("{} ms", duration.count());
}

tavik::Result<Target, HttpError> parse_target(std::string_view url) {
    auto parsed = boost::urls::parse_absolute_uri(url);
    if (!parsed) {
        return tavik::fail(HttpError{fmt::format("the address \"{}\" could not be read: {}", url,
                                                 parsed.error().message())});
    }
    const auto& uri = *parsed;
    Target target;
    if (uri.scheme_id() == boost::urls::scheme::https) {
        target.tls = true;
    } else if (uri.scheme_id() != boost::urls::scheme::http) {
        return tavik::fail(HttpError{
            fmt::format("the address \"{}\" begins with neither http:// nor https://", url)});
    }
    target.host = uri.host_address();
    if (target.host.empty()) {
        return tavik::fail(HttpError{fmt::format("the address \"{}\" names no host", url)});
    }
    target.host_is_address = uri.host_type() == boost::urls::host_type::ipv4 ||
                             uri.host_type() == boost::urls::host_type::ipv6;
    target.port = uri.port().empty() ? (target.tls ? "443" : "80") : std::string(uri.port());
    target.host_header =
        std::string(uri.port().empty() ? uri.encoded_host() : uri.encoded_host_and_port());
    target.path_and_query = uri.encoded_path().empty() ? "/" : std::string(uri.encoded_path());
    if (uri.has_query()) target.path_and_query += "?" + std::string(uri.encoded_query());
    return target;
}

// Takes the body over, so that a large upload is not copied.
tavik::Result<WireRequest, HttpError> build_request(HttpClient::Request& request,
                                                    const Target& target,
                                                    const std::string& user_agent) {
    WireRequest wire{
        request.method == HttpClient::Method::post ? http::verb::post : http::verb::get,
        target.path_and_query, 11};
    wire.set(http::field::host, target.host_header);
    wire.set(http::field::user_agent, user_agent);
    for (const auto& [name, value] : request.headers) {
        if (!fits_header_value(value)) {
            return tavik::fail(HttpError{
                fmt::format("the header {} holds a byte that a header value cannot carry", name)});
        }
        wire.set(name, value);
    }
    if (request.bearer) {
        const auto token = request.bearer->expose();
        if (!fits_header_value(token)) {
            return tavik::fail(
                HttpError{"the sign-in token holds a byte that a header value cannot carry"});
        }
        // Sized once, so that no outgrown buffer with part of the token is freed unwiped.
        std::string authorization;
        authorization.reserve(7 + token.size());
        authorization += "Bearer ";
        authorization += token;
        wire.set(http::field::authorization, authorization);
        tavik::wipe(authorization);
    }
    if (request.body) wire.body() = std::move(*request.body);
    wire.prepare_payload();
    return wire;
}

// One request's connection: everything it holds runs on its own strand, so the deadline's timer
// and the exchange never touch it at the same moment.
struct Connection {
    Connection(asio::any_io_executor executor, ssl::context& tls, std::uint64_t body_limit)
        : strand(asio::make_strand(executor)),
          resolver(strand),
          stream(strand, tls),
          deadline(strand),
          body_limit(body_limit) {}

    asio::strand<asio::any_io_executor> strand;
    tcp::resolver resolver;
    ssl::stream<tcp::socket> stream;
    asio::steady_timer deadline;
    // Beast's fields keep each header's name and value in 16 bits, and throw from inside the read
    // on one of 65,534 bytes or more. The parser's head limit covers the head alone (each line
    // whole, counted from the first line not yet taken); a chunk line and a chunked body's trailer
    // have no limit of the parser's, but the parser takes each only once it lies whole in this
    // buffer. So the buffer holds no more than the head limit: no header, head, trailer or chunk
    // line of that size gets through, and one past it fails the read as an error.
    beast::flat_buffer buffer{HttpClient::kHeadLimit};
    std::uint64_t body_limit;
    // The status line and headers have come: a failure from here on is an answer not read.
    bool answered = false;
    std::optional<Outcome> outcome;

    void finish(Outcome result) {
        if (outcome) return;
        outcome.emplace(std::move(result));
        deadline.cancel();
        close();
    }

    void close() {
        resolver.cancel();
        error_code ignored;
        stream.lowest_layer().close(ignored);
    }
};

// Asks for the peer's certificate to be checked against the host name (or address), and names the
// host for servers that serve several (SNI; never for an address).
tavik::Result<tavik::Done, HttpError> check_peer_as(SSL* ssl, const Target& target) {
    const bool set =
        target.host_is_address
            ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), target.host.c_str()) == 1
            : SSL_set_tlsext_host_name(ssl, target.host.c_str()) == 1 &&
                  SSL_set1_host(ssl, target.host.c_str()) == 1;
    if (!set) {
        return tavik::fail(HttpError{
            fmt::format("the certificate check for {} could not be set up", target.host)});
    }
    return tavik::Done{};
}

// 101 is left out: no request asks to switch protocols, so a 101 is taken as the answer, whose
// status no caller expects.
bool is_interim(unsigned status) {
    return status / 100 == 1 && status != 101;
}

// A head, trailer or chunk line too large is no answer, as a broken head is.
Outcome head_too_large() {
    return failed(Stage::unreached,
                  fmt::format("the answer's head was larger than the {} KiB the companion reads",
                              HttpClient::kHeadLimit / 1024));
}

Outcome body_too_large(std::uint64_t limit) {
    return failed(Stage::unread,
                  fmt::format("the answer's body was larger than the {} MiB the companion reads",
                              limit / (1024 * 1024)));
}

// The bytes came within the limit, but the text made of them would not fit it.
Outcome text_too_large(std::uint64_t limit) {
    return failed(Stage::unread,
                  fmt::format("the answer's text, each broken byte replaced, would be larger than "
                              "the {} MiB the companion reads",
                              limit / (1024 * 1024)));
}

template <class Stream>
asio::awaitable<Outcome> talk(Connection& connection, Stream& stream, WireRequest& request) {
    if (auto [ec, _] = co_await http::async_write(stream, request, use_tuple); ec) {
        co_return failed(Stage::unreached, "the request could not be sent: " + say(ec));
    }

    // Each interim answer (100 Continue, 103 Early Hints, ...) is a whole message of its own ahead
    // of the answer, so every message is read with a fresh parser until one is not interim.
    std::optional<http::response_parser<AnswerBody>> parser;
    do {
        parser.emplace();
        // Beast checks a Content-Length against it with the head, and each chunk's size and
        // each piece of a body that ends with the connection before they are taken in.
        parser->body_limit(connection.body_limit);
        parser->get().body().most = connection.body_limit;
        parser->header_limit(HttpClient::kHeadLimit);
        if (auto [ec, _] =
                co_await http::async_read_header(stream, connection.buffer, *parser, use_tuple);
            ec) {
            if (ec == http::error::end_of_stream || ec == asio::error::eof) {
                co_return failed(Stage::unreached,
                                 "the server closed the connection without answering");
            }
            if (ec == http::error::header_limit || ec == http::error::buffer_overflow) {
                co_return head_too_large();
            }
            if (ec == http::error::body_limit) co_return body_too_large(connection.body_limit);
            co_return failed(Stage::unreached, "no answer came: " + say(ec));
        }
    } while (is_interim(parser->get().result_int()));
    connection.answered = true;
    if (auto [ec, _] = co_await http::async_read(stream, connection.buffer, *parser, use_tuple);
        ec) {
        if (ec == http::error::partial_message) {
            co_return failed(Stage::unread,
                             "the connection was closed before the whole answer came");
        }
        if (ec == http::error::buffer_overflow) co_return head_too_large();
        if (ec == http::error::body_limit) co_return body_too_large(connection.body_limit);
        if (ec == boost::system::errc::not_enough_memory) {
            co_return failed(Stage::unread, "the answer was larger than the memory to hold it");
        }
        co_return failed(Stage::unread, "the answer broke off: " + say(ec));
    }

    auto message = parser->release();
    HttpClient::Response response;
    response.status = static_cast<std::uint16_t>(message.result_int());
    for (const auto& field : message) {
        response.headers.emplace_back(std::string(field.name_string()), std::string(field.value()));
    }
    auto& bytes = message.body().bytes;
    response.replaced = !tavik::json::is_valid_utf8(bytes);
    // Each broken byte becomes three: the text is held to the body's limit too, and the bytes are
    // let go once it is made.
    if (response.replaced && tavik::json::lossy_utf8_size(bytes) > connection.body_limit) {
        co_return text_too_large(connection.body_limit);
    }
    response.body =
        response.replaced ? tavik::json::lossy_utf8(std::move(bytes)) : std::move(bytes);
    co_return response;
}

asio::awaitable<Outcome> exchange(Connection& connection, const Target& target,
                                  WireRequest& request) {
    auto [resolve_ec, endpoints] =
        co_await connection.resolver.async_resolve(target.host, target.port, use_tuple);
    if (connection.outcome) {
        co_return failed(Stage::unreached, "the request was over before its address was known");
    }
    if (resolve_ec) {
        co_return failed(Stage::unreached, fmt::format("the name {} could not be resolved: {}",
                                                       target.host, say(resolve_ec)));
    }

    auto& socket = connection.stream.next_layer();
    if (auto [ec, _] = co_await asio::async_connect(socket, endpoints, use_tuple); ec) {
        co_return failed(Stage::unreached, fmt::format("no connection could be made to {}: {}",
                                                       target.host_header, say(ec)));
    }
    if (!target.tls) co_return co_await talk(connection, socket, request);

    if (auto [ec] = co_await connection.stream.async_handshake(ssl::stream_base::client, use_tuple);
        ec) {
        const long verified = SSL_get_verify_result(connection.stream.native_handle());
        if (verified != X509_V_OK) {
            co_return failed(Stage::unreached,
                             fmt::format("the certificate of {} was refused: {}", target.host,
                                         X509_verify_cert_error_string(verified)));
        }
        co_return failed(Stage::unreached,
                         fmt::format("the secure connection to {} could not be set up: {}",
                                     target.host, say(ec)));
    }
    co_return co_await talk(connection, connection.stream, request);
}

// Runs the exchange as a task of its own and waits for it or the deadline, whichever comes first.
// A name look-up cannot be called off, so on the deadline the exchange is left to end by itself.
asio::awaitable<std::optional<Outcome>> within_deadline(std::shared_ptr<Connection> connection,
                                                        Target target, WireRequest request,
                                                        std::chrono::milliseconds timeout) {
    connection->deadline.expires_after(timeout);
    asio::co_spawn(
        connection->strand,
        [](std::shared_ptr<Connection> connection, Target target,
           WireRequest request) -> asio::awaitable<void> {
            connection->finish(co_await exchange(*connection, target, request));
        }(connection, std::move(target), std::move(request)),
        [connection](std::exception_ptr thrown) {
            if (!thrown) return;
            std::string what = "unknown failure";
            try {
                std::rethrow_exception(thrown);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            connection->finish(failed(connection->answered ? Stage::unread : Stage::unreached,
                                      "the request failed: " + what));
        });

    if (!connection->outcome) {
        auto [ec] = co_await connection->deadline.async_wait(use_tuple);
        if (!connection->outcome) {
            if (ec) {
                connection->finish(failed(connection->answered ? Stage::unread : Stage::unreached,
                                          "the request was stopped before it ended"));
            } else if (connection->answered) {
                connection->finish(failed(
                    Stage::unread, "the answer was not read in full within " + say(timeout)));
            } else {
                connection->finish(
                    failed(Stage::unreached, "no answer came within " + say(timeout)));
            }
        }
    }
    co_return std::move(connection->outcome);
}

class BeastClient final : public HttpClient {
  public:
    BeastClient(std::string user_agent, std::chrono::milliseconds timeout,
                std::uint64_t body_limit, ssl::context tls)
        : user_agent_(std::move(user_agent)),
          timeout_(timeout),
          body_limit_(body_limit),
          tls_(std::move(tls)) {}

    asio::awaitable<Outcome> send(Request request) const override {
        auto target = parse_target(request.url);
        if (!target) co_return failed(Stage::build, std::move(target.error().text));
        auto wire = build_request(request, *target, user_agent_);
        if (!wire) co_return failed(Stage::build, std::move(wire.error().text));

        auto connection = std::make_shared<Connection>(co_await asio::this_coro::executor, tls_,
                                                       body_limit_);
        if (target->tls) {
            if (auto checked = check_peer_as(connection->stream.native_handle(), *target);
                !checked) {
                co_return failed(Stage::build, std::move(checked.error().text));
            }
        }
        try {
            auto outcome = co_await asio::co_spawn(
                connection->strand,
                within_deadline(connection, std::move(*target), std::move(*wire),
                                request.timeout.value_or(timeout_)),
                asio::use_awaitable);
            co_return std::move(*outcome);
        } catch (const std::exception& e) {
            co_return failed(Stage::unreached, std::string("the request failed: ") + e.what());
        }
    }

  private:
    std::string user_agent_;
    std::chrono::milliseconds timeout_;
    std::uint64_t body_limit_;
    // Read-only after set-up, so every connection may make its session from it at once.
    mutable ssl::context tls_;
};

tavik::Result<ssl::context, HttpError> make_tls_context() {
    try {
        ssl::context tls(ssl::context::tls_client);
        tls.set_verify_mode(ssl::verify_peer);
        tls.set_default_verify_paths();
        if (SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION) != 1) {
            return tavik::fail(HttpError{"the oldest TLS version to accept could not be set"});
        }
        return tls;
    } catch (const boost::system::system_error& e) {
        return tavik::fail(HttpError{"TLS could not be set up: " + say(e.code())});
    }
}

}  // namespace

bool fits_header_value(std::string_view value) {
    for (unsigned char byte : value) {
        if ((byte < 0x20 && byte != '\t') || byte == 0x7f) return false;
    }
    return true;
}

std::optional<std::string> HttpClient::Response::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (beast::iequals(key, name)) return value;
    }
    return std::nullopt;
}

ClientError HttpClient::Failure::to_client_error() const {
    switch (stage) {
        case Stage::build:
            return ClientError{ClientError::Build{error}};
        case Stage::unreached:
            return ClientError{ClientError::Unreached{error}};
        case Stage::unread:
            return ClientError{ClientError::Unread{error}};
    }
    return ClientError{ClientError::Unreached{error}};
}

tavik::Result<std::shared_ptr<HttpClient>, HttpError> HttpClient::make(
    std::string user_agent, std::chrono::milliseconds timeout, std::uint64_t body_limit) {
    if (!fits_header_value(user_agent)) {
        return tavik::fail(
            HttpError{"the user agent holds a byte that a header value cannot carry"});
    }
    auto tls = make_tls_context();
    if (!tls) return tavik::fail(std::move(tls.error()));
    return std::shared_ptr<HttpClient>(
        std::make_shared<BeastClient>(std::move(user_agent), timeout, body_limit,
                                      std::move(tls.value())));
}

}  // namespace market::account
