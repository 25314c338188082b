/*
 * Tests `HttpClient` against `Standin`, a local server that plays scripted answers per method and
 * path and records the requests it gets. Each test scripts answers and builds requests with the
 * `get` and `answer` helpers. `send_all` runs every request as its own coroutine on a four-thread
 * `io_context` and returns the outcomes in request order. The checks cover status, headers and
 * body passed on as received, no redirects, skipped interim answers, limits on heads and bodies,
 * deadlines, and requests refused before sending. A failure carries a stage (`build`, `unreached`
 * or `unread`) and a text, and tests check both.
 */
#include "market/account/http_client.hpp"
#include "support/large_heads.hpp"
#include "support/standin.hpp"

#include <gtest/gtest.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>

#include <optional>
#include <thread>
#include <vector>

namespace market::account {
namespace {

namespace asio = boost::asio;
using namespace std::chrono_literals;
using tavik::test::Standin;
using tavik::test::StandinAnswer;
using tavik::test::StandinHeaders;
using Act = StandinAnswer::Act;
using Outcome = tavik::Result<HttpClient::Response, HttpClient::Failure>;

// Used both to build clients and to check the `User-Agent` header the server receives.
constexpr auto user_agent = "tavik-companion/0.1.0";

std::shared_ptr<HttpClient> make_client(std::chrono::milliseconds timeout = 15s) {
    // `make` can refuse its arguments, as `RefusesAUserAgentThatCannotBeAHeader` shows, so a
    // failure here throws and stops the test.
    auto client = HttpClient::make(user_agent, timeout);
    if (!client) throw std::runtime_error(client.error().text);
    return *client;
}

// Sends all requests at once on a runtime of several threads, as the program does, and waits for
// every outcome.
std::vector<Outcome> send_all(const HttpClient& client, std::vector<HttpClient::Request> requests) {
    // The concurrency hint of 4 matches the four threads started below.
    asio::io_context io(4);
    // One slot per request, filled by index, so outcomes keep request order whatever order the
    // answers finish in.
    std::vector<std::optional<Outcome>> outcomes(requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        // The coroutine lambda captures nothing and takes its inputs as parameters, so they live
        // in the coroutine frame rather than in a lambda object gone once this call returns.
        asio::co_spawn(
            io,
            [](const HttpClient& client, std::optional<Outcome>& slot,
               HttpClient::Request request) -> asio::awaitable<void> {
                slot.emplace(co_await client.send(std::move(request)));
            }(client, outcomes[i], std::move(requests[i])),
            [](std::exception_ptr thrown) {
                // A thrown send is rethrown from `io.run` on its thread instead of being dropped,
                // which also leaves its slot empty.
                if (thrown) std::rethrow_exception(thrown);
            });
    }
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) threads.emplace_back([&io] { io.run(); });
    // `run` returns on each thread once every spawned coroutine has finished, so joining waits for
    // all outcomes.
    for (auto& thread : threads) thread.join();
    std::vector<Outcome> done;
    // Every slot is dereferenced, which holds only when no coroutine threw.
    for (auto& outcome : outcomes) done.push_back(std::move(*outcome));
    return done;
}

Outcome send(const HttpClient& client, HttpClient::Request request) {
    std::vector<HttpClient::Request> one;
    one.push_back(std::move(request));
    return std::move(send_all(client, std::move(one)).front());
}

HttpClient::Request get(std::string url) {
    HttpClient::Request request;
    request.url = std::move(url);
    return request;
}

// Builds a scripted answer; the default act sends it normally.
StandinAnswer answer(std::uint16_t status, std::string body, Act act = Act::answer) {
    StandinAnswer answer;
    answer.status = status;
    answer.body = std::move(body);
    answer.act = act;
    return answer;
}

TEST(HttpClient, PassesEveryStatusOnWithItsHeadersAndBody) {
    Standin standin;
    auto client = make_client();
    for (std::uint16_t status :
         {200, 201, 204, 302, 401, 403, 404, 409, 429, 500, 501, 502, 503, 504, 599}) {
        SCOPED_TRACE(status);
        const std::string path = "/v1/views/status" + std::to_string(status);
        // A 204 carries no body, so its script sends none.
        auto scripted = answer(status, status == 204 ? "" : "said " + std::to_string(status));
        scripted.headers = {{"Retry-After", "30"}};
        standin.script("GET", path, scripted);

        auto outcome = send(*client, get(standin.base() + path));
        ASSERT_TRUE(outcome.ok()) << outcome.error().error.text;
        EXPECT_EQ(outcome->status, status);
        EXPECT_EQ(outcome->body, scripted.body);
        // The lookup is expected to ignore case: `Retry-After` is scripted and `retry-after` is
        // asked for.
        EXPECT_EQ(outcome->header("retry-after"), "30");
        EXPECT_EQ(outcome->header("X-Absent"), std::nullopt);
    }
}

TEST(HttpClient, FollowsNoRedirect) {
    Standin standin;
    auto moved = answer(302, "");
    moved.headers = {{"Location", "/v1/views/elsewhere"}};
    standin.script("GET", "/v1/views/standing", moved);

    auto outcome = send(*make_client(), get(standin.base() + "/v1/views/standing"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->status, 302);
    // A single recorded request shows that the `Location` of the 302 was never fetched.
    EXPECT_EQ(standin.requests().size(), 1u);
}

TEST(HttpClient, ReadsTheBodyAsLossyUtf8) {
    Standin standin;
    // Valid UTF-8 is followed by a 0xFF byte, which is never UTF-8 and is expected to become the
    // U+FFFD bytes.
    standin.script("GET", "/v1/views/standing", answer(200, "{\"place\":\"caf\xC3\xA9 \xFF\"}"));
    standin.script("GET", "/v1/views/valid",
                   answer(200, "{\"place\":\"caf\xC3\xA9 \xEF\xBF\xBD\"}"));

    auto client = make_client();
    auto outcome = send(*client, get(standin.base() + "/v1/views/standing"));
    ASSERT_TRUE(outcome.ok());
    EXPECT_EQ(outcome->body, "{\"place\":\"caf\xC3\xA9 \xEF\xBF\xBD\"}");
    // `replaced` marks the body as changed, which the valid answer below, already holding the same
    // bytes, does not set.
    EXPECT_TRUE(outcome->replaced);

    auto valid = send(*client, get(standin.base() + "/v1/views/valid"));
    ASSERT_TRUE(valid.ok());
    EXPECT_EQ(valid->body, outcome->body);
    EXPECT_FALSE(valid->replaced);
}

TEST(HttpClient, SkipsInterimAnswersButNotASwitchOfProtocols) {
    Standin standin;
    // Each time the interim heads come first, then 200 with the board.
    struct Case {
        std::vector<std::uint16_t> interim;
        std::uint16_t status;
        std::string body;
    };
    // Interim 1xx heads, including 199, are skipped until the final head. A 101 is instead taken
    // as the answer itself, with an empty body, even after a 100.
    const std::vector<Case> cases{
        {{100}, 200, "the board"},
        {{100, 100}, 200, "the board"},
        {{102, 103, 100}, 200, "the board"},
        {{199}, 200, "the board"},
        {{101}, 101, ""},
        {{100, 101}, 101, ""},
    };
    auto client = make_client();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.interim));
        auto scripted = answer(200, "the board");
        scripted.interim = c.interim;
        standin.script("GET", "/v1/views/market", scripted, 1);

