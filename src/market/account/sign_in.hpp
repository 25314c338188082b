#pragma once

#include "base/result.hpp"
#include "base/secret.hpp"
#include "base/stoppable_task.hpp"
#include "market/account/account.hpp"
#include "market/account/errors.hpp"
#include "market/account/verifier.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <string>
#include <string_view>

// A Battle.net sign-in through the player's own browser: the start prepares a one-time verifier
// and a loopback listener, opens the service's start page and leaves the rest to a wait task of
// its own, which takes the browser's return, trades the code for a token and sets the gate.
namespace market::account {

// What the start hands to the wait task.
struct PreparedSignIn {
    boost::asio::ip::tcp::acceptor listener;
    std::string page;
    tavik::SharedSecret verifier;
};

// Makes the verifier and its challenge, binds the listener on 127.0.0.1 with a port the system
// picks, and builds the start page's address from `base`.
tavik::Result<PreparedSignIn, SignInError> prepare_sign_in(
    boost::asio::any_io_executor executor, std::string_view base,
    sign_in::RandomFill fill = sign_in::system_random);

// The `sign_in` operation: the state the player should see now (`SigningIn` once the page is
// open, or the state found when a sign-in runs or the player is signed in already), or the error
// that kept the sign-in from starting, which the gate then shows as its note. `pool` runs the
// calls that block (the page opener, the credential store).
boost::asio::awaitable<tavik::Result<SignInState, AccountError>> start_sign_in(
    const Account& account, boost::asio::any_io_executor pool);

// The wait task: the browser's return, the device exchange, the keeping of the token and the
// gate's new state. `self` is the task's own handle: once it is stopped, the task leaves the gate
// alone, and a token it was keeping at that moment is forgotten again.
boost::asio::awaitable<void> wait_for_browser(PreparedSignIn prepared, Account account,
                                              boost::asio::any_io_executor pool,
                                              tavik::TaskHandle self);

}  // namespace market::account
