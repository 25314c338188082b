/*
 * Checks the account gate through the desk's "gate" command and through end_sign_in, which ends a
 * sign-in the server has refused. Gate state sits behind gate.lock. The first refusal of a sign-in
 * starts one forget in the credential store, which is tracked in gate.endings. Later screens
 * refused with the same sign-in join that forget and settle when it ends. Vault hooks from the
 * fixture shape the store: forget_stall holds a forget until it is released, while failure and
 * forget_throws make the store fail. The last tests cover desk opening: trimming the server base
 * and rejecting a user agent that cannot be a header.
 */
#include "support/desk_fixture.hpp"
#include "support/screen_command_fixture.hpp"

#include "market/account/gate.hpp"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/use_future.hpp>
#include <boost/system/system_error.hpp>

#include <future>
#include <thread>
#include <vector>

namespace tavik::testing {
namespace {

// The door text that the signed_out and signing_in views carry, compared literally.
const std::string kDoor =
    R"({"title":"Welcome to Tavik","lead":"Sign in with your Battle.net account to start. Blizzard's own sign-in )"
    R"(opens in your browser, so Tavik never sees your password.","press":"Sign in with Battle.net","fine":"One )"
    R"(account for the companion and tavik.gg. No e-mail, no new password."})";

using GateCommand = DeskFixture;

// How `end_sign_in` ended for one refused request: "done", "cancelled", or the error's text.
boost::asio::awaitable<std::string> end_and_tell(const market::account::Account& account, SharedSecret token) {
    // An ended sign-in gives "done" and a failed Result gives its error text. Cancellation arrives
    // as a system_error with operation_aborted and is reported as "cancelled".
    try {
        auto ended = co_await market::account::end_sign_in(account, token);
        co_return ended ? "done" : ended.error().text();
    } catch (const boost::system::system_error& e) {
        if (e.code() == boost::asio::error::operation_aborted) co_return "cancelled";
        co_return e.what();
    }
}

SharedSecret signed_in_token(const market::desk::Desk& desk, boost::asio::any_io_executor executor) {
    // use_future blocks until the snapshot is taken. std::get throws unless the gate is SignedIn,
    // so this works only on a signed-in desk.
    auto state = boost::asio::co_spawn(executor, market::account::snapshot_sign_in(*desk.account.gate),
                                       boost::asio::use_future)
                     .get();
    return std::get<market::account::SignedIn>(state).sign_in.token;
}

// How many screens have joined the forget under way for the gate's refused sign-in. Its ending is
// held by the gate's list, by the forget's task and by each screen that has joined it; a screen
// counted here settles with that forget, however late it runs on.
long screens_joined(market::account::Gate& gate, boost::asio::any_io_executor executor) {
    // The count is read under gate.lock, so it cannot interleave with the gate adding or dropping
    // endings.
    auto count = [&gate]() -> boost::asio::awaitable<long> {
        auto guard = co_await gate.lock.acquire();
        // Subtracting 2 drops the list's reference and the forget task's, leaving one per joined
        // screen; a use_count of 5 means 3 screens. An empty list counts as 0.
        co_return gate.endings.empty() ? 0 : gate.endings.front().use_count() - 2;
    };
    return boost::asio::co_spawn(executor, count(), boost::asio::use_future).get();
}

