#pragma once

#include "companion/following/refresh_records.hpp"
#include "market/desk/desk.hpp"

#include <boost/asio/awaitable.hpp>

namespace companion {

// Keeps the in-game plan and the page in step with the service: every `refresh_every` asks for the
// house's news and, when it changed, writes the plan for the game and announces a market change.
// The first news seen since start is written but not announced. Never ends.
boost::asio::awaitable<void> refresh_desk(market::desk::Desk& desk);

// One pass of the loop; `last_news` is replaced when the news changed. A pass whose plan another
// writer of the game's files held back ends there, to be made again whole by the next.
boost::asio::awaitable<void> refresh_pass(market::desk::Desk& desk, News& last_news);

}  // namespace companion
