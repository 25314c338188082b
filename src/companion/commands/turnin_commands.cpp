/*
 * Two turn-in commands that put the player's choices into a JSON ask body, wrap it in a
 * ScreenQuestion for their view path and return fetch_screen's result from the Desk unchanged.
 */
#include "companion/commands/turnin_commands.hpp"

#include "json/write.hpp"
#include "market/desk/fetch_screen.hpp"

namespace companion {

using namespace market::screens;

CommandResult<TurnInAnswer> turnin_board(std::shared_ptr<market::desk::Desk> desk, TurnInSort sort,
                                         TurnInShow show) {
    // Named first: GCC 12 copies a braced temporary in a co_await's arguments bit for bit.
    market::account::ScreenQuestion question{"/v1/views/turnins",
                                             tavik::json::write(TurnInAsk{sort, show})};
    co_return co_await market::desk::fetch_screen<TurnInAnswer>(*desk, std::move(question));
}

CommandResult<TurnInSourcesAnswer> turnin_sources(std::shared_ptr<market::desk::Desk> desk,
                                                  std::string quest) {
    // The quest text is written as a field of a QuestAsk body, so it never becomes part of the
    // fixed view path.
    market::account::ScreenQuestion question{"/v1/views/turnin-sources",
                                             tavik::json::write(QuestAsk{std::move(quest)})};
    co_return co_await market::desk::fetch_screen<TurnInSourcesAnswer>(*desk, std::move(question));
}

}  // namespace companion
