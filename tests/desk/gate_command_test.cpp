#include "support/desk_fixture.hpp"
#include "support/screen_command_fixture.hpp"

#include "market/account/gate.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>

#include <future>

namespace tavik::testing {
namespace {

const std::string kDoor =
    R"({"title":"Welcome to Tavik","lead":"Sign in with your Battle.net account to start. Blizzard's own sign-in )"
    R"(opens in your browser, so Tavik never sees your password.","press":"Sign in with Battle.net","fine":"One )"
    R"(account for the companion and tavik.gg. No e-mail, no new password."})";

using GateCommand = DeskFixture;

TEST_F(GateCommand, SignedOutWithoutAKeptSignIn) {
    open(std::nullopt);
    EXPECT_EQ(invoke("gate"), R"({"ok":{"gate":"signed_out","door":)" + kDoor + R"(,"says":null}})");
    EXPECT_EQ(logs.with("WARN market::account::vault: no sign-in is kept in the credential store yet").size(), 1u);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(GateCommand, OpenWithTheKeptSignInsName) {
    open("kept");
    EXPECT_EQ(invoke("gate"), R"({"ok":{"gate":"open","name":"Arthas#1234","sign_out":"Sign out"}})");
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(GateCommand, AnUnreadableKeptSignInSignsOutWithANote) {
    vault->failure = "the keyring is locked";
    auto desk = market::desk::Desk::open(config(standin.base()), app.runtime().executor(), app.runtime().blocking(),
                                         app.runtime().closing(), vault);
    ASSERT_TRUE(desk);
    app.manage(*desk);
    EXPECT_EQ(invoke("gate"),
              R"({"ok":{"gate":"signed_out","door":)" + kDoor +
                  R"(,"says":"The sign-in kept on this PC could not be read. Sign in again to go on."}})");
    EXPECT_EQ(logs.with("WARN market::account::gate: the sign-in kept on this PC could not be read "
                        "error=\"the system's credential store could not be used: the keyring is locked\"")
                  .size(),
              1u);
}

TEST_F(GateCommand, WaitingDoorWhileASignInRuns) {
    auto desk = open(std::nullopt);
    auto set = [&]() -> boost::asio::awaitable<void> {
        auto guard = co_await desk->account.gate->lock.acquire();
        desk->account.gate->state = market::account::SigningIn{};
    };
    boost::asio::co_spawn(app.runtime().executor(), set(), boost::asio::use_future).get();
    EXPECT_EQ(invoke("gate"), R"({"ok":{"gate":"signing_in","door":)" + kDoor +
                                  R"(,"says":"Sign in with Battle.net in your browser. Tavik carries on here by )"
                                  R"(itself.","cancel":"Cancel"}})");
}

TEST_F(GateCommand, AnswersAtOnceWhileTheCredentialStoreStalls) {
    using namespace std::chrono_literals;
    const std::string open_view = R"({"ok":{"gate":"open","name":"Arthas#1234","sign_out":"Sign out"}})";
    const std::string signed_out = R"({"ok":{"gate":"signed_out","door":)" + kDoor + R"(,"says":null}})";
    const std::string ended = R"({"ok":{"gate":"signed_out","door":)" + kDoor +
                              R"(,"says":"Your sign-in has ended. Sign in again to go on."}})";
    struct Case {
        std::string command;
        std::string gate_meanwhile;
        std::string answer;
        std::string gate_after;
    };
    const Case cases[] = {
        {"sign_out", signed_out, signed_out, signed_out},
        // Refused with 401: the gate keeps the sign-in until the store has forgotten it.
        {"standing", open_view, kSignedOut, ended},
    };
    for (const auto& c : cases) {
        open();
        standin.script("GET", "/v1/views/standing", {.status = 401, .body = "{}"});
        auto stall = std::make_shared<Stall>();
        vault->forget_stall = stall;
        auto stalled = std::async(std::launch::async, [&] { return invoke(c.command); });
        ASSERT_TRUE(stall->wait_for_arrival()) << c.command;
        EXPECT_EQ(settlement_line(app.invoke("gate", "{}", 5s)), c.gate_meanwhile) << c.command;
        EXPECT_EQ(stalled.wait_for(0s), std::future_status::timeout) << c.command;
        stall->release();
        EXPECT_EQ(stalled.get(), c.answer) << c.command;
        EXPECT_EQ(invoke("gate"), c.gate_after) << c.command;
        EXPECT_FALSE(vault->token) << c.command;
    }
}

TEST(DeskOpening, TrimsEveryTrailingSlash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://a.example///", "https://a.example"},
        {"/", ""},
        {"https://a.example/v", "https://a.example/v"},
        {"", ""},
    };
    for (const auto& [server, base] : cases) EXPECT_EQ(market::desk::trim_base(server), base);
}

TEST_F(GateCommand, AUserAgentThatCannotBeAHeaderFailsTheOpening) {
    auto broken = config(standin.base());
    broken.client.user_agent = "tavik\r\nX-Evil: 1";
    auto desk = market::desk::Desk::open(broken, app.runtime().executor(), app.runtime().blocking(),
                                         app.runtime().closing(), vault);
    ASSERT_FALSE(desk);
    EXPECT_TRUE(desk.error().text().starts_with("the connection to Tavik's server could not be set up: "));
    EXPECT_TRUE(logs.with("market::account::vault").empty());
}

}  // namespace
}  // namespace tavik::testing
