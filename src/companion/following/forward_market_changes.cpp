/*
 * Listens on the Desk's change feed and, for each change or lag notice, reads the standing screen
 * once and emits it to the window as JSON under "market_changed". After their log lines, a change
 * and a lag notice take the same path. A failed read or emit is logged and the loop waits for the
 * next change.
 */
#include "companion/following/forward_market_changes.hpp"

#include "base/log.hpp"
#include "base/overloaded.hpp"
#include "json/write.hpp"
#include "market/desk/standing.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>

namespace companion {
namespace {

constexpr const char* kTarget = "tavik_lib::following";

}  // namespace

boost::asio::awaitable<void> forward_market_changes(AppHandle& app, market::desk::ChangeFeed::Receiver listener,
                                                    std::shared_ptr<market::desk::Desk> desk) {
    using Feed = market::desk::ChangeFeed;
    for (;;) {
        auto received = co_await listener.receive();
        if (std::holds_alternative<Feed::Closed>(received)) {
            tavik::log::warn(kTarget, "the market change feed closed");
            co_return;
        }
        if (auto* change = std::get_if<market::desk::MarketChange>(&received)) {
            tavik::log::info(kTarget, "telling the window the market changed",
                             {{"change", market::desk::change_text(*change)}});
        } else {
            // A lag means this receiver fell behind; since the standing is read fresh, one emit
            // still brings the page up to the newest state.
            tavik::log::warn(kTarget, "some market changes were missed, sending the newest",
                             {{"missed", std::get<Feed::Lagged>(received).missed}});
        }
        auto standing = co_await market::desk::standing_screen(*desk);
        if (!standing) {
            tavik::log::warn(kTarget, "the standing could not be read for a market change",
                             {{"error", standing.error().text()}});
            // Only this change is skipped; the next change triggers a new read.
            continue;
        }
        // The payload is the whole standing rather than the change, so the page gets a full screen
        // each time.
        auto emitted = app.emit("market_changed", tavik::json::write(*standing));
        if (!emitted) {
            tavik::log::warn(kTarget, "a market change could not reach the window", {{"error", emitted.error()}});
        }
    }
}

void start_forward_market_changes(boost::asio::any_io_executor executor, market::desk::ChangeFeed::Receiver listener,
                                  AppHandle& app, std::shared_ptr<market::desk::Desk> desk) {
    // The forwarder's frame holds the desk pointer, keeping the Desk alive while the detached task
    // runs.
    boost::asio::co_spawn(executor, forward_market_changes(app, std::move(listener), std::move(desk)),
                          boost::asio::detached);
}

}  // namespace companion
