#include "companion/commands/setup_desk.hpp"

#include "base/log.hpp"
#include "companion/following/follow_saved_files.hpp"
#include "companion/following/forward_market_changes.hpp"
#include "companion/runtime.hpp"
#include "market/desk/desk.hpp"

namespace companion {

tavik::Result<tavik::Done, market::desk::DeskError> setup_desk(market::desk::AppConfig config, AppHandle& app) {
    auto& runtime = app.runtime();
    auto desk = market::desk::Desk::open(config, runtime.executor(), runtime.blocking(), runtime.closing(),
                                         market::account::vault::system_vault());
    if (!desk) {
        tavik::log::error("tavik_lib::commands", "the price store would not open", {{"error", desk.error().text()}});
        return tavik::fail(std::move(desk).error());
    }
    // Before any task starts, so that a signal from here on closes the window the ordinary way.
    app.manage(*desk);
    // Subscribed before either task starts, so the forwarder hears the first change ever announced.
    auto listener = (*desk)->changes.subscribe();
    start_follow_saved_files(runtime.executor(), runtime.blocking(), *desk);
    start_forward_market_changes(runtime.executor(), std::move(listener), app, *desk);
    return tavik::Done{};
}

}  // namespace companion
