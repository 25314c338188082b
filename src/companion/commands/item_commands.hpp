#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/item_page.hpp"
#include "market/screens/item_tooltip.hpp"

#include <memory>
#include <string>

namespace companion {

// The item tooltip card: the service's tooltip for `key`, or its sentence when it has none.
CommandResult<market::screens::TooltipAnswer> item_tooltip(std::shared_ptr<market::desk::Desk> desk,
                                                           std::string key);

// The whole item page for `key`, or the empty state for an item the service does not know.
CommandResult<market::screens::ItemAnswer> item_page(std::shared_ptr<market::desk::Desk> desk,
                                                     std::string key);

}  // namespace companion
