#include "market/account/game_files_job.hpp"

#include "base/run_blocking.hpp"
#include "market/account/game_files.hpp"

namespace market::account {

boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_plan_on(boost::asio::any_io_executor pool, std::vector<std::string> game_roots,
              std::string data, std::string toc) {
    auto job = [game_roots = std::move(game_roots), data = std::move(data), toc = std::move(toc)] {
        return write_plan(game_roots, data, toc);
    };
    co_return co_await tavik::run_blocking(std::move(pool), std::move(job));
}

boost::asio::awaitable<tavik::Result<std::vector<std::filesystem::path>, GameWriteError>>
write_writ_route_on(boost::asio::any_io_executor pool, std::vector<std::string> game_roots,
                    std::string writs, std::string toc) {
    auto job = [game_roots = std::move(game_roots), writs = std::move(writs),
                toc = std::move(toc)] { return write_writ_route(game_roots, writs, toc); };
    co_return co_await tavik::run_blocking(std::move(pool), std::move(job));
}

}  // namespace market::account
