#include "companion/commands/account_commands.hpp"

namespace companion {

CommandResult<market::account::AccessAnswer> gate(std::shared_ptr<market::desk::Desk> desk) {
    auto state = co_await market::account::snapshot_sign_in(*desk->account.gate);
    co_return market::account::gate_view(state);
}

CommandResult<market::desk::Standing> standing(std::shared_ptr<market::desk::Desk> desk) {
    co_return co_await market::desk::standing_screen(*desk);
}

}  // namespace companion
