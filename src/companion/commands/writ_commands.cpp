#include "companion/commands/writ_commands.hpp"

#include "json/write.hpp"
#include "market/account/game_files_job.hpp"
#include "market/desk/fetch_screen.hpp"

#include <optional>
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

// The replies without files pass on to the page; a trip with files gives nothing here.
std::optional<WritSendAnswer> passed_on(WritTripReply& reply) {
    if (auto* nothing = std::get_if<WritTripReplyNothing>(&reply))
        return WritSendAnswer{WritSendAnswerNothing{std::move(nothing->says)}};
    if (auto* empty = std::get_if<WritTripReplyEmpty>(&reply))
        return WritSendAnswer{WritSendAnswerEmpty{std::move(empty->empty)}};
    return std::nullopt;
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
    if (auto answer = passed_on(*reply)) co_return std::move(*answer);
    // A trip with files writes them before the page hears anything.
    auto& files = std::get<WritTripReplyFiles>(*reply);
    auto route = market::account::writ_route_files(std::move(files.writs), std::move(files.toc));
    auto folders = co_await market::account::write_game_files(
        desk->account, desk->config.game_roots, std::move(route));
    if (!folders) {
        co_return tavik::fail(market::CommandError::from_desk(
            {market::desk::DeskError::Handoff{std::move(folders).error()}}));
    }
    const auto load = folders->empty() ? kLoadNowhere : kLoadInGame;
    co_return WritSendAnswer{WritSendAnswerSent{std::move(files.says), std::string(load)}};
}

}  // namespace companion
