/*
 * Board commands for crates and farming: each writes its typed ask as JSON, pairs it with the
 * service path and hands the question to fetch_screen. The typed answer or error from fetch_screen
 * is the command's own.
 */
#include "companion/commands/farm_commands.hpp"

#include "json/write.hpp"
#include "market/desk/fetch_screen.hpp"

namespace companion {

using namespace market::screens;

CommandResult<CrateAnswer> crate_board(std::shared_ptr<market::desk::Desk> desk, CrateSort sort) {
    // Named first: GCC 12 copies a braced temporary in a co_await's arguments bit for bit.
    market::account::ScreenQuestion question{"/v1/views/crates",
                                             tavik::json::write(CrateAsk{sort})};
    co_return co_await market::desk::fetch_screen<CrateAnswer>(*desk, std::move(question));
}

// The filter and the keep choice travel together in one FarmAsk body to the farming view.
CommandResult<FarmAnswer> farm_board(std::shared_ptr<market::desk::Desk> desk, FarmFilter filter,
                                     FarmKeep keep) {
    market::account::ScreenQuestion question{
        "/v1/views/farming", tavik::json::write(FarmAsk{std::move(filter), std::move(keep)})};
    co_return co_await market::desk::fetch_screen<FarmAnswer>(*desk, std::move(question));
}

}  // namespace companion
