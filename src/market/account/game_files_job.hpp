#pragma once

#include "base/result.hpp"
#include "market/account/account.hpp"
#include "market/account/game_files.hpp"
#include "market/account/game_write_error.hpp"

#include <boost/asio/awaitable.hpp>

#include <filesystem>
#include <string>
#include <vector>

// The game files writer as the program runs it: the file work on the blocking pool, the wait for
// another writer on the calling task, so that neither a worker of the runtime nor a thread of the
// pool ever waits for another process.
namespace market::account {

// Writes `files` into every installation under `game_roots` that has the addon (see
// `DataFolders`). Waits up to the account's `game_files_patience` for another writer of a data
// folder to let go; past it nothing is written and the error says another copy is writing. A lock
// refused for any other reason fails at once with the system's reason.
boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_game_files(const Account& account, std::vector<std::string> game_roots, DataFiles files);

}  // namespace market::account