        auto outcome = send(*client, get(standin.base() + "/v1/views/market"));
        ASSERT_TRUE(outcome.ok()) << outcome.error().error.text;
        EXPECT_EQ(outcome->status, c.status);
        EXPECT_EQ(outcome->body, c.body);
    }
}

// A head carrying one header of 64 KiB or more, in an interim answer or the answer, is no answer,
// and so is a chunked body's trailer or chunk line of that size; one just under is read whole.
TEST(HttpClient, AHeadTooLargeToReadIsNoAnswer) {
    Standin standin;
    std::vector<tavik::test::LargeHead> cases;
    for (const auto& scripted : {answer(200, "the board"), answer(401, "who?")}) {
        // `large_heads` yields cases around the 64 KiB head limit, each with whether it should be
        // read, built on both a 200 and a 401 answer.
        for (auto& row : tavik::test::large_heads(scripted)) cases.push_back(std::move(row));
    }
    auto long_name = answer(200, "the board");
    long_name.headers = {{std::string(70'000, 'N'), "1"}};
    cases.push_back({long_name, false, "200, a header name of 70000 bytes"});

    std::vector<HttpClient::Request> requests;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "/v1/views/large" + std::to_string(i);
        standin.script("GET", path, cases[i].answer);
        requests.push_back(get(standin.base() + path));
    }
    // All cases go out at once on one client, which also checks that one oversized head does not
    // disturb the others.
    const auto outcomes = send_all(*make_client(), std::move(requests));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        if (c.read) {
            ASSERT_TRUE(outcomes[i].ok()) << outcomes[i].error().error.text;
            EXPECT_EQ(outcomes[i]->status, c.answer.status);
            EXPECT_EQ(outcomes[i]->body, c.answer.status == 200 ? "the board" : "who?");
            // An interim head's headers are not the answer's.
            if (!c.answer.interim.empty()) {
                EXPECT_FALSE(outcomes[i]->header("X-Large"));
            }
        } else {
            ASSERT_FALSE(outcomes[i].ok());
            // A head never read whole counts as the answer not being reached.
            EXPECT_EQ(outcomes[i].error().stage, HttpClient::Stage::unreached);
            EXPECT_EQ(outcomes[i].error().error.text,
                      "the answer's head was larger than the 64 KiB the companion reads");
        }
    }
}

// A body past the limit fails at once as an answer that cannot be read, whether its length says so
// ahead of it or its bytes pass the limit as they come (chunked, or up to the connection's end);
// one at the limit is read whole.
TEST(HttpClient, ABodyPastItsLimitCannotBeRead) {
    Standin standin;
    // 1 MiB, passed to `make` below as this client's body limit.
    constexpr std::size_t limit = 1024 * 1024;
    const std::string at_limit(limit, 'b');
    const tavik::test::ChunkedExtra plain{"", "", "", true};
    // Builds an answer that keeps sending its body bytes after the headers, so only the limit can
    // end the read.
    const auto endless = [](StandinHeaders headers, std::string body) {
        auto scripted = answer(200, std::move(body), Act::endless);
        scripted.headers = std::move(headers);
        return scripted;
    };
    // Each byte that is no UTF-8 becomes the three bytes of U+FFFD: the text, too, is held to the
    // limit. 349,525 of them and one more byte make a text of exactly 1 MiB.
    const std::string broken(limit / 3, '\xFF');
    std::string replaced;
    // Each of the 349,525 bytes of 0xFF becomes three bytes, giving 1,048,575 bytes of text.
    for (std::size_t i = 0; i < broken.size(); ++i) replaced += "\xEF\xBF\xBD";
    const std::string body = "the answer's body was larger than the 1 MiB the companion reads";
    // With "bb", the text is 1,048,575 + 2 = 1,048,577 bytes, one past the limit, so this refusal
    // names the replaced text.
    const std::string text =
        "the answer's text, each broken byte replaced, would be larger than the 1 MiB the "
        "companion reads";
    struct Case {
        std::string what;
        StandinAnswer answer;
        std::optional<std::string> read;
        std::string refused = {};
    };
    const std::vector<Case> cases{
        {"a length at the limit", answer(200, at_limit), at_limit},
        {"a length past the limit", answer(200, at_limit + "b"), std::nullopt, body},
        {"a chunk at the limit", tavik::test::chunked(answer(200, at_limit), plain), at_limit},
        {"a chunk past the limit", tavik::test::chunked(answer(200, at_limit + "b"), plain),
         std::nullopt, body},
        {"a length that never comes", endless({{"Content-Length", "1000000000000"}}, "b"),
         std::nullopt, body},
        {"chunks without end",
         endless({{"Transfer-Encoding", "chunked"}}, "400\r\n" + std::string(1024, 'b') + "\r\n"),
         std::nullopt, body},
        {"bytes until the connection ends, which it never does",
         endless({}, std::string(1024, 'b')), std::nullopt, body},
        {"broken bytes whose text is at the limit", answer(200, broken + "b"), replaced + "b"},
        {"broken bytes whose text is past the limit", answer(200, broken + "bb"), std::nullopt,
         text},
        {"a body at the limit all of broken bytes", answer(200, std::string(limit, '\x80')),
         std::nullopt, text},
        {"a body past the limit all of broken bytes", answer(200, std::string(limit + 1, '\x80')),
         std::nullopt, body},
    };
    std::vector<HttpClient::Request> requests;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const std::string path = "/v1/views/body" + std::to_string(i);
        standin.script("GET", path, cases[i].answer);
        requests.push_back(get(standin.base() + path));
    }
    auto client = HttpClient::make(user_agent, 15s, limit);
    ASSERT_TRUE(client.ok());
    const auto outcomes = send_all(**client, std::move(requests));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        if (cases[i].read) {
            ASSERT_TRUE(outcomes[i].ok()) << outcomes[i].error().error.text;
            // Sizes are compared first and equality is checked with `EXPECT_TRUE`, so a mismatch
            // does not print megabytes of body.
            EXPECT_EQ(outcomes[i]->body.size(), cases[i].read->size());
            EXPECT_TRUE(outcomes[i]->body == *cases[i].read);
        } else {
            ASSERT_FALSE(outcomes[i].ok());
            // A head that arrived with a body that could not be taken whole is the `unread` stage.
            EXPECT_EQ(outcomes[i].error().stage, HttpClient::Stage::unread);
            EXPECT_EQ(outcomes[i].error().error.text, cases[i].refused);
        }
    }
}

