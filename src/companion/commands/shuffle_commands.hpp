#pragma once

#include "companion/commands/account_commands.hpp"
#include "market/desk/desk.hpp"
#include "market/screens/profession.hpp"
#include "market/screens/shuffle_batch.hpp"
#include "market/screens/shuffle_board.hpp"
#include "market/screens/shuffle_profession.hpp"

#include <cstdint>
#include <memory>
#include <string>

namespace companion {

// The best shuffles over all professions and a tile per profession.
CommandResult<market::screens::ShuffleAnswer> shuffle_board(
    std::shared_ptr<market::desk::Desk> desk);

// One profession's page of shuffles in the given order.
CommandResult<market::screens::ProfessionAnswer> shuffle_profession(
    std::shared_ptr<market::desk::Desk> desk, market::screens::Profession profession,
    market::screens::ProfessionSort sort);

// The receipt of the card `key` for `crafts` crafts; the page asks only past the card's batches.
CommandResult<market::screens::BatchAnswer> shuffle_batch(std::shared_ptr<market::desk::Desk> desk,
                                                          std::string key, std::uint32_t crafts);

}  // namespace companion
