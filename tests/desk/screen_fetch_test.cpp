#include "support/large_heads.hpp"
#include "support/screen_command_fixture.hpp"

#include <future>
#include <thread>

namespace tavik::testing {
namespace {

using test::StandinAnswer;
using ScreenFetch = ScreenCommandFixture;

// Canonical standing body: keys in declared order and tone as a plain word. A successful
// invocation is expected to return it wrapped as {"ok":...}.
const std::string kStanding = R"({"place":"Silvermoon","last":"scanned 3 minutes ago","held":"12 flips","tone":"up"})";
// Describes the standing screen to the fixture's shared helpers: command name, HTTP method and
// path, the arguments of a first ask, and the sample name.
const ScreenCommand kStandingScreen{.command = "standing",
                                    .method = "GET",
                                    .path = "/v1/views/standing",
                                    .first_ask = "{}",
                                    .sample = "standing"};
// The single error expected both for a refused connection and for a missed deadline.
const std::string kUnreachable =
    R"({"err":{"kind":"server","detail":"Tavik's server cannot be reached. Check your internet connection; Tavik tries again by itself."}})";

TEST_F(ScreenFetch, StandingReachesThePageInCanonicalForm) {
    open();
    // The scripted body has surrounding spaces, keys in reverse order, an extra key holding nested
    // nulls, and tone as the one-key map {"up":null}. Because the page must get exactly kStanding,
    // the reply is rewritten: the extra key is dropped, keys are reordered and the map becomes the
    // word "up".
    standin.script("GET", "/v1/views/standing",
                   {.body = R"( {"tone":{"up":null},"extra":[1,{"a":null}],"held":"12 flips","last":"scanned 3 minutes ago","place":"Silvermoon"} )"});
    EXPECT_EQ(invoke("standing"), R"({"ok":)" + kStanding + "}");
    auto requests = standin.requests();
    // Exactly one request was made; the checks below pin the bearer token that open() stored, the
    // user agent, and that a GET carries no body.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].header("user-agent"), "tavik-companion/0.1.0");
    EXPECT_TRUE(requests[0].body.empty());
}

TEST_F(ScreenFetch, TextsPassThroughEscapedOnlyAsJsonNeeds) {
    open();
    standin.script("GET", "/v1/views/standing",
                   {.body = R"({"place":"Quel\u2019Thalas \"east\"","last":"a\\b\/c","held":"\t","tone":"plain"})"});
    EXPECT_EQ(invoke("standing"),
              R"({"ok":{"place":"Quel’Thalas \"east\"","last":"a\\b/c","held":"\t","tone":"plain"}})");
}

TEST_F(ScreenFetch, EveryStatusIsSortedAsTheServiceMeantIt) {
    open();
    // Runs the standing screen through each class of HTTP status with the fixture's shared helper.
    expect_status_classes(kStandingScreen);
}

TEST_F(ScreenFetch, AnAnswerOfAnotherShapeKeepsTheSignIn) {
    open();
    // Each pair is a scripted body and the page result expected for it. A missing field and a
    // duplicated key both become an unreadable error carrying the reader's line and column.
    expect_answers(
        kStandingScreen,
        {
            {R"({"place":"a","last":"b","tone":"up"})",
             unreadable("missing field `held` at line 1 column 36")},
            {R"({"place":"a","place":"a","last":"b","held":"c","tone":"up"})",
             unreadable("duplicate field `place` at line 1 column 20")},
        });
    // An unreadable answer leaves the token in place, so gate still reports open.
    EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
}

TEST_F(ScreenFetch, NotSignedInSendsNothing) {
    // std::nullopt opens with no token stored.
    open(std::nullopt);
    EXPECT_EQ(invoke("standing"), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ScreenFetch, A401EndsTheSignIn) {
    open();
    // The 401 body's "says" text is copied into the warning logged below.
    standin.script("GET", "/v1/views/standing", {.status = 401, .body = R"({"kind":"sign_in","says":"Who are you?"})"});
    EXPECT_EQ(invoke("standing"), kSignedOut);
    // The 401 removes the token from the vault.
    EXPECT_FALSE(vault->token);
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server no longer knows this sign-in says=\"Who are you?\"").size(), 1u);
    EXPECT_EQ(logs.with("INFO market::account::gate: the ended sign-in is forgotten on this PC").size(), 1u);
    EXPECT_NE(invoke("gate").find(R"("says":"Your sign-in has ended. Sign in again to go on.")"), std::string::npos);
    EXPECT_EQ(invoke("standing"), kSignedOut);
    EXPECT_EQ(requests_to("/v1/views/standing"), 1u);
}