// Waits until `screens` have joined the forget under way, as long as only a hang takes.
bool joined(market::account::Gate& gate, boost::asio::any_io_executor executor, long screens) {
    using namespace std::chrono_literals;
    // Polls every millisecond for up to 10 s and returns false at the limit, so a test fails
    // instead of hanging.
    const auto give_up = std::chrono::steady_clock::now() + 10s;
    while (screens_joined(gate, executor) < screens) {
        if (std::chrono::steady_clock::now() > give_up) return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

TEST_F(GateCommand, SignedOutWithoutAKeptSignIn) {
    // With no kept sign-in the gate says null, logs one vault warning and sends no request.
    open(std::nullopt);
    EXPECT_EQ(invoke("gate"), R"({"ok":{"gate":"signed_out","door":)" + kDoor + R"(,"says":null}})");
    EXPECT_EQ(logs.with("WARN market::account::vault: no sign-in is kept in the credential store yet").size(), 1u);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(GateCommand, OpenWithTheKeptSignInsName) {
    // The open view comes from the kept sign-in alone, without asking the server.
    open("kept");
    EXPECT_EQ(invoke("gate"), R"({"ok":{"gate":"open","name":"Arthas#1234","sign_out":"Sign out"}})");
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(GateCommand, AnUnreadableKeptSignInSignsOutWithANote) {
    // Reading the kept sign-in fails. The desk still opens, signed out with a note, and the
    // store's error is logged.
    vault->failure = "the keyring is locked";
    // Opened directly, with the failure already set, then handed to app.manage so that invoke
    // reaches this desk.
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
        // The state is written under gate.lock, so the write is ordered with the runtime's other
        // users of it.
        auto guard = co_await desk->account.gate->lock.acquire();
        desk->account.gate->state = market::account::SigningIn{};
    };
    // get() returns only once the state is set, so the command below sees SigningIn.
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
        // Every standing read is refused with 401, which starts a forget of the sign-in.
        standin.script("GET", "/v1/views/standing", {.status = 401, .body = "{}"});
        auto stall = std::make_shared<Stall>();
        // The stall holds the store's forget, so the command under test stays unfinished until
        // release.
        vault->forget_stall = stall;
        auto stalled = std::async(std::launch::async, [&] { return invoke(c.command); });
        ASSERT_TRUE(stall->wait_for_arrival()) << c.command;
        // The gate must answer within 5 s while the forget is held, showing that it reads its
        // state without waiting on the store.
        EXPECT_EQ(settlement_line(app.invoke("gate", "{}", 5s)), c.gate_meanwhile) << c.command;
        EXPECT_EQ(stalled.wait_for(0s), std::future_status::timeout) << c.command;
        stall->release();
        EXPECT_EQ(stalled.get(), c.answer) << c.command;
        EXPECT_EQ(invoke("gate"), c.gate_after) << c.command;
        // In both cases the vault ends with no token.
        EXPECT_FALSE(vault->token) << c.command;
    }
}

TEST_F(GateCommand, ScreensRefusedTogetherSettleWithOneForget) {
    using namespace std::chrono_literals;
    const std::string refused =
        "WARN market::account::gate: Tavik's server no longer knows this sign-in";
    const std::string open_view =
        R"({"ok":{"gate":"open","name":"Arthas#1234","sign_out":"Sign out"}})";
    struct Case {
        std::optional<std::string> failure;
        std::string answer;
        std::string gate_after;
    };
    const Case cases[] = {
        {std::nullopt, kSignedOut,
         R"({"ok":{"gate":"signed_out","door":)" + kDoor +
             R"(,"says":"Your sign-in has ended. Sign in again to go on."}})"},
        // Every screen is told the store's failure; the sign-in stays for a later 401 to end.
        {"the keyring did not answer in time",
         R"({"err":{"kind":"account","detail":"the system's credential store could not be used: the keyring did )"
         R"(not answer in time"}})",
         open_view},
    };
    // Three screens are enough to show more than one joining a forget started by another.
    constexpr std::size_t kScreens = 3;
    for (const auto& c : cases) {
        auto desk = open();
        standin.script("GET", "/v1/views/standing", {.status = 401, .body = "{}"});
        vault->failure = c.failure;
        auto stall = std::make_shared<Stall>();
        vault->forget_stall = stall;
        // Counts are taken as baselines because logs and writes pile up across the cases in one
        // test.
        const auto refused_before = logs.with(refused).size();
        const auto writes_before = vault->writes().size();
        const auto forgotten_before = logs.with("the ended sign-in is forgotten on this PC").size();

        std::vector<std::future<std::string>> screens;
        for (std::size_t i = 0; i < kScreens; ++i) {
            screens.push_back(std::async(std::launch::async, [&] { return invoke("standing"); }));
        }
        ASSERT_TRUE(stall->wait_for_arrival());
        // Every screen has had its 401 and joined the forget while it stalls.
        EXPECT_TRUE(joined(*desk->account.gate, app.runtime().executor(), kScreens));
        EXPECT_EQ(logs.with(refused).size() - refused_before, kScreens);
        EXPECT_EQ(settlement_line(app.invoke("gate", "{}", 5s)), open_view);

        // Only one forget is let through; all three screens settling on it shows they shared it.
        stall->release_one();
        std::vector<std::future_status> settled;
        for (auto& screen : screens) settled.push_back(screen.wait_for(10s));
        // A second forget, which must not come, is let go too, so that nothing is left waiting.
        stall->release();
        for (std::size_t i = 0; i < kScreens; ++i) {
            EXPECT_EQ(settled[i], std::future_status::ready) << "screen " << i;
            EXPECT_EQ(screens[i].get(), c.answer);
        }
        // One write per case, whether the store succeeds or fails.
        EXPECT_EQ(vault->writes().size() - writes_before, 1u) << c.failure.value_or("");
        EXPECT_EQ(logs.with("the ended sign-in is forgotten on this PC").size() - forgotten_before,
                  c.failure ? 0u : 1u);
        EXPECT_EQ(invoke("gate"), c.gate_after);
    }
    // No case ever logs "the gate moved on".
    EXPECT_TRUE(logs.with("the gate moved on").empty());
}

