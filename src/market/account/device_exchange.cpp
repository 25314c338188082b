#include "market/account/device_exchange.hpp"

#include "base/secret.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/account/account.hpp"
#include "market/account/http_client.hpp"
#include "market/account/refusal.hpp"

#include <optional>
#include <string_view>

namespace market::account {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
// What HTTP trims around a header value, so a token's own blanks would never reach the service.
constexpr std::string_view kBlanks = " \t";

// Why a token cannot be kept, if it cannot: kept, it would only fail every later request.
std::optional<std::string_view> unusable(std::string_view token, bool body_replaced) {
    // Such a token could never go out as a bearer: every request would fail to be built.
    if (!fits_header_value(token)) {
        return "the sign-in token holds a byte that a header value cannot carry";
    }
    if (token.empty()) return "the sign-in token is empty";
    if (token.find_first_not_of(kBlanks) == std::string_view::npos)
        return "the sign-in token is only blanks";
    if (kBlanks.find(token.front()) != std::string_view::npos ||
        kBlanks.find(token.back()) != std::string_view::npos) {
        return "the sign-in token begins or ends with a blank";
    }
    // Which U+FFFD of the body stands for broken bytes is not known, so a token holding one is
    // taken for changed whenever the body had any.
    if (body_replaced && token.find(kReplacement) != std::string_view::npos) {
        return "the sign-in token came with bytes that are not UTF-8";
    }
    return std::nullopt;
}

DeviceExchange read_answer(HttpClient::Response& response) {
    switch (response.status) {
        case 200: {
            auto answer = tavik::json::read_answer<DeviceAnswer>(response.body);
            tavik::wipe(response.body);
            if (!answer) return ClientError{ClientError::Shape{answer.error().text()}};
            if (auto why = unusable(answer->token, response.replaced)) {
                tavik::wipe(answer->token);
                return ClientError{ClientError::Shape{std::string(*why)}};
            }
            return std::move(*answer);
        }
        case 401:
        case 409:
            return SignInRefused{refusal_says(response.body)};
        default:
            return ClientError{ClientError::Refused{response.status, refusal_says(response.body)}};
    }
}

}  // namespace

boost::asio::awaitable<DeviceExchange> exchange_code(const Server& server, std::string code,
                                                     std::string_view verifier,
                                                     std::string device) {
    HttpClient::Request request;
    request.method = HttpClient::Method::post;
    request.url = server.base + "/v1/auth/device";
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = tavik::json::write(
        DeviceRequest{std::move(code), std::string(verifier), std::move(device)});
    auto sent = co_await server.http->send(std::move(request));
    if (!sent) {
        auto failure = std::move(sent).error();
        // Whatever kept the request from being answered, the service was not reached.
        if (failure.stage == HttpClient::Stage::unread) {
            co_return DeviceExchange{ClientError{ClientError::Unread{std::move(failure.error)}}};
        }
        co_return DeviceExchange{ClientError{ClientError::Unreached{std::move(failure.error)}}};
    }
    co_return read_answer(*sent);
}

}  // namespace market::account
