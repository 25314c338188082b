/*
 * Turns a typed screen question into either the answer record or a CommandError. A failure to ask
 * at all goes through CommandError::from_account. Each reply from the service is then mapped: an
 * answer passes through, signed-out and unreachable get fixed sentences, and the three refusals
 * carry the service's own words.
 */
#pragma once

#include "base/overloaded.hpp"
#include "market/account/ask_screen_typed.hpp"
#include "market/command_error.hpp"
#include "market/desk/desk.hpp"

namespace market::desk {

inline constexpr const char* kSignInToSee = "Sign in to Tavik to see the market.";
inline constexpr const char* kCannotReach =
    "Tavik's server cannot be reached. Check your internet connection; Tavik tries again by itself.";

// The one road by which a command asks the service for a screen: the answer record `T`, or the
// command's error, the same for every screen.
template <class T>
boost::asio::awaitable<tavik::Result<T, CommandError>> fetch_screen(const Desk& desk,
                                                                   account::ScreenQuestion question) {
    namespace reply = account::reply;
    auto asked = co_await account::ask_screen<T>(desk.account, std::move(question));
    // This failure comes before any reply, such as a request that could not be made; a reply of
    // any kind goes to the visit below.
    if (!asked) co_return tavik::fail(CommandError::from_account(std::move(asked).error()));
    // The visit takes `*asked` by non-const reference so that the answer and the refusal texts can
    // be moved out. The reply variant needs one branch per alternative.
    co_return std::visit(
        tavik::Overloaded{
            [](reply::Answered<T>& answered) -> tavik::Result<T, CommandError> { return std::move(answered.answer); },
            [](reply::SignedOut&) -> tavik::Result<T, CommandError> {
                return tavik::fail(CommandError::server(kSignInToSee));
            },
            [](reply::NotAllowed& refused) -> tavik::Result<T, CommandError> {
                return tavik::fail(CommandError::server(std::move(refused.says)));
            },
            [](reply::Busy& refused) -> tavik::Result<T, CommandError> {
                return tavik::fail(CommandError::server(std::move(refused.says)));
            },
            [](reply::Declined& refused) -> tavik::Result<T, CommandError> {
                return tavik::fail(CommandError::server(std::move(refused.says)));
            },
            [](reply::Unreachable&) -> tavik::Result<T, CommandError> {
                // The player sees this fixed sentence in place of any detail about the failed
                // connection.
                return tavik::fail(CommandError::server(kCannotReach));
            },
        },
        *asked);
}

}  // namespace market::desk