// The forget of a refused sign-in ends for every screen refused with it, whether it throws or the
// screen that began it is stopped (as the follow loop stops one branch when the other fails); a
// stopped screen ends with its cancellation, and a later 401 of the sign-in is answered too.
TEST_F(GateCommand, ARefusedSignInsForgetEndsForEveryScreenWhateverEndsIt) {
    using namespace std::chrono_literals;
    // The store's error text as end_and_tell reports it when the forget throws.
    const std::string broke_off =
        "the system's credential store could not be used: forgetting the ended sign-in broke off: "
        "the keyring's daemon went away";
    const std::string open_view = R"({"ok":{"gate":"open","name":"Arthas#1234","sign_out":"Sign out"}})";
    const std::string ended = R"({"ok":{"gate":"signed_out","door":)" + kDoor +
                              R"(,"says":"Your sign-in has ended. Sign in again to go on."}})";
    struct Case {
        std::string name;
        bool forget_throws;
        bool first_stopped;
        std::string first;
        std::string second;
        // The gate once the forget has ended, and how many forgets the later 401 adds.
        std::string gate_between;
        std::size_t later_forgets;
    };
    const Case cases[] = {
        // The store's failure keeps the sign-in, so the later 401 forgets it.
        {"the forget throws", true, false, broke_off, broke_off, open_view, 1},
        {"the first screen is stopped", false, true, "cancelled", "done", ended, 0},
        {"the first screen is stopped and the forget throws", true, true, "cancelled", broke_off, open_view, 1},
    };
    for (const auto& c : cases) {
        auto desk = open();
        // The token is taken first, so all three calls below end the same sign-in.
        auto token = signed_in_token(*desk, app.runtime().executor());
        auto stall = std::make_shared<Stall>();
        vault->forget_stall = stall;
        if (c.forget_throws) vault->forget_throws = "the keyring's daemon went away";
        const auto writes_before = vault->writes().size();

        // cancellation_signal is not thread-safe, so the first call runs on a strand and stop is
        // emitted from a handler posted to that strand.
        auto strand = boost::asio::make_strand(app.runtime().executor());
        boost::asio::cancellation_signal stop;
        auto first = boost::asio::co_spawn(
            strand, end_and_tell(desk->account, token),
            boost::asio::bind_cancellation_slot(stop.slot(), boost::asio::use_future));
        // The first call has reached the stalled forget, so the second one joins it instead of
        // starting another.
        ASSERT_TRUE(stall->wait_for_arrival()) << c.name;
        auto second = boost::asio::co_spawn(app.runtime().executor(), end_and_tell(desk->account, token),
                                            boost::asio::use_future);
        EXPECT_TRUE(joined(*desk->account.gate, app.runtime().executor(), 2)) << c.name;
        if (c.first_stopped) {
            std::promise<void> emitted;
            boost::asio::post(strand, [&] {
                // Waiting on emitted ensures the cancellation was delivered before the first
                // call's future is checked.
                stop.emit(boost::asio::cancellation_type::terminal);
                emitted.set_value();
            });
            emitted.get_future().wait();
            // Stopped at once, not when the store answers.
            ASSERT_EQ(first.wait_for(10s), std::future_status::ready) << c.name;
        }
        // Stopping the first call does not end the shared forget; the second call still waits on
        // the store.
        EXPECT_EQ(second.wait_for(0s), std::future_status::timeout) << c.name;

        stall->release();
        const auto first_settled = first.wait_for(10s);
        const auto second_settled = second.wait_for(10s);
        ASSERT_EQ(first_settled, std::future_status::ready) << c.name;
        ASSERT_EQ(second_settled, std::future_status::ready) << c.name;
        EXPECT_EQ(first.get(), c.first) << c.name;
        EXPECT_EQ(second.get(), c.second) << c.name;
        // Exactly one write whichever way the forget ended, so a stop never starts a second
        // forget.
        EXPECT_EQ(vault->writes().size() - writes_before, 1u) << c.name;
        EXPECT_EQ(invoke("gate"), c.gate_between) << c.name;

        // A later 401 of the same token answers "done" in every case. Where the forget threw, the
        // sign-in was kept, so one more forget runs now; otherwise nothing is written.
        auto later = boost::asio::co_spawn(app.runtime().executor(), end_and_tell(desk->account, token),
                                           boost::asio::use_future);
        ASSERT_EQ(later.wait_for(10s), std::future_status::ready) << c.name;
        EXPECT_EQ(later.get(), "done") << c.name;
        EXPECT_EQ(vault->writes().size() - writes_before, 1u + c.later_forgets) << c.name;
        EXPECT_EQ(invoke("gate"), ended) << c.name;
        EXPECT_FALSE(vault->token) << c.name;
    }
}

TEST(DeskOpening, TrimsEveryTrailingSlash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"https://a.example///", "https://a.example"},
        {"/", ""},
        {"https://a.example/v", "https://a.example/v"},
        {"", ""},
    };
    // Every trailing slash goes, so "/" becomes empty; a path after the host stays and an empty
    // server stays empty.
    for (const auto& [server, base] : cases) EXPECT_EQ(market::desk::trim_base(server), base);
}

TEST_F(GateCommand, AUserAgentThatCannotBeAHeaderFailsTheOpening) {
    auto broken = config(standin.base());
    // CR LF cannot appear in a header value, so opening fails while the connection is set up.
    broken.client.user_agent = "tavik\r\nX-Evil: 1";
    auto desk = market::desk::Desk::open(broken, app.runtime().executor(), app.runtime().blocking(),
                                         app.runtime().closing(), vault);
    ASSERT_FALSE(desk);
    EXPECT_TRUE(desk.error().text().starts_with("the connection to Tavik's server could not be set up: "));
    // Nothing is logged under market::account::vault, so the opening fails before the kept sign-in
    // is read.
    EXPECT_TRUE(logs.with("market::account::vault").empty());
}

}  // namespace
}  // namespace tavik::testing
