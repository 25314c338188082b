#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/item_list.hpp"
#include "market/screens/market_board.hpp"

#include <memory>
#include <string>

namespace companion {

// The market board: tiles, the items selling fastest and the player's scans, or the empty state.
CommandResult<market::screens::MarketAnswer> market_board(std::shared_ptr<market::desk::Desk> desk);

// The item list in the page's order for its search text, both sent to the service unchanged.
CommandResult<market::screens::ItemListAnswer> item_list(std::shared_ptr<market::desk::Desk> desk,
                                                         market::screens::ItemSort sort,
                                                         std::string asked);

}  // namespace companion
