#pragma once

#include "base/result.hpp"
#include "market/account/game_write_error.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <filesystem>
#include <string>
#include <vector>

// The game files writer as a job of the blocking pool: a write may wait for another writer, of
// this process or of another copy of the program, and no worker of the runtime waits with it.
namespace market::account {

// `write_plan` on `pool`.
boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_plan_on(boost::asio::any_io_executor pool, std::vector<std::string> game_roots,
              std::string data, std::string toc);

// `write_writ_route` on `pool`.
boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_writ_route_on(boost::asio::any_io_executor pool, std::vector<std::string> game_roots,
                    std::string writs, std::string toc);

}  // namespace market::account
