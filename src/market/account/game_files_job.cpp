#include "market/account/game_files_job.hpp"

#include "base/run_blocking.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <chrono>

namespace market::account {
namespace {

// How often a held data folder is looked at again: short beside a write, long beside a check.
constexpr std::chrono::milliseconds kLookAgain{10};

}  // namespace

boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_game_files(const Account& account, std::vector<std::string> game_roots, DataFiles files) {
    auto deadline = std::chrono::steady_clock::now() + account.settings.game_files_patience;
    // Named, not temporaries inside the co_await: g++ 12 destroys such lambdas twice.
    auto open = [game_roots = std::move(game_roots), closing = account.closing] {
        return DataFolders::open(game_roots, *closing);
    };
    auto folders = co_await tavik::run_blocking(account.blocking, std::move(open));

    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    while (auto refused = folders.try_lock()) {
        if (!refused->busy() || std::chrono::steady_clock::now() >= deadline)
            co_return tavik::fail(std::move(*refused));
        timer.expires_after(kLookAgain);
        co_await timer.async_wait(boost::asio::use_awaitable);
    }
    auto write = [folders = std::move(folders), files = std::move(files),
                  closing = account.closing]() mutable { return folders.write(files, *closing); };
    co_return co_await tavik::run_blocking(account.blocking, std::move(write));
}

}  // namespace market::account
