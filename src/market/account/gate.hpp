#pragma once

#include "base/async_lock.hpp"
#include "base/result.hpp"
#include "base/secret.hpp"
#include "base/stoppable_task.hpp"
#include "market/account/errors.hpp"
#include "market/account/vault.hpp"

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The one place that knows whether the player is signed in, and with which token.
namespace market::account {

struct Account;
struct EndingSignIn;

// A sign-in is identified by its token handle, never by the token's text.
struct SignIn {
    tavik::SharedSecret token;
    std::string battletag;

    bool same_as(const tavik::SharedSecret& other) const { return token == other; }
};

struct SignedOut {
    std::optional<std::string> note;
};
// A browser sign-in runs; the gate holds its wait task. A snapshot carries no handle.
struct SigningIn {
    std::optional<tavik::TaskHandle> wait;
};
struct SignedIn {
    SignIn sign_in;
};
using SignInState = std::variant<SignedOut, SigningIn, SignedIn>;

inline constexpr const char* kSignInEnded = "Your sign-in has ended. Sign in again to go on.";

// The sign-in state behind one async lock, held only to copy, compare or replace the state: every
// screen waits for it, so it is never held across a call into the credential store.
class Gate {
public:
    template <class Executor>
    Gate(Executor executor, SignInState first)
        : lock(executor), keeping(std::move(executor)), state(std::move(first)) {}

    tavik::AsyncLock lock;
    // Held by every write to the credential store (a keep with its check against the gate, or a
    // forget), so that one sign-in's undoing can never remove a token kept by another. Taken
    // before `lock`, never while `lock` is held.
    tavik::AsyncLock keeping;
    SignInState state;  // read and written only while `lock` is held
    // The forgets under way after a 401, one for each refused sign-in, which every screen refused
    // with that sign-in awaits; read and written only while `lock` is held.
    std::vector<std::shared_ptr<EndingSignIn>> endings;
};

boost::asio::awaitable<SignInState> snapshot_sign_in(Gate& gate);

// After a 401 for a request made with `token`: forgets the kept sign-in and signs out with the
// ended note, but only while the gate still holds that very sign-in, so that a late 401 for an
// old token never touches a newer one. Every 401 for one sign-in settles with the same forget,
// a task of its own that ends whatever becomes of the requests waiting on it; a request stopped
// while it waits ends with operation_aborted.
boost::asio::awaitable<tavik::Result<tavik::Done, AccountError>> end_sign_in(const Account& account,
                                                                             const tavik::SharedSecret& token);

// Forgets the sign-in kept on this PC, on `pool`. The caller holds the gate's `keeping`.
boost::asio::awaitable<tavik::Result<vault::Forgotten, VaultError>> forget_kept(const Account& account,
                                                                               boost::asio::any_io_executor pool);

}  // namespace market::account
