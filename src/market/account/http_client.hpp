#pragma once

#include "base/result.hpp"
#include "base/secret.hpp"
#include "market/account/errors.hpp"

#include <boost/asio/awaitable.hpp>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace market::account {

// The HTTPS client of every call to the service: peer and host-name checks always on for https,
// plain http taken as given, the user agent on every request, one deadline over the whole
// request, no redirects followed.
class HttpClient {
public:
    enum class Method { get, post };

    struct Request {
        Method method = Method::get;
        std::string url;
        std::vector<std::pair<std::string, std::string>> headers;
        std::optional<std::string> body;
        // The bearer token; the buffers that carried it are wiped after the request.
        tavik::SharedSecret bearer;
        // The whole request's deadline; the client's own when empty.
        std::optional<std::chrono::milliseconds> timeout;
    };

    struct Response {
        std::uint16_t status = 0;
        std::vector<std::pair<std::string, std::string>> headers;
        // The body as lossy UTF-8: invalid bytes are replaced by U+FFFD.
        std::string body;
        // Some bytes of the body were not UTF-8 and were replaced.
        bool replaced = false;

        // The first header of that name (case-insensitive), if any.
        std::optional<std::string> header(std::string_view name) const;
    };

    // Where a request failed: before anything was sent (build), before the status line came
    // (unreached), or while the answer was read (unread).
    enum class Stage { build, unreached, unread };
    struct Failure {
        Stage stage;
        HttpError error;

        ClientError to_client_error() const;
    };

    // The most of an answer the client reads. A head, and each chunk line and the trailer of a
    // chunked body, past the head limit is no answer; a body past the body limit is an answer
    // that cannot be read.
    static constexpr std::uint32_t kHeadLimit = 64 * 1024;
    // Five times the largest answer the codec benchmarks read (an item list of 49 MB).
    static constexpr std::uint64_t kBodyLimit = 256 * 1024 * 1024;

    // A user agent holding CR or LF, or a TLS set-up that fails, is a build failure. Only tests
    // give a body limit, a small one, to read answers at its edge.
    static tavik::Result<std::shared_ptr<HttpClient>, HttpError> make(
        std::string user_agent, std::chrono::milliseconds timeout,
        std::uint64_t body_limit = kBodyLimit);

    virtual ~HttpClient() = default;
    virtual boost::asio::awaitable<tavik::Result<Response, Failure>> send(Request request) const = 0;
};

// Whether a text can be sent as a header value: no control byte but the tab, which would end or
// break the header line.
bool fits_header_value(std::string_view value);

}  // namespace market::account