// The client's own limit, told by the length alone: at it the answer is read until the server
// breaks off, past it the answer is refused before a byte of the body is taken.
TEST(HttpClient, AnAnswersBodyIsReadUpTo256MiB) {
    Standin standin;
    auto at_limit = answer(200, "bbbb", Act::cut);
    // 268,435,456 bytes is exactly 256 MiB. This length is accepted, and the read only fails when
    // the server cuts off after four bytes.
    at_limit.headers = {{"Content-Length", "268435456"}};
    standin.script("GET", "/at", at_limit);
    // The stalling server would hang a read, so this refusal must come from the length alone.
    auto past_limit = answer(200, "bbbb", Act::stall);
    past_limit.headers = {{"Content-Length", "268435457"}};
    standin.script("GET", "/past", past_limit);

    auto client = make_client();
    auto at = send(*client, get(standin.base() + "/at"));
    ASSERT_FALSE(at.ok());
    EXPECT_EQ(at.error().error.text, "the connection was closed before the whole answer came");
    auto past = send(*client, get(standin.base() + "/past"));
    ASSERT_FALSE(past.ok());
    EXPECT_EQ(past.error().stage, HttpClient::Stage::unread);
    EXPECT_EQ(past.error().error.text,
              "the answer's body was larger than the 256 MiB the companion reads");
}

