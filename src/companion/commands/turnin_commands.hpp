#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/turnin_board.hpp"
#include "market/screens/turnin_sources.hpp"

#include <memory>
#include <string>

namespace companion {

// The turn-in board for the player's sort and show choices.
CommandResult<market::screens::TurnInAnswer> turnin_board(std::shared_ptr<market::desk::Desk> desk,
                                                          market::screens::TurnInSort sort,
                                                          market::screens::TurnInShow show);

// Where the items of `quest` drop; `quest` is passed on as the board gave it.
CommandResult<market::screens::TurnInSourcesAnswer> turnin_sources(
    std::shared_ptr<market::desk::Desk> desk, std::string quest);

}  // namespace companion
