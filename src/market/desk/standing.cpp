/*
 * Gets the top bar's standing through the shared fetch_screen road, so its failures read like
 * those of every other screen.
 */
#include "market/desk/standing.hpp"

#include "market/desk/fetch_screen.hpp"

namespace market::desk {

boost::asio::awaitable<tavik::Result<Standing, CommandError>> standing_screen(const Desk& desk) {
    // The question carries no body, only this fixed path.
    account::ScreenQuestion question{.path = "/v1/views/standing", .body = std::nullopt};
    co_return co_await fetch_screen<Standing>(desk, std::move(question));
}

}  // namespace market::desk