// Beast's own limit (8 MB) would fail such an answer already at its headers.
TEST(HttpClient, ReadsABodyBeyondEightMegabytes) {
    Standin standin;
    // A 9 MiB body, past the 8 MB default named above.
    const std::string big(9 * 1024 * 1024, 'x');
    standin.script("GET", "/v1/views/plan", answer(200, big));

    auto outcome = send(*make_client(), get(standin.base() + "/v1/views/plan"));
    ASSERT_TRUE(outcome.ok()) << outcome.error().error.text;
    EXPECT_EQ(outcome->body.size(), big.size());
}

TEST(HttpClient, SendsTheRequestWithUserAgentAndBearer) {
    Standin standin;
    standin.script("POST", "/v1/uploads", answer(202, "{}"));
    // The length 8 keeps the zero byte and the CR LF, so the raw body must reach the server
    // unchanged.
    const std::string packed("\x28\xB5\x2F\xFD\x00\xFF\r\n", 8);

    HttpClient::Request upload;
    upload.method = HttpClient::Method::post;
    upload.url = standin.base() + "/v1/uploads";
    upload.headers = {{"Content-Encoding", "zstd"}, {"Content-Type", "application/octet-stream"}};
    upload.body = packed;
    upload.bearer = tavik::make_secret("token-123");
    auto client = make_client();
    ASSERT_TRUE(send(*client, std::move(upload)).ok());
    // The query is sent as given, and the same client then sends no bearer: the token belonged
    // only to the first request.
    ASSERT_TRUE(send(*client, get(standin.base() + "/v1/views/standing?realm=a%20b&x=1")).ok());

    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/uploads");
    EXPECT_EQ(requests[0].header("User-Agent"), user_agent);
    EXPECT_EQ(requests[0].header("Authorization"), "Bearer token-123");
    EXPECT_EQ(requests[0].header("Content-Encoding"), "zstd");
    EXPECT_EQ(requests[0].header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(requests[0].body, packed);

    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].target, "/v1/views/standing?realm=a%20b&x=1");
    EXPECT_EQ(requests[1].header("User-Agent"), user_agent);
    EXPECT_EQ(requests[1].header("Authorization"), std::nullopt);
    // The `Host` header carries the port, here the server's local one.
    EXPECT_EQ(requests[1].header("Host"), "127.0.0.1:" + std::to_string(standin.port()));
    EXPECT_EQ(requests[1].body, "");
}

