#include "market/account/gate.hpp"

#include "base/log.hpp"
#include "base/run_blocking.hpp"
#include "market/account/account.hpp"

namespace market::account {
namespace {

constexpr const char* kTarget = "market::account::gate";

bool holds(const SignInState& state, const tavik::SharedSecret& token) {
    auto* signed_in = std::get_if<SignedIn>(&state);
    return signed_in && signed_in->sign_in.same_as(token);
}

void log_moved_on() {
    tavik::log::warn(kTarget, "the gate moved on while Tavik's server answered, so that answer is not kept");
}

boost::asio::awaitable<bool> still_holds(Gate& gate, const tavik::SharedSecret& token) {
    auto guard = co_await gate.lock.acquire();
    co_return holds(gate.state, token);
}

}  // namespace

boost::asio::awaitable<SignInState> snapshot_sign_in(Gate& gate) {
    auto guard = co_await gate.lock.acquire();
    if (std::holds_alternative<SigningIn>(gate.state)) co_return SigningIn{};
    co_return gate.state;
}

boost::asio::awaitable<void> apply_if_current(Gate& gate, const tavik::SharedSecret& token, SignInState next) {
    auto guard = co_await gate.lock.acquire();
    if (holds(gate.state, token)) {
        gate.state = std::move(next);
    } else {
        log_moved_on();
    }
}

boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> end_sign_in(const Account& account,
                                                                             const tavik::SharedSecret& token) {
    // Held from the look at the gate to the forgetting, so no newer sign-in can be kept and then
    // forgotten in between.
    auto keeping = co_await account.gate->keeping.acquire();
    if (!co_await still_holds(*account.gate, token)) {
        log_moved_on();
        co_return tavik::Done{};
    }
    auto forgotten = co_await forget_kept(account, account.blocking);
    if (!forgotten) co_return tavik::fail(AccountError{std::move(forgotten).error()});
    tavik::log::info(kTarget, forgotten->nothing_kept ? "the ended sign-in was not kept on this PC"
                                                      : "the ended sign-in is forgotten on this PC");
    SignInState ended = SignedOut{kSignInEnded};
    co_await apply_if_current(*account.gate, token, std::move(ended));
    co_return tavik::Done{};
}

boost::asio::awaitable<tavik::Result<vault::Forgotten, VaultError>> forget_kept(const Account& account,
                                                                               boost::asio::any_io_executor pool) {
    // Named, not a temporary inside the co_await: g++ 12 destroys such a lambda twice.
    auto forget = [vault = account.vault] { return vault->forget_sign_in(); };
    auto forgotten = co_await tavik::run_blocking(std::move(pool), std::move(forget));
    co_return forgotten;
}

}  // namespace market::account
