/*
 * Sends one screen request to the service under the current sign-in's bearer token and sorts the
 * outcome into a screen reply. A signed-out snapshot answers SignedOut without sending anything. A
 * send failure at the unread stage becomes an Unread client error; a failure at any other stage is
 * logged and answered as Unreachable. Otherwise the status picks the reply, and a 401 also ends
 * the sign-in.
 */
#include "market/account/ask_screen.hpp"

#include "base/log.hpp"
#include "market/account/account.hpp"
#include "market/account/refusal.hpp"

namespace market::account {
namespace {

constexpr const char* kTarget = "market::account::gate";

// With no body the request keeps HttpClient::Request's default method; a body makes it a POST with
// a JSON content type.
HttpClient::Request screen_request(const Server& server, ScreenQuestion question, tavik::SharedSecret token) {
    HttpClient::Request request;
    request.url = server.base + question.path;
    request.bearer = std::move(token);
    if (question.body) {
        request.method = HttpClient::Method::post;
        request.headers.emplace_back("Content-Type", "application/json");
        request.body = std::move(question.body);
    }
    return request;
}

}  // namespace

boost::asio::awaitable<tavik::Result<ScreenReply<std::string>, AccountError>> ask_screen_text(
    const Account& account, ScreenQuestion question) {
    auto snapshot = co_await snapshot_sign_in(*account.gate);
    auto* signed_in = std::get_if<SignedIn>(&snapshot);
    if (!signed_in) co_return reply::SignedOut{};
    // The token is copied so that the 401 branch can hand end_sign_in the same token that this
    // request carried.
    auto token = signed_in->sign_in.token;

    auto sent = co_await account.server->http->send(screen_request(*account.server, std::move(question), token));
    if (!sent) {
        auto failure = std::move(sent).error();
        // Only a failure at the unread stage comes back as an error; every other stage is logged
        // and turned into a reply.
        if (failure.stage != HttpClient::Stage::unread) {
            tavik::log::warn(kTarget, "Tavik's server could not be reached for a screen",
                             {{"error", failure.error.text}});
            co_return reply::Unreachable{};
        }
        co_return tavik::fail(AccountError{ClientError{ClientError::Unread{std::move(failure.error)}}});
    }
    auto& response = *sent;
    switch (response.status) {
        case 200: co_return reply::Answered<std::string>{std::move(response.body)};
        case 401: {
            auto says = refusal_says(response.body);
            tavik::log::warn(kTarget, "Tavik's server no longer knows this sign-in", {{"says", says}});
            // If ending the sign-in fails, that failure is returned instead of SignedOut.
            auto ended = co_await end_sign_in(account, token);
            if (!ended) co_return tavik::fail(std::move(ended).error());
            co_return reply::SignedOut{};
        }
        case 403: co_return reply::NotAllowed{refusal_says(response.body)};
        // Rate limiting and server or gateway errors all read as Busy, in the service's own words.
        case 429:
        case 500:
        case 502:
        case 503:
        case 504: co_return reply::Busy{refusal_says(response.body)};
        // Any other status is logged with its status line and declined; for example, 404 is logged
        // as "404 Not Found".
        default: {
            auto says = refusal_says(response.body);
            tavik::log::warn(kTarget, "Tavik's server refused a screen",
                             {{"status", status_line(response.status)}, {"says", says}});
            co_return reply::Declined{std::move(says)};
        }
    }
}

}  // namespace market::account
