#include "market/account/gate.hpp"

#include "base/log.hpp"
#include "base/run_blocking.hpp"
#include "base/shared_outcome.hpp"
#include "market/account/account.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/this_coro.hpp>

#include <exception>
#include <string>

namespace market::account {

// The one forget under way after a 401 for a sign-in: every screen refused with that sign-in
// settles with its outcome instead of running a forget of its own behind the others'.
struct EndingSignIn {
    // `forgotten`: the kept sign-in is forgotten and the gate signed out with the ended note;
    // `moved_on`: the gate no longer held that sign-in, so nothing of it was changed. On the
    // store's failure the gate keeps the sign-in, so a later 401 tries again.
    enum class Ended { forgotten, moved_on };
    using Outcome = tavik::Result<Ended, VaultError>;

    EndingSignIn(boost::asio::any_io_executor executor, tavik::SharedSecret refused)
        : token(std::move(refused)), outcome(std::move(executor)) {}

    tavik::SharedSecret token;
    tavik::SharedOutcome<Outcome> outcome;
};

namespace {

using Ended = EndingSignIn::Ended;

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

// The one forget for a refused sign-in. `keeping` is held from the look at the gate to the
// forgetting, so no newer sign-in can be kept and then forgotten in between.
boost::asio::awaitable<EndingSignIn::Outcome> forget_refused(const Account& account,
                                                             const tavik::SharedSecret& token) {
    auto keeping = co_await account.gate->keeping.acquire();
    if (!co_await still_holds(*account.gate, token)) co_return Ended::moved_on;
    auto forgotten = co_await forget_kept(account, account.blocking);
    if (!forgotten) co_return tavik::fail(std::move(forgotten).error());
    tavik::log::info(kTarget, forgotten->nothing_kept
                                  ? "the ended sign-in was not kept on this PC"
                                  : "the ended sign-in is forgotten on this PC");
    co_return Ended::forgotten;
}

// A forget that throws is a failure of the store like any other: the screens waiting on it are
// told, and the gate keeps the sign-in for a later 401 to try again.
boost::asio::awaitable<EndingSignIn::Outcome> forget_or_fail(const Account& account,
                                                             const tavik::SharedSecret& token) {
    const std::string broke_off = "forgetting the ended sign-in broke off";
    try {
        co_return co_await forget_refused(account, token);
    } catch (const std::exception& e) {
        co_return tavik::fail(VaultError{VaultError::Keychain{broke_off + ": " + e.what()}});
    } catch (...) {
        co_return tavik::fail(VaultError{VaultError::Keychain{broke_off}});
    }
}

// Signs out in the same hold of the gate's lock that lets the ending go, so a 401 coming after it
// finds the gate moved on (or, after a failure, still signed in, and begins a forget of its own).
boost::asio::awaitable<void> settle_ending(Gate& gate, EndingSignIn& ending,
                                           EndingSignIn::Outcome outcome) {
    auto guard = co_await gate.lock.acquire();
    std::erase_if(gate.endings, [&](const auto& held) { return held.get() == &ending; });
    if (outcome && *outcome == Ended::forgotten) {
        if (holds(gate.state, ending.token)) {
            gate.state = SignedOut{kSignInEnded};
        } else {
            outcome = Ended::moved_on;
        }
    }
    ending.outcome.give(std::move(outcome));
}

// Runs the forget of a refused sign-in to its end and answers every screen waiting on it. The
// account is its own copy: the task may outlive every screen that was refused.
boost::asio::awaitable<void> end_refused(Account account, std::shared_ptr<EndingSignIn> ending) {
    auto outcome = co_await forget_or_fail(account, ending->token);
    co_await settle_ending(*account.gate, *ending, std::move(outcome));
}

// The ending under way for `token`'s sign-in, or none when the gate no longer holds that sign-in,
// so there is nothing to end. A new ending's forget is begun as a task of its own in the same hold
// of the lock that makes it, so the stop of a screen waiting on it (the follow loop stops one
// branch when the other fails) can neither reach the forget nor leave the ending without one.
boost::asio::awaitable<std::shared_ptr<EndingSignIn>> join_ending(const Account& account,
                                                                  const tavik::SharedSecret& token) {
    auto executor = co_await boost::asio::this_coro::executor;
    auto& gate = *account.gate;
    auto guard = co_await gate.lock.acquire();
    if (!holds(gate.state, token)) co_return nullptr;
    for (const auto& ending : gate.endings) {
        if (ending->token == token) co_return ending;
    }
    auto begun = std::make_shared<EndingSignIn>(executor, token);
    gate.endings.push_back(begun);
    boost::asio::co_spawn(executor, end_refused(account, begun), boost::asio::detached);
    co_return begun;
}

}  // namespace

boost::asio::awaitable<SignInState> snapshot_sign_in(Gate& gate) {
    auto guard = co_await gate.lock.acquire();
    if (std::holds_alternative<SigningIn>(gate.state)) co_return SigningIn{};
    co_return gate.state;
}

boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> end_sign_in(const Account& account,
                                                                             const tavik::SharedSecret& token) {
    auto ending = co_await join_ending(account, token);
    if (!ending) {
        log_moved_on();
        co_return tavik::Done{};
    }
    auto outcome = co_await ending->outcome.wait();
    if (!outcome) co_return tavik::fail(AccountError{std::move(outcome).error()});
    if (*outcome == Ended::moved_on) log_moved_on();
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
