#include "support/desk_fixture.hpp"

#include "market/account/gate.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_future.hpp>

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
