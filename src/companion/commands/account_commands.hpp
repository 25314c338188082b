#pragma once

#include "market/account/gate_view.hpp"
#include "market/command_error.hpp"
#include "market/desk/desk.hpp"
#include "market/desk/standing.hpp"

#include <boost/asio/awaitable.hpp>

#include <memory>

namespace companion {

template <class T>
using CommandResult = boost::asio::awaitable<tavik::Result<T, market::CommandError>>;

// The sign-in state as the page shows it; never fails and asks nothing of the service.
CommandResult<market::account::AccessAnswer> gate(std::shared_ptr<market::desk::Desk> desk);

// Starts a browser sign-in and answers the view the player should see now.
CommandResult<market::account::AccessAnswer> sign_in(std::shared_ptr<market::desk::Desk> desk);

// Ends whatever sign-in the gate holds and forgets the kept one; answers the signed-out view.
CommandResult<market::account::AccessAnswer> sign_out(std::shared_ptr<market::desk::Desk> desk);

// The top bar's line.
CommandResult<market::desk::Standing> standing(std::shared_ptr<market::desk::Desk> desk);

}  // namespace companion