TEST(HttpClient, ToldNoAnswerFromABrokenAnswer) {
    Standin standin;
    standin.script("GET", "/closed", answer(200, "", Act::close));
    standin.script("GET", "/silent", answer(200, "", Act::silent));
    auto late = answer(200, "{}");
    // The 10 s delay is far beyond the 300 ms client below, so this case times out before any head
    // arrives.
    late.delay = 10s;
    standin.script("GET", "/late", late);
    standin.script("GET", "/cut", answer(200, std::string(1000, 'a'), Act::cut));
    standin.script("GET", "/stalled", answer(200, std::string(1000, 'a'), Act::stall));
    // A length past the body's limit is refused before the body comes.
    auto boasting = answer(200, std::string(1000, 'a'), Act::cut);
    // The length lies: a refusal before reading is expected, not a cut-off read.
    boasting.headers = {{"Content-Length", "1000000000000"}};
    standin.script("GET", "/boasting", boasting);
    auto continued_then_silent = answer(200, "", Act::silent);
    continued_then_silent.interim = {100};
    standin.script("GET", "/continued-silent", continued_then_silent);
    auto continued_then_closed = answer(200, "", Act::close);
    continued_then_closed.interim = {100};
    standin.script("GET", "/continued-closed", continued_then_closed);

    struct Case {
        std::string url;
        HttpClient::Stage stage;
    };
    const std::vector<Case> cases{
        {"http://127.0.0.1:" + std::to_string(tavik::test::closed_port()) + "/v1/views/standing",
         HttpClient::Stage::unreached},
        {standin.base() + "/closed", HttpClient::Stage::unreached},
        {standin.base() + "/silent", HttpClient::Stage::unreached},
        {standin.base() + "/late", HttpClient::Stage::unreached},
        {standin.base() + "/cut", HttpClient::Stage::unread},
        {standin.base() + "/stalled", HttpClient::Stage::unread},
        {standin.base() + "/boasting", HttpClient::Stage::unread},
        // An interim answer is not yet the answer.
        {standin.base() + "/continued-silent", HttpClient::Stage::unreached},
        {standin.base() + "/continued-closed", HttpClient::Stage::unreached},
    };
    std::vector<HttpClient::Request> requests;
    for (const auto& c : cases) requests.push_back(get(c.url));
    // 300 ms keeps the silent, late and stalled cases short.
    const auto outcomes = send_all(*make_client(300ms), std::move(requests));
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].url);
        ASSERT_FALSE(outcomes[i].ok());
        // No head, or only an interim one, is `unreached`. A head followed by a broken, stalled or
        // oversized body is `unread`.
        EXPECT_EQ(outcomes[i].error().stage, cases[i].stage);
        EXPECT_FALSE(outcomes[i].error().error.text.empty());
    }
}

TEST(HttpClient, ARequestsOwnDeadlineReplacesTheClients) {
    Standin standin;
    standin.script("GET", "/silent", answer(200, "", Act::silent));
    auto request = get(standin.base() + "/silent");
    // The request's own 300 ms must win over the client's 60 s, or this test would wait a minute.
    request.timeout = 300ms;

    auto outcome = send(*make_client(60s), std::move(request));
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error().stage, HttpClient::Stage::unreached);
    EXPECT_EQ(outcome.error().error.text, "no answer came within 300 ms");
}

