/*
 * Opens the Desk that the rest of the program shares. It builds the HTTPS client from the client
 * settings, pairs it with the trimmed base address in one shared server, and sets the sign-in
 * gate's first state from what the vault keeps. A fresh change feed, the executors, the closing
 * handle and the vault are moved into the Desk with the config. The only early return is a client
 * that cannot be built.
 */
#include "market/desk/desk.hpp"

#include "base/log.hpp"
#include "base/overloaded.hpp"

#include <chrono>

namespace market::desk {
namespace {

// A kept sign-in gives SignedIn with its token and battletag moved out, and nothing kept gives a
// plain SignedOut. A vault error is logged, then gives SignedOut carrying kKeptSignInUnread, so
// the player is asked to sign in again and opening goes on.
account::SignInState first_state(account::vault::Vault& vault) {
    using namespace account;
    return std::visit(
        tavik::Overloaded{
            [](vault::KeptSignIn kept) -> SignInState {
                return SignedIn{SignIn{std::move(kept.token), std::move(kept.battletag)}};
            },
            [](vault::NothingKept) -> SignInState { return SignedOut{}; },
            [](VaultError error) -> SignInState {
                tavik::log::warn("market::account::gate", "the sign-in kept on this PC could not be read",
                                 {{"error", error.text()}});
                return SignedOut{kKeptSignInUnread};
            },
        },
        vault.read_kept_sign_in());
}

}  // namespace

// Each trailing slash is dropped, so "a/b//" gives "a/b", "///" gives "" and "" stays "".
std::string trim_base(std::string server) {
    while (!server.empty() && server.back() == '/') server.pop_back();
    return server;
}

tavik::Result<std::shared_ptr<Desk>, DeskError> Desk::open(AppConfig config,
                                                          boost::asio::any_io_executor executor,
                                                          boost::asio::any_io_executor blocking,
                                                          std::shared_ptr<tavik::Closing> closing,
                                                          std::shared_ptr<account::vault::Vault> vault) {
    auto changes = ChangeFeed::make(executor, kFeedRoom);
    // This copy is taken before `config` is moved into the Desk, because the account gets its own
    // moved-out settings.
    auto settings = config.client;
    // duration_cast truncates, so any part of the timeout finer than a millisecond is dropped.
    auto http = account::HttpClient::make(settings.user_agent,
                                          std::chrono::duration_cast<std::chrono::milliseconds>(settings.request_timeout));
    // The build error is wrapped as ClientError::Build, then AccountError, then
    // DeskError::Account, so callers read it through DeskError::text.
    if (!http) {
        using account::AccountError, account::ClientError;
        return tavik::fail(DeskError{DeskError::Account{
            AccountError{ClientError{ClientError::Build{std::move(http).error()}}}}});
    }
    auto server = std::make_shared<const account::Server>(trim_base(settings.server), std::move(*http));
    // `vault` must not be null: the kept sign-in is read from it here, before it is moved into the
    // account.
    auto gate = std::make_shared<account::Gate>(executor, first_state(*vault));
    return std::make_shared<Desk>(Desk{
        .config = std::move(config),
        .account = {.settings = std::move(settings), .gate = std::move(gate), .server = std::move(server),
                    .vault = std::move(vault),
                    .blocking = std::move(blocking),
                    .closing = std::move(closing)},
        .changes = std::move(changes),
    });
}

}  // namespace market::desk