TEST_F(ScreenFetch, A401ThatCannotBeForgottenKeepsTheSignIn) {
    open();
    standin.script("GET", "/v1/views/standing", {.status = 401, .body = "{}"});
    // The vault fails to forget the token, so the 401 surfaces as an account error carrying the
    // vault's message. Gate stays open because the token is still held.
    vault->failure = "refused";
    EXPECT_EQ(invoke("standing"),
              R"({"err":{"kind":"account","detail":"the system's credential store could not be used: refused"}})");
    EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
}

TEST_F(ScreenFetch, NoAnswerAtAll) {
    // The base address points at a closed port and ends in extra slashes, so connecting fails; the
    // result is the unreachable error plus one warning.
    open("token-1", "http://127.0.0.1:" + std::to_string(test::closed_port()) + "///");
    EXPECT_EQ(invoke("standing"), kUnreachable);
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server could not be reached for a screen").size(), 1u);
}

TEST_F(ScreenFetch, AServerThatNeverAnswersFailsAtTheDeadline) {
    open();
    standin.script("GET", "/v1/views/standing", {.act = StandinAnswer::Act::silent});
    EXPECT_EQ(invoke("standing"), kUnreachable);
}

// A head too large to read, in an interim answer, a 200 or a 401, is no answer and keeps the
// sign-in, and so is a chunked body's trailer or chunk line too large; one just under is the
// answer, and its 401 ends the sign-in.
TEST_F(ScreenFetch, AHeadTooLargeToReadIsNoAnswer) {
    const StandinAnswer standing{.body = kStanding};
    const StandinAnswer refused{.status = 401,
                                .body = R"({"kind":"sign_in","says":"Who are you?"})"};
    const std::string answered = R"({"ok":)" + kStanding + "}";
    // Counts the rows whose head is too large to read; the warning checked after both loops must
    // appear once per such row.
    std::size_t unread = 0;
    // Runs the same set of oversized-head rows twice: over a 200, whose read result is the
    // ok-wrapped standing, and over a 401, whose read result is kSignedOut.
    for (const auto& [answer, expected] : {std::pair{standing, answered}, std::pair{refused, kSignedOut}}) {
        // Each row from large_heads carries a label, an altered answer, and whether that answer
        // can still be read.
        for (const auto& row : test::large_heads(answer)) {
            SCOPED_TRACE(row.what);
            // open() is called for each row so every row starts signed in, whatever the previous
            // row did to the token.
            open();
            standin.script("GET", "/v1/views/standing", row.answer, 1);
            EXPECT_EQ(invoke("standing"), row.read ? expected : kUnreachable);
            // The token is lost only when the row was read and its answer was the 401. For
            // example, an unread 401 row gives !false, so the token is expected to remain.
            EXPECT_EQ(vault->token.has_value(), !row.read || expected != kSignedOut);
            unread += !row.read;
        }
    }
    // Only unread rows log this warning, and it names the 64 KiB head limit.
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server could not be reached for a "
                        "screen error=\"the answer's head was larger than the 64 KiB the companion "
                        "reads\"")
                  .size(),
              unread);
}

TEST_F(ScreenFetch, ACutBodyCannotBeRead) {
    open();
    standin.script("GET", "/v1/views/standing", {.body = kStanding, .act = StandinAnswer::Act::cut, .cut_at = 10});
    auto answer = invoke("standing");
    EXPECT_TRUE(answer.starts_with(R"({"err":{"kind":"account","detail":"Tavik's server's answer could not be read: )"))
        << answer;
}

TEST_F(ScreenFetch, ASlowRequestDoesNotHoldTheGate) {
    open();
    // The 1500 ms delay keeps the request in flight while the slow call runs on its own thread.
    standin.script("GET", "/v1/views/standing", {.body = kStanding, .delay = std::chrono::milliseconds(1500)});
    auto slow = std::async(std::launch::async, [&] { return invoke("standing"); });
    while (standin.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // Zero-length waits confirm the slow call is still pending both before and after gate replies,
    // which shows gate did not wait for it.
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    // get() blocks until the delayed reply arrives, and that reply is still read normally.
    EXPECT_EQ(slow.get(), R"({"ok":)" + kStanding + "}");
}

}  // namespace
}  // namespace tavik::testing
