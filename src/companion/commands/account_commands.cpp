/*
 * Account commands: each awaits one account operation of the Desk and turns its outcome into the
 * view the page receives. Account failures are wrapped as command errors.
 */
#include "companion/commands/account_commands.hpp"

#include "market/account/sign_in.hpp"
#include "market/account/sign_out.hpp"

namespace companion {

CommandResult<market::account::AccessAnswer> gate(std::shared_ptr<market::desk::Desk> desk) {
    auto state = co_await market::account::snapshot_sign_in(*desk->account.gate);
    co_return market::account::gate_view(state);
}

CommandResult<market::account::AccessAnswer> sign_in(std::shared_ptr<market::desk::Desk> desk) {
    // The start runs on the account's blocking pool, and the answer is the gate view of the state
    // just started.
    auto started = co_await market::account::start_sign_in(desk->account, desk->account.blocking);
    if (!started) co_return tavik::fail(market::CommandError::from_account(std::move(started).error()));
    co_return market::account::gate_view(*started);
}

CommandResult<market::account::AccessAnswer> sign_out(std::shared_ptr<market::desk::Desk> desk) {
    auto ended = co_await market::account::sign_out(desk->account, desk->account.blocking);
    if (!ended) co_return tavik::fail(market::CommandError::from_account(std::move(ended).error()));
    // After a successful sign-out, the view carries no extra value.
    co_return market::account::signed_out_view(std::nullopt);
}

CommandResult<market::desk::Standing> standing(std::shared_ptr<market::desk::Desk> desk) {
    // Standing failures are passed through as they are.
    co_return co_await market::desk::standing_screen(*desk);
}

}  // namespace companion
