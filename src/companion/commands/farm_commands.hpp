#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/crate_board.hpp"
#include "market/screens/farm_board.hpp"

#include <memory>

namespace companion {

// The crate table in the order the page asked for; the service sorts it.
CommandResult<market::screens::CrateAnswer> crate_board(std::shared_ptr<market::desk::Desk> desk,
                                                        market::screens::CrateSort sort);

// The farmable mobs under the page's filter; `keep` tells the service which filter to apply and
// whether to keep it for the player.
CommandResult<market::screens::FarmAnswer> farm_board(std::shared_ptr<market::desk::Desk> desk,
                                                      market::screens::FarmFilter filter,
                                                      market::screens::FarmKeep keep);

}  // namespace companion
