#include "market/desk/standing.hpp"

#include "market/desk/fetch_screen.hpp"

namespace market::desk {

boost::asio::awaitable<tavik::Result<Standing, CommandError>> standing_screen(const Desk& desk) {
    co_return co_await fetch_screen<Standing>(desk, {.path = "/v1/views/standing", .body = std::nullopt});
}

}  // namespace market::desk