TEST(HttpClient, RefusesAUserAgentThatCannotBeAHeader) {
    for (const std::string& bad :
         std::vector<std::string>{"tavik\r\n", "tavik\nX-Evil: 1", "tavik\r",
                                  std::string("a\0b", 3), "del\x7f", "bell\a"}) {
        auto client = HttpClient::make(bad, 15s);
        ASSERT_FALSE(client.ok());
        EXPECT_EQ(client.error().text,
                  "the user agent holds a byte that a header value cannot carry");
    }
    // A tab and non-ASCII bytes are allowed in the user agent; only the bytes refused above are
    // not.
    EXPECT_TRUE(HttpClient::make("tavik\tcompanion/0.1.0 (é)", 15s).ok());
}

TEST(HttpClient, RefusesToBuildABadRequestAndSendsNothing) {
    Standin standin;
    auto bearer_with_newline = get(standin.base() + "/v1/views/standing");
    bearer_with_newline.bearer = tavik::make_secret("token\r\nX-Evil: 1");
    auto header_with_newline = get(standin.base() + "/v1/views/standing");
    header_with_newline.headers = {{"Content-Type", "application/json\nX-Evil: 1"}};
    auto uploads_id_with_space = get(standin.base() + "/v1/uploads/a b");

    std::vector<HttpClient::Request> requests;
    // A non-http scheme, no scheme, an empty host, a space in the path, and CR LF in the bearer or
    // a header value all fail at `build`.
    requests.push_back(get("ftp://127.0.0.1/v1/views/standing"));
    requests.push_back(get("127.0.0.1:1/v1/views/standing"));
    requests.push_back(get("http:///v1/views/standing"));
    requests.push_back(std::move(uploads_id_with_space));
    requests.push_back(std::move(bearer_with_newline));
    requests.push_back(std::move(header_with_newline));
    for (const auto& outcome : send_all(*make_client(), std::move(requests))) {
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.error().stage, HttpClient::Stage::build) << outcome.error().error.text;
        // The error text must not repeat the injected header.
        EXPECT_EQ(outcome.error().error.text.find("X-Evil"), std::string::npos);
    }
    // An empty record shows nothing reached the server for any of these requests.
    EXPECT_TRUE(standin.requests().empty());
}

TEST(HttpClient, ManyRequestsAtOnceEachGetTheirOwnAnswer) {
    Standin standin;
    std::vector<HttpClient::Request> requests;
    // 24 requests in flight at once on four threads; each body names its own index, so crossed
    // answers would show.
    for (int i = 0; i < 24; ++i) {
        standin.script("GET", "/v1/views/n" + std::to_string(i),
                       answer(200, "answer " + std::to_string(i)));
        requests.push_back(get(standin.base() + "/v1/views/n" + std::to_string(i)));
    }
    const auto outcomes = send_all(*make_client(), std::move(requests));
    for (int i = 0; i < 24; ++i) {
        ASSERT_TRUE(outcomes[i].ok()) << outcomes[i].error().error.text;
        EXPECT_EQ(outcomes[i]->body, "answer " + std::to_string(i));
    }
}

// Each stage maps to its own `ClientError` cause, and the unread text wraps the underlying error's
// text.
TEST(HttpClient, FailureStagesBecomeTheirClientErrors) {
    const HttpError error{"why"};
    EXPECT_TRUE(std::holds_alternative<ClientError::Build>(
        HttpClient::Failure{HttpClient::Stage::build, error}.to_client_error().cause));
    EXPECT_TRUE(std::holds_alternative<ClientError::Unreached>(
        HttpClient::Failure{HttpClient::Stage::unreached, error}.to_client_error().cause));
    EXPECT_TRUE(std::holds_alternative<ClientError::Unread>(
        HttpClient::Failure{HttpClient::Stage::unread, error}.to_client_error().cause));
    const HttpClient::Failure unread{HttpClient::Stage::unread, error};
    EXPECT_EQ(unread.to_client_error().text(), "Tavik's server's answer could not be read: why");
}

}  // namespace
}  // namespace market::account
