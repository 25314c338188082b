#include "market/account/sign_out.hpp"

#include "base/log.hpp"
#include "base/run_blocking.hpp"

#include <utility>

namespace market::account {
namespace {

constexpr const char* kTarget = "market::account::gate";

}  // namespace

boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> sign_out(
    const Account& account, boost::asio::any_io_executor pool) {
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
    found = SignedOut{};

    // Named, not a temporary inside the co_await: g++ 12 destroys such lambdas twice.
    auto forget = [vault = account.vault] { return vault->forget_sign_in(); };
    auto forgotten = co_await tavik::run_blocking(std::move(pool), std::move(forget));
    if (!forgotten) co_return tavik::fail(AccountError{std::move(forgotten).error()});
    tavik::log::info(kTarget, forgotten->nothing_kept
                                  ? "signed out: no sign-in was kept on this PC"
                                  : "signed out: the sign-in kept on this PC is forgotten");
    co_return tavik::Done{};
}

}  // namespace market::account
