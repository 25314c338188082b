#include "market/account/sign_in.hpp"

#include "base/log.hpp"
#include "base/overloaded.hpp"
#include "base/run_blocking.hpp"
#include "market/account/browser.hpp"
#include "market/account/callback.hpp"
#include "market/account/device_exchange.hpp"

#include <boost/asio/cancellation_state.hpp>
#include <boost/asio/this_coro.hpp>

#include <fmt/format.h>

namespace market::account {
namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

constexpr const char* kTarget = "market::account::gate";
constexpr std::string_view kNotFinished = "The sign-in did not finish: ";

SignInError loopback(const boost::system::error_code& error) {
    return SignInError{SignInError::Loopback{error.message()}};
}

std::size_t characters(std::string_view text) {
    std::size_t count = 0;
    for (unsigned char byte : text) count += (byte & 0xC0) != 0x80;
    return count;
}

// A start that failed: logged, shown as the gate's note and handed back to the page.
asio::awaitable<tavik::Result<SignInState, AccountError>> give_up(const Account& account,
                                                                  AccountError error) {
    auto text = error.text();
    tavik::log::warn(kTarget, "the sign-in could not start", {{"error", text}});
    {
        auto guard = co_await account.gate->lock.acquire();
        account.gate->state = SignedOut{std::move(text)};
    }
    co_return tavik::fail(std::move(error));
}

// Values handed to a coroutine inside a co_await are named first throughout: g++ 12 destroys a
// braced temporary (an aggregate or a lambda) of such an expression twice.

// Whether the gate still shows a sign-in in progress that this task may end; called under the
// gate's lock. A stopped task goes quietly.
bool still_in_progress(const Gate& gate, const tavik::TaskHandle& self) {
    if (self.stopped()) return false;
    if (std::holds_alternative<SigningIn>(gate.state)) return true;
    tavik::log::warn(kTarget, "a sign-in finished after the companion had moved on, so it is not kept");
    return false;
}

asio::awaitable<bool> still_in_progress(const Account& account, const tavik::TaskHandle& self) {
    auto guard = co_await account.gate->lock.acquire();
    co_return still_in_progress(*account.gate, self);
}

// The final step: the gate takes `next` only while it still shows a sign-in in progress and
// this task has not been stopped. Whether it took it.
asio::awaitable<bool> settle(const Account& account, const tavik::TaskHandle& self,
                             SignInState next) {
    auto guard = co_await account.gate->lock.acquire();
    if (!still_in_progress(*account.gate, self)) co_return false;
    account.gate->state = std::move(next);
    co_return true;
}

// A token was kept, but the gate moved on or the task was stopped meanwhile: it is forgotten
// again. The caller still holds `keeping`, so what goes is this token and no later one.
asio::awaitable<void> forget_too_late(const Account& account, asio::any_io_executor pool) {
    auto forgotten = co_await forget_kept(account, std::move(pool));
    if (forgotten) {
        tavik::log::info(kTarget, "the sign-in that finished too late is forgotten on this PC again");
    } else {
        tavik::log::warn(kTarget, "the sign-in that finished too late could not be forgotten on this PC",
                         {{"error", forgotten.error().text()}});
    }
}

// A token came back. It is kept under the gate's `keeping`, with the gate's own lock taken only
// for a look before and the replacement after, so that a keyring that stalls holds up no screen.
asio::awaitable<void> finish(const Account& account, asio::any_io_executor pool,
                             const tavik::TaskHandle& self, DeviceAnswer answer) {
    auto token = tavik::make_secret(std::move(answer.token));
    tavik::wipe(answer.token);
    auto keeping = co_await account.gate->keeping.acquire();
    // From here on a stop shows only in `self.stopped()` and cuts nothing short: a token once kept
    // is always checked against the gate and, if it came too late, forgotten again.
    co_await asio::this_coro::reset_cancellation_state(asio::disable_cancellation());
    // A sign-in overtaken by another that finished first must not replace the token that one kept.
    if (!co_await still_in_progress(account, self)) co_return;

    auto keep = [vault = account.vault, token, battletag = answer.battletag] {
        return vault->keep_sign_in(token->expose(), battletag);
    };
    auto kept = co_await tavik::run_blocking(pool, std::move(keep));
    if (kept) {
        tavik::log::info(kTarget, "signed in, and the sign-in is kept on this PC",
                         {{"battletag", answer.battletag}});
    } else {
        tavik::log::warn(kTarget, "signed in for now, but the sign-in could not be kept on this PC",
                         {{"error", kept.error().text()}});
    }
    SignInState next = SignedIn{SignIn{std::move(token), std::move(answer.battletag)}};
    if (co_await settle(account, self, std::move(next)) || !kept) co_return;
    co_await forget_too_late(account, std::move(pool));
}

}  // namespace

