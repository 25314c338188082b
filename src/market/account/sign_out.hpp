#pragma once

#include "base/result.hpp"
#include "market/account/account.hpp"
#include "market/account/errors.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

namespace market::account {

// The `sign_out` operation: ends whatever sign-in the gate holds (a running browser sign-in is
// stopped), then forgets the sign-in kept on this computer. The gate's lock is let go before the
// call into the credential store, which waits its turn on the gate's `keeping`. The gate is
// signed out even when forgetting fails; the error is then the answer. `pool` runs the call into
// the credential store.
boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> sign_out(
    const Account& account, boost::asio::any_io_executor pool);

}  // namespace market::account
