/*
 * Sends the two signed-in requests about uploads, posting a packed saved file and asking how one
 * upload stands, and turns each HTTP outcome into a reply or an AccountError. Both first take a
 * snapshot of the gate's sign-in state and send only when it holds a SignedIn token; otherwise
 * they answer SignedOut without sending anything. A send failure at the unread stage becomes an
 * error, and any other send failure is logged and becomes Unreachable. A 401 ends the sign-in
 * through end_sign_in, and successful bodies are parsed by read_upload_answer.
 */
#include "market/account/upload_requests.hpp"

#include "base/log.hpp"
#include "json/read.hpp"
#include "market/account/account.hpp"
#include "market/account/refusal.hpp"
#include "market/account/upload_answer.hpp"

#include <boost/url/encode.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace market::account {
namespace {

constexpr const char* kGate = "market::account::gate";
constexpr const char* kClient = "market::account::client";

// Dots too, so that an id of "." or ".." is no dot segment.
constexpr auto kSegmentChars = boost::urls::unreserved_chars - '.';

// Any state other than SignedIn gives a null secret, which both requests treat as being signed
// out.
tavik::SharedSecret signed_in_token(const SignInState& snapshot) {
    auto* signed_in = std::get_if<SignedIn>(&snapshot);
    return signed_in ? signed_in->sign_in.token : nullptr;
}

// Wraps an unread-stage HTTP error as a client error, so it fails the request instead of counting
// as unreachable.
AccountError unread(HttpError error) {
    return {ClientError{ClientError::Unread{std::move(error)}}};
}

// A body that does not parse as an UploadAnswer is a Shape error carrying the reader's text, not a
// reply.
template <class Reply>
tavik::Result<Reply, AccountError> answered(std::string_view body) {
    auto answer = read_upload_answer(body);
    if (!answer)
        return tavik::fail(AccountError{ClientError{ClientError::Shape{answer.error().text()}}});
    return Reply{upload_reply::Answered{std::move(*answer)}};
}

// The token ended after a 401: signed out, or the failure to forget the kept sign-in.
template <class Reply>
boost::asio::awaitable<tavik::Result<Reply, AccountError>> sign_in_ended(
    const Account& account, const tavik::SharedSecret& token) {
    // Ends the sign-in with the token the request went out with; if ending fails, that error is
    // returned instead of SignedOut.
    auto ended = co_await end_sign_in(account, token);
    if (!ended) co_return tavik::fail(std::move(ended).error());
    co_return Reply{upload_reply::SignedOut{}};
}

// The body is read as a Refusal to get its words and retry delay; if the shape is unknown, the
// warning is logged and first_characters(body, 300) stands in as the words, with no retry delay.
upload_reply::Busy busy(std::string_view body) {
    auto refusal = tavik::json::read_answer<Refusal>(body);
    if (refusal) return {std::move(refusal->says), refusal->retry_after_seconds};
    tavik::log::warn(kClient,
                     "Tavik's server asked the companion to wait, in a shape it does not know",
                     {{"error", refusal.error().text()}});
    return {std::string(first_characters(body, 300)), std::nullopt};
}

}  // namespace

// For example, "a/b" gives "/v1/uploads/a%2Fb" and ".." gives "/v1/uploads/%2E%2E", since neither
// '/' nor '.' is left unencoded.
std::string upload_path(std::string_view upload) {
    return "/v1/uploads/" + boost::urls::encode(upload, kSegmentChars);
}

boost::asio::awaitable<tavik::Result<ProgressReply, AccountError>> ask_upload(
    const Account& account, std::string upload) {
    auto token = signed_in_token(co_await snapshot_sign_in(*account.gate));
    if (!token) co_return ProgressReply{upload_reply::SignedOut{}};

    HttpClient::Request request;
    request.url = account.server->base + upload_path(upload);
    request.bearer = token;
    auto sent = co_await account.server->http->send(std::move(request));
    if (!sent) {
        auto failure = std::move(sent).error();
        if (failure.stage == HttpClient::Stage::unread)
            co_return tavik::fail(unread(std::move(failure.error)));
        tavik::log::warn(kGate, "Tavik's server could not be reached to ask about a sent file",
                         {{"error", failure.error.text}});
        co_return ProgressReply{upload_reply::Unreachable{}};
    }
    const auto& response = *sent;
    // Here only 200 is an answer. A 409 becomes AccountError::Answer with the service's words.
    // Every other status, busy ones such as 429 or 503 included, becomes a Refused client error
    // that keeps the status.
    switch (response.status) {
        case 200:
            co_return answered<ProgressReply>(response.body);
        case 401: {
            tavik::log::warn(kGate, "Tavik's server no longer knows this sign-in",
                             {{"says", refusal_says(response.body)}});
            co_return co_await sign_in_ended<ProgressReply>(account, token);
        }
        case 409:
            co_return tavik::fail(AccountError{AccountError::Answer{refusal_says(response.body)}});
        default:
            co_return tavik::fail(AccountError{
                ClientError{ClientError::Refused{response.status, refusal_says(response.body)}}});
    }
}

boost::asio::awaitable<tavik::Result<UploadReply, AccountError>> send_upload(
    const Account& account, std::string packed, std::chrono::milliseconds timeout) {
    auto token = signed_in_token(co_await snapshot_sign_in(*account.gate));
    if (!token) co_return UploadReply{upload_reply::SignedOut{}};

    HttpClient::Request request;
    request.method = HttpClient::Method::post;
    request.url = account.server->base + "/v1/uploads";
    // The body goes out unchanged; these headers only announce the Zstandard frame that the caller
    // has already packed.
    request.headers = {{"Content-Encoding", "zstd"}, {"Content-Type", "application/octet-stream"}};
    request.body = std::move(packed);
    request.bearer = token;
    request.timeout = timeout;
    auto sent = co_await account.server->http->send(std::move(request));
    if (!sent) {
        auto failure = std::move(sent).error();
        if (failure.stage == HttpClient::Stage::unread)
            co_return tavik::fail(unread(std::move(failure.error)));
        tavik::log::warn(kGate, "Tavik's server could not be reached to send the saved file",
                         {{"error", failure.error.text}});
        co_return UploadReply{upload_reply::Unreachable{}};
    }
    const auto& response = *sent;
    // Both 200 and 202 carry an UploadAnswer body. A 429 and the listed 5xx statuses become Busy.
    // Every other status becomes Declined with the status kept; for example, 501 is not listed and
    // so is Declined.
    switch (response.status) {
        case 200:
        case 202:
            co_return answered<UploadReply>(response.body);
        case 401: {
            tavik::log::warn(
                kGate,
                "Tavik's server no longer knows this sign-in, so the saved file was not sent",
                {{"says", refusal_says(response.body)}});
            co_return co_await sign_in_ended<UploadReply>(account, token);
        }
        case 429:
        case 500:
        case 502:
        case 503:
        case 504:
            co_return UploadReply{busy(response.body)};
        default:
            co_return UploadReply{
                upload_reply::Declined{response.status, refusal_says(response.body)}};
    }
}

}  // namespace market::account