tavik::Result<PreparedSignIn, SignInError> prepare_sign_in(asio::any_io_executor executor,
                                                           std::string_view base,
                                                           sign_in::RandomFill fill) {
    auto verifier = sign_in::make_verifier(fill);
    if (!verifier) return tavik::fail(std::move(verifier).error());
    auto challenge = sign_in::challenge_of((*verifier)->expose());

    tcp::acceptor listener(executor);
    boost::system::error_code error;
    listener.open(tcp::v4(), error);
    if (!error) listener.bind({asio::ip::address_v4::loopback(), 0}, error);
    if (!error) listener.listen(asio::socket_base::max_listen_connections, error);
    if (error) return tavik::fail(loopback(error));
    auto port = listener.local_endpoint(error).port();
    if (error) return tavik::fail(loopback(error));

    auto page = fmt::format("{}/auth/battlenet/start?port={}&challenge={}", base, port, challenge);
    return PreparedSignIn{std::move(listener), std::move(page), std::move(*verifier)};
}

asio::awaitable<tavik::Result<SignInState, AccountError>> start_sign_in(
    const Account& account, asio::any_io_executor pool) {
    auto found = co_await snapshot_sign_in(*account.gate);
    if (!std::holds_alternative<SignedOut>(found)) co_return found;
    tavik::log::info(kTarget, "a sign-in with Battle.net starts");

    auto executor = co_await asio::this_coro::executor;
    auto prepared = prepare_sign_in(executor, account.server->base);
    if (!prepared) {
        AccountError error{std::move(prepared).error()};
        auto given_up = co_await give_up(account, std::move(error));
        co_return given_up;
    }
    auto page = prepared->page;
    auto opened = co_await browser::open_page(pool, std::move(page));
    if (!opened) {
        // Dropping the prepared sign-in closes the listener and wipes the verifier.
        AccountError error{AccountError::Browser{std::move(opened).error()}};
        auto given_up = co_await give_up(account, std::move(error));
        co_return given_up;
    }

    auto guard = co_await account.gate->lock.acquire();
    auto handle = tavik::TaskHandle::spawn(executor, kTarget, [&](tavik::TaskHandle self) {
        return wait_for_browser(std::move(*prepared), account, pool, std::move(self));
    });
    // Whatever the gate holds now is replaced; a replaced wait task is let go, not stopped.
    account.gate->state = SigningIn{std::move(handle)};
    co_return SignInState{SigningIn{}};
}

asio::awaitable<void> wait_for_browser(PreparedSignIn prepared, Account account,
                                       asio::any_io_executor pool, tavik::TaskHandle self) {
    auto returned = co_await sign_in::wait_for_return(
        std::move(prepared.listener), characters(prepared.page), account.settings.sign_in_window);
    if (self.stopped()) co_return;
    if (!returned) {
        auto text = returned.error().text();
        tavik::log::warn(kTarget, "the sign-in did not finish", {{"error", text}});
        prepared.verifier.reset();
        SignInState next = SignedOut{std::string(kNotFinished) + text};
        co_await settle(account, self, std::move(next));
        co_return;
    }
    if (auto* refused = std::get_if<sign_in::BrowserReturn::Refused>(&returned->value)) {
        tavik::log::warn(kTarget, "Battle.net's sign-in was refused", {{"why", refused->why}});
        prepared.verifier.reset();
        SignInState next = SignedOut{std::string(kNotFinished) + refused->why};
        co_await settle(account, self, std::move(next));
        co_return;
    }

    auto code = std::get<sign_in::BrowserReturn::Code>(std::move(returned->value)).code;
    auto exchanged = co_await exchange_code(*account.server, std::move(code),
                                            prepared.verifier->expose(), account.settings.device);
    prepared.verifier.reset();
    if (self.stopped()) co_return;
    if (auto* failure = std::get_if<ClientError>(&exchanged)) {
        auto text = failure->text();
        tavik::log::warn(kTarget, "the sign-in could not be finished with Tavik's server",
                         {{"error", text}});
        SignInState next = SignedOut{std::move(text)};
        co_await settle(account, self, std::move(next));
    } else if (auto* refused = std::get_if<SignInRefused>(&exchanged)) {
        tavik::log::warn(kTarget, "Tavik's server refused the sign-in", {{"says", refused->says}});
        SignInState next = SignedOut{std::move(refused->says)};
        co_await settle(account, self, std::move(next));
    } else {
        auto answer = std::get<DeviceAnswer>(std::move(exchanged));
        co_await finish(account, std::move(pool), self, std::move(answer));
    }
}

}  // namespace market::account
