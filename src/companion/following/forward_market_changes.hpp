#pragma once

#include "companion/app_handle.hpp"
#include "market/desk/desk.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <memory>

namespace companion {

// Carries each market change to the page: reads the standing and emits "market_changed" with it.
// Ends only when the feed closes.
boost::asio::awaitable<void> forward_market_changes(AppHandle& app, market::desk::ChangeFeed::Receiver listener,
                                                    std::shared_ptr<market::desk::Desk> desk);

// Starts the forwarder as a detached task.
void start_forward_market_changes(boost::asio::any_io_executor executor, market::desk::ChangeFeed::Receiver listener,
                                  AppHandle& app, std::shared_ptr<market::desk::Desk> desk);

}  // namespace companion
