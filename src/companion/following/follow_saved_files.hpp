#pragma once

#include "market/desk/desk.hpp"

#include <boost/asio/any_io_executor.hpp>

#include <memory>

namespace companion {

// Starts the follow loop as a detached task: the saved-files loop and the refresh loop side by
// side, for as long as the process runs.
void start_follow_saved_files(boost::asio::any_io_executor executor, std::shared_ptr<market::desk::Desk> desk);

}  // namespace companion
