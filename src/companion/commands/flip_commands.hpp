#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/flip_board.hpp"
#include "market/screens/flip_send.hpp"

#include <memory>
#include <string>

namespace companion {

// The flip board for the page's ask; every value of the ask is one that the last board gave out.
CommandResult<market::screens::FlipAnswer> flip_board(std::shared_ptr<market::desk::Desk> desk,
                                                      market::screens::Show show,
                                                      market::screens::WithinAsk within,
                                                      market::screens::FiltersAsk filters);

// Puts the flip into the in-game plan, writing the plan the service sends into every installation
// that has the addon.
CommandResult<market::screens::SendAnswer> send_to_game(std::shared_ptr<market::desk::Desk> desk,
                                                        std::string flip,
                                                        market::screens::WithinAsk within);

// Takes the flip out of the in-game plan, in the same way.
CommandResult<market::screens::SendAnswer> take_from_game(std::shared_ptr<market::desk::Desk> desk,
                                                          std::string flip,
                                                          market::screens::WithinAsk within);

}  // namespace companion
