#pragma once

#include "base/result.hpp"
#include "market/account/errors.hpp"

#include <boost/asio/awaitable.hpp>

#include <optional>
#include <string>
#include <variant>

namespace market::account {

struct Account;

// One screen asked of the service: GET of `path`, or POST of `path` with a JSON body.
struct ScreenQuestion {
    std::string path;
    std::optional<std::string> body;
};

namespace reply {
template <class T>
struct Answered {
    T answer;
};
struct SignedOut {};
struct NotAllowed {
    std::string says;
};
struct Busy {
    std::string says;
};
struct Declined {
    std::string says;
};
struct Unreachable {};
}  // namespace reply

template <class T>
using ScreenReply = std::variant<reply::Answered<T>, reply::SignedOut, reply::NotAllowed, reply::Busy,
                                 reply::Declined, reply::Unreachable>;

// The request step of every screen: snapshot of the sign-in, one request with the token, the whole
// body read, sorted by status; a 401 ends the sign-in. A 200 answer comes back as its body text.
boost::asio::awaitable<tavik::Result<ScreenReply<std::string>, AccountError>> ask_screen_text(
    const Account& account, ScreenQuestion question);

}  // namespace market::account
