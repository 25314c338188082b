#include "market/account/sign_out.hpp"

#include "base/log.hpp"

#include <utility>

namespace market::account {
namespace {

constexpr const char* kTarget = "market::account::gate";

}  // namespace

boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> sign_out(
    const Account& account, boost::asio::any_io_executor pool) {
    {
        auto guard = co_await account.gate->lock.acquire();
        auto found = std::exchange(account.gate->state, SignedOut{});
        if (auto* signing_in = std::get_if<SigningIn>(&found)) {
            if (signing_in->wait) signing_in->wait->stop();
            tavik::log::info(
                kTarget,
                "the sign-in was cancelled, and the companion stopped waiting for the browser");
        } else {
            tavik::log::info(kTarget, "signing out");
        }
    }

    // After the gate's lock is let go: a wait task stopped in the middle of keeping its token
    // holds `keeping` until it has forgotten that token again.
    auto keeping = co_await account.gate->keeping.acquire();
    auto forgotten = co_await forget_kept(account, std::move(pool));
    if (!forgotten) co_return tavik::fail(AccountError{std::move(forgotten).error()});
    tavik::log::info(kTarget, forgotten->nothing_kept
                                  ? "signed out: no sign-in was kept on this PC"
                                  : "signed out: the sign-in kept on this PC is forgotten");
    co_return tavik::Done{};
}

}  // namespace market::account
