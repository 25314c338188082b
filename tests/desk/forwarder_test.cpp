/*
 * Checks companion::start_forward_market_changes. For each change sent on a desk's changes
 * channel, it reads the standing from the server and emits it to the window as a market_changed
 * event. Forwarder::start runs that loop on the runtime's executor with a new subscription. The
 * tests cover a plain change, a signed-out desk, an event the window refuses, and a listener that
 * falls behind the channel.
 */
#include "support/desk_fixture.hpp"

#include "companion/following/forward_market_changes.hpp"

#include <thread>

namespace tavik::testing {
namespace {

using market::desk::MarketChange;

class Forwarder : public DeskFixture {
protected:
    const std::string standing = R"({"place":"Stormwind","last":"now","held":"3 flips","tone":"gold"})";

    void start(const std::shared_ptr<market::desk::Desk>& desk) {
        companion::start_forward_market_changes(app.runtime().executor(), desk->changes.subscribe(), app, desk);
    }
};

TEST_F(Forwarder, CarriesAChangeToTheWindowWithTheStanding) {
    auto desk = open();
    standin.script("GET", "/v1/views/standing", {.body = standing});
    start(desk);
    // send returns how many subscribers it reached; the only one is the subscription made by
    // start.
    EXPECT_EQ(desk->changes.send(MarketChange::Newer), 1u);
    auto events = app.wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "market_changed");
    EXPECT_EQ(events[0].payload, standing);
    // The event carries the same text the standing command answers inside "ok".
    EXPECT_EQ(invoke("standing"), R"({"ok":)" + events[0].payload + "}");
    EXPECT_EQ(logs.with("INFO tavik_lib::following: telling the window the market changed change=Newer").size(), 1u);
}

TEST_F(Forwarder, SignedOutLogsAndEmitsNothing) {
    auto desk = open(std::nullopt);
    start(desk);
    desk->changes.send(MarketChange::Newer);
    while (logs.with("the standing could not be read").empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(logs.with("WARN tavik_lib::following: the standing could not be read for a market change "
                        "error=\"Tavik's server did not answer: Sign in to Tavik to see the market.\"")
                  .size(),
              1u);
    // A signed-out desk fails the read before any request, so no event goes out and the server
    // sees nothing.
    EXPECT_TRUE(app.events().empty());
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(Forwarder, AnEventTheWindowDoesNotTakeIsLoggedAndTheNextChangeGoesThrough) {
    auto desk = open();
    standin.script("GET", "/v1/views/standing", {.body = standing});
    // The first emit is refused. The loop logs it and keeps going, so the second change's standing
    // arrives, and both changes read the standing.
    app.refuse_events({"the payload of the event market_changed is not valid text"});
    start(desk);
    desk->changes.send(MarketChange::Newer);
    desk->changes.send(MarketChange::Newer);
    auto events = app.wait_for_events(1);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].payload, standing);
    EXPECT_EQ(logs.with("WARN tavik_lib::following: a market change could not reach the window "
                        "error=\"the payload of the event market_changed is not valid text\"")
                  .size(),
              1u);
    EXPECT_EQ(requests_to("/v1/views/standing"), 2u);
}

TEST_F(Forwarder, AFallenBehindListenerSkipsToTheOldestHeldChange) {
    auto desk = open();
    // The first standing request answers only after 400 ms, and the later ones answer at once, so
    // changes sent while the first waits pile up behind the listener.
    standin.script("GET", "/v1/views/standing", {.body = standing, .delay = std::chrono::milliseconds(400)}, 1);
    standin.script("GET", "/v1/views/standing", {.body = standing});
    start(desk);
    desk->changes.send(MarketChange::Newer);
    while (standin.requests().empty()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // These 20 changes go out after the first read has reached the server, so all of them arrive
    // while the listener is still busy.
    for (int i = 0; i < 20; ++i) desk->changes.send(MarketChange::Newer);
    auto events = app.wait_for_events(18);
    EXPECT_EQ(events.size(), 18u);
    EXPECT_EQ(logs.with("WARN tavik_lib::following: some market changes were missed, sending the newest missed=4").size(),
              1u);
    EXPECT_EQ(requests_to("/v1/views/standing"), 18u);
}

}  // namespace
}  // namespace tavik::testing
