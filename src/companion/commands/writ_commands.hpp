#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/writ_board.hpp"
#include "market/screens/writ_trip.hpp"
#include "market/screens/writ_words.hpp"

#include <memory>

namespace companion {

// The writ board for the player's keep and detour choices.
CommandResult<market::screens::WritAnswer> writ_board(std::shared_ptr<market::desk::Desk> desk,
                                                      market::screens::WritKeep keep,
                                                      market::screens::WritDetour detour);

// Writes the writ route for the same choices into every installation that has the addon, and
// tells the page how to load it.
CommandResult<market::screens::WritSendAnswer> send_writs(std::shared_ptr<market::desk::Desk> desk,
                                                          market::screens::WritKeep keep,
                                                          market::screens::WritDetour detour);

}  // namespace companion
