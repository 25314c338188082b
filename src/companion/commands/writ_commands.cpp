#include "companion/commands/writ_commands.hpp"

#include "base/overloaded.hpp"
#include "json/write.hpp"
#include "market/account/game_files.hpp"
#include "market/desk/fetch_screen.hpp"

#include <string_view>

namespace companion {
namespace {

using namespace market::screens;

constexpr std::string_view kLoadNowhere =
    "No game folder with Tavik was found, so the route could not be put in the game.";
constexpr std::string_view kLoadInGame =
    "Type /reload in game to load it, then /tavik writs shows the writs and the arrow.";

// Both writ screens are asked with the same body.
market::account::ScreenQuestion writ_question(std::string path, WritKeep keep, WritDetour detour) {
    return {std::move(path), tavik::json::write(WritAsk{keep, detour})};
}

// A trip with files writes them before the page hears anything; the other replies pass on.
tavik::Result<WritSendAnswer, market::CommandError> finish_trip(
    const std::vector<std::string>& game_roots, WritTripReply reply) {
    using Finished = tavik::Result<WritSendAnswer, market::CommandError>;
    return std::visit(
        tavik::Overloaded{
            [&](WritTripReplyFiles& files) -> Finished {
                auto folders =
                    market::account::write_writ_route(game_roots, files.writs, files.toc);
                if (!folders) {
                    return tavik::fail(market::CommandError::from_desk(
                        {market::desk::DeskError::Handoff{std::move(folders).error()}}));
                }
                const auto load = folders->empty() ? kLoadNowhere : kLoadInGame;
                return WritSendAnswer{WritSendAnswerSent{std::move(files.says), std::string(load)}};
            },
            [](WritTripReplyNothing& nothing) -> Finished {
                return WritSendAnswer{WritSendAnswerNothing{std::move(nothing.says)}};
            },
            [](WritTripReplyEmpty& empty) -> Finished {
                return WritSendAnswer{WritSendAnswerEmpty{std::move(empty.empty)}};
            },
        },
        reply);
}

}  // namespace

CommandResult<WritAnswer> writ_board(std::shared_ptr<market::desk::Desk> desk, WritKeep keep,
                                     WritDetour detour) {
    // Named first: GCC 12 copies a braced temporary in a co_await's arguments bit for bit.
    auto question = writ_question("/v1/views/writs", keep, detour);
    co_return co_await market::desk::fetch_screen<WritAnswer>(*desk, std::move(question));
}

CommandResult<WritSendAnswer> send_writs(std::shared_ptr<market::desk::Desk> desk, WritKeep keep,
                                         WritDetour detour) {
    auto question = writ_question("/v1/views/writ-trip", keep, detour);
    auto reply = co_await market::desk::fetch_screen<WritTripReply>(*desk, std::move(question));
    if (!reply) co_return tavik::fail(std::move(reply).error());
    co_return finish_trip(desk->config.game_roots, std::move(*reply));
}

}  // namespace companion
