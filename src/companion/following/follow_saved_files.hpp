#pragma once

#include "market/desk/desk.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <memory>

namespace companion {

// The follow task: the saved-files loop and the refresh loop as two branches that take turns at
// their waits and never run at the same moment. Packing runs on `blocking`. Never ends.
boost::asio::awaitable<void> follow_saved_files(std::shared_ptr<market::desk::Desk> desk,
                                                boost::asio::any_io_executor blocking);

// The saved-files loop alone: every `saved_files_every`, counted from the end of the previous pass
// (the first pass after one interval), lists the saved files and runs one outbox round.
boost::asio::awaitable<void> send_saved_files(const market::desk::Desk& desk,
                                              boost::asio::any_io_executor blocking);

// Starts the follow task as a detached task on a strand of its own.
void start_follow_saved_files(boost::asio::any_io_executor executor,
                              boost::asio::any_io_executor blocking,
                              std::shared_ptr<market::desk::Desk> desk);

}  // namespace companion
