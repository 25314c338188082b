#include "companion/commands/flip_commands.hpp"

#include "json/write.hpp"
#include "market/account/finish_game_write.hpp"
#include "market/account/game_files_job.hpp"
#include "market/desk/fetch_screen.hpp"

namespace companion {
namespace {

using namespace market::screens;

// One request to change the plan; a reply with files for the game writes them before the page
// hears anything, so the page's code always matches what the game will load.
CommandResult<SendAnswer> put_flip(std::shared_ptr<market::desk::Desk> desk, std::string flip,
                                   Put put, WithinAsk within) {
    market::account::ScreenQuestion question{
        "/v1/views/send", tavik::json::write(SendAsk{std::move(flip), put, std::move(within)})};
    auto reply = co_await market::desk::fetch_screen<SendReply>(*desk, std::move(question));
    if (!reply) co_return tavik::fail(std::move(reply).error());
    std::size_t written = 0;
    if (auto* sent = std::get_if<SendReplySent>(&*reply)) {
        // The reply's files are not passed on to the page: they go to the writer whole.
        auto files = market::account::plan_files(std::move(sent->files.data),
                                                 std::move(sent->files.toc));
        auto folders = co_await market::account::write_game_files(
            desk->account, desk->config.game_roots, std::move(files));
        if (!folders) {
            co_return tavik::fail(market::CommandError::from_desk(
                {market::desk::DeskError::Handoff{std::move(folders).error()}}));
        }
        written = folders->size();
    }
    co_return market::account::finish_game_write(std::move(*reply), written);
}

}  // namespace

CommandResult<FlipAnswer> flip_board(std::shared_ptr<market::desk::Desk> desk, Show show,
                                     WithinAsk within, FiltersAsk filters) {
    // Named first: GCC 12 copies a braced temporary in a co_await's arguments bit for bit.
    market::account::ScreenQuestion question{
        "/v1/views/flips",
        tavik::json::write(FlipAsk{std::move(show), std::move(within), std::move(filters)})};
    co_return co_await market::desk::fetch_screen<FlipAnswer>(*desk, std::move(question));
}

CommandResult<SendAnswer> send_to_game(std::shared_ptr<market::desk::Desk> desk, std::string flip,
                                       WithinAsk within) {
    co_return co_await put_flip(std::move(desk), std::move(flip), Put::in, std::move(within));
}

CommandResult<SendAnswer> take_from_game(std::shared_ptr<market::desk::Desk> desk, std::string flip,
                                         WithinAsk within) {
    co_return co_await put_flip(std::move(desk), std::move(flip), Put::out, std::move(within));
}

}  // namespace companion
