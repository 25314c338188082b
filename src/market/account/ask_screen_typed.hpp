/*
 * Wraps ask_screen_text for screens that have a typed answer. A failure passes through unchanged,
 * a 200 body is read strictly into T, and every other reply keeps its alternative, moved into
 * ScreenReply<T>.
 */
#pragma once

#include "base/overloaded.hpp"
#include "json/read.hpp"
#include "market/account/ask_screen.hpp"

namespace market::account {

// The request step with a 200 body read strictly into the screen's answer record `T`.
template <class T>
boost::asio::awaitable<tavik::Result<ScreenReply<T>, AccountError>> ask_screen(const Account& account,
                                                                                ScreenQuestion question) {
    using Typed = tavik::Result<ScreenReply<T>, AccountError>;
    auto asked = co_await ask_screen_text(account, std::move(question));
    if (!asked) co_return tavik::fail(std::move(asked).error());
    co_return std::visit(
        tavik::Overloaded{
            [](reply::Answered<std::string>& answered) -> Typed {
                auto read = tavik::json::read_answer<T>(answered.answer);
                // A body that does not read as T is not a reply but a Shape client error carrying
                // the JSON reader's message.
                if (!read) return tavik::fail(AccountError{ClientError{ClientError::Shape{read.error().text()}}});
                return ScreenReply<T>{reply::Answered<T>{std::move(*read)}};
            },
            [](auto& other) -> Typed { return ScreenReply<T>{std::move(other)}; },
        },
        *asked);
}

}  // namespace market::account
