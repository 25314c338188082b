#include "market/account/device_exchange.hpp"

#include "base/secret.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/account/account.hpp"
#include "market/account/bearer_token.hpp"
#include "market/account/http_client.hpp"
#include "market/account/refusal.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace market::account {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Why a token cannot be kept, if it cannot: kept, it would only fail every later request.
std::optional<std::string> unusable(std::string_view token, bool body_replaced) {
    if (auto why = unsendable_token(token)) return "the sign-in token " + std::string(*why);
    if (token.empty()) return "the sign-in token is empty";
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
                return ClientError{ClientError::Shape{std::move(*why)}};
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
