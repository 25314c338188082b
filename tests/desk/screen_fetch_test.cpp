#include "support/desk_fixture.hpp"

#include <future>
#include <thread>

namespace tavik::testing {
namespace {

using test::StandinAnswer;
using ScreenFetch = DeskFixture;

const std::string kStanding = R"({"place":"Silvermoon","last":"scanned 3 minutes ago","held":"12 flips","tone":"up"})";
const std::string kSignIn = R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})";
const std::string kUnreachable =
    R"({"err":{"kind":"server","detail":"Tavik's server cannot be reached. Check your internet connection; Tavik tries again by itself."}})";

TEST_F(ScreenFetch, StandingReachesThePageInCanonicalForm) {
    open();
    standin.script("GET", "/v1/views/standing",
                   {.body = R"( {"tone":{"up":null},"extra":[1,{"a":null}],"held":"12 flips","last":"scanned 3 minutes ago","place":"Silvermoon"} )"});
    EXPECT_EQ(invoke("standing"), R"({"ok":)" + kStanding + "}");
    auto requests = standin.requests();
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

struct StatusCase {
    std::uint16_t status;
    std::string body;
    std::string answer;
    std::vector<std::string> warnings;
};

TEST_F(ScreenFetch, EveryStatusIsSortedAsTheServiceMeantIt) {
    const std::string busy = R"({"kind":"busy","says":"Tavik is busy, try again soon.","retry_after_seconds":30})";
    const std::string html(1000, 'x');
    const std::vector<StatusCase> cases = {
        {403, R"({"kind":"not_allowed","says":"Not for you."})", R"({"err":{"kind":"server","detail":"Not for you."}})", {}},
        {429, busy, R"({"err":{"kind":"server","detail":"Tavik is busy, try again soon."}})", {}},
        {500, busy, R"({"err":{"kind":"server","detail":"Tavik is busy, try again soon."}})", {}},
        {502, "<html>" + html, R"({"err":{"kind":"server","detail":"<html>)" + html.substr(0, 294) + R"("}})",
         {"Tavik's server refused in a shape the companion does not know"}},
        {503, R"(["busy","Later.",null])", R"({"err":{"kind":"server","detail":"Later."}})", {}},
        {504, busy, R"({"err":{"kind":"server","detail":"Tavik is busy, try again soon."}})", {}},
        {404, R"({"kind":"not_found","says":"No such screen."})", R"({"err":{"kind":"server","detail":"No such screen."}})",
         {"Tavik's server refused a screen status=\"404 Not Found\" says=\"No such screen.\""}},
        {501, R"({"kind":"broken","says":"Nope."})", R"({"err":{"kind":"server","detail":"Nope."}})",
         {"status=\"501 Not Implemented\""}},
        {201, "", R"({"err":{"kind":"server","detail":""}})",
         {"Tavik's server refused in a shape the companion does not know error=\"EOF while parsing a value at line 1 "
          "column 0\"",
          "Tavik's server refused a screen status=\"201 Created\" says=\"\""}},
        {409, R"({"kind":"teapot","says":"odd"})",
         R"({"err":{"kind":"server","detail":"{\"kind\":\"teapot\",\"says\":\"odd\"}"}})",
         {"unknown variant `teapot`"}},
        {200, R"({"place":"a","last":"b","tone":"up"})",
         R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: missing field `held` at line 1 column 36"}})",
         {}},
        {200, R"({"place":"a","place":"a","last":"b","held":"c","tone":"up"})",
         R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: duplicate field `place` at line 1 column 20"}})",
         {}},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        standin.script("GET", "/v1/views/standing", {.status = c.status, .body = c.body});
        auto before = logs.lines().size();
        EXPECT_EQ(invoke("standing"), c.answer) << c.status;
        auto lines = logs.lines();
        for (const auto& warning : c.warnings) {
            EXPECT_TRUE(std::any_of(lines.begin() + before, lines.end(),
                                    [&](const std::string& line) { return line.find(warning) != std::string::npos; }))
                << c.status << " should log " << warning;
        }
        EXPECT_EQ(invoke("gate").find(R"("gate":"open")") != std::string::npos, true) << c.status;
    }
}

TEST_F(ScreenFetch, NotSignedInSendsNothing) {
    open(std::nullopt);
    EXPECT_EQ(invoke("standing"), kSignIn);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ScreenFetch, A401EndsTheSignIn) {
    open();
    standin.script("GET", "/v1/views/standing", {.status = 401, .body = R"({"kind":"sign_in","says":"Who are you?"})"});
    EXPECT_EQ(invoke("standing"), kSignIn);
    EXPECT_FALSE(vault->token);
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server no longer knows this sign-in says=\"Who are you?\"").size(), 1u);
    EXPECT_EQ(logs.with("INFO market::account::gate: the ended sign-in is forgotten on this PC").size(), 1u);
    EXPECT_NE(invoke("gate").find(R"("says":"Your sign-in has ended. Sign in again to go on.")"), std::string::npos);
    EXPECT_EQ(invoke("standing"), kSignIn);
    EXPECT_EQ(requests_to("/v1/views/standing"), 1u);
}

TEST_F(ScreenFetch, A401ThatCannotBeForgottenKeepsTheSignIn) {
    open();
    standin.script("GET", "/v1/views/standing", {.status = 401, .body = "{}"});
    vault->failure = "refused";
    EXPECT_EQ(invoke("standing"),
              R"({"err":{"kind":"account","detail":"the system's credential store could not be used: refused"}})");
    EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
}

TEST_F(ScreenFetch, NoAnswerAtAll) {
    open("token-1", "http://127.0.0.1:" + std::to_string(test::closed_port()) + "///");
    EXPECT_EQ(invoke("standing"), kUnreachable);
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server could not be reached for a screen").size(), 1u);
}

TEST_F(ScreenFetch, AServerThatNeverAnswersFailsAtTheDeadline) {
    open();
    standin.script("GET", "/v1/views/standing", {.act = StandinAnswer::Act::silent});
    EXPECT_EQ(invoke("standing"), kUnreachable);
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
    standin.script("GET", "/v1/views/standing", {.body = kStanding, .delay = std::chrono::milliseconds(1500)});
    auto slow = std::async(std::launch::async, [&] { return invoke("standing"); });
    while (standin.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_NE(invoke("gate").find(R"("gate":"open")"), std::string::npos);
    EXPECT_EQ(slow.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    EXPECT_EQ(slow.get(), R"({"ok":)" + kStanding + "}");
}

}  // namespace
}  // namespace tavik::testing
