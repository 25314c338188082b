#pragma once

#include "base/log.hpp"
#include "companion/commands/arguments.hpp"
#include "companion/commands/dispatcher.hpp"
#include "json/write.hpp"
#include "market/desk/desk.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <memory>
#include <tuple>

namespace companion {

// An argument key as a template argument, so that a command's keys stand beside its body.
template <std::size_t N>
struct Key {
    char text[N]{};
    constexpr Key(const char (&s)[N]) { std::copy_n(s, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

template <class Body>
struct BodyTraits;

// A command's body: the shared Desk and its typed arguments in, its answer or a CommandError out.
template <class Answer, class... A>
struct BodyTraits<boost::asio::awaitable<tavik::Result<Answer, market::CommandError>> (*)(
    std::shared_ptr<market::desk::Desk>, A...)> {
    using Arguments = std::tuple<A...>;
};

template <auto body, Key... keys>
boost::asio::awaitable<void> run_command(std::shared_ptr<market::desk::Desk> desk, Invoke invoke) {
    using Arguments = typename BodyTraits<decltype(body)>::Arguments;
    static_assert(std::tuple_size_v<Arguments> == sizeof...(keys), "one key for every argument");

    auto arguments = read_arguments<Arguments>(invoke.name, invoke.args, {keys.view()...});
    if (!arguments) {
        invoke.answer(std::move(arguments).error());
        co_return;
    }
    auto result = co_await std::apply(
        [&](auto&&... values) { return body(std::move(desk), std::move(values)...); }, std::move(*arguments));
    if (!result) {
        invoke.answer(std::move(result).error());
        co_return;
    }
    std::string text;
    {
        // The records go as soon as they are written: a large answer is then held only as text.
        const auto records = std::move(*result);
        text = tavik::json::write(records);
    }
    invoke.answer(Answer{std::move(text)});
}

// Starts the command's task and lets go of it: nothing waits for it, and a failure that escapes
// it is logged rather than lost.
template <auto body, Key... keys>
void start_command(const std::shared_ptr<market::desk::Desk>& desk, boost::asio::any_io_executor executor,
                   Invoke invoke) {
    boost::asio::co_spawn(executor, run_command<body, keys...>(desk, std::move(invoke)),
                          [](std::exception_ptr failure) {
                              if (!failure) return;
                              try {
                                  std::rethrow_exception(failure);
                              } catch (const std::exception& e) {
                                  tavik::log::error("tavik_lib::commands", "a command ended with a failure",
                                                    {{"error", e.what()}});
                              }
                          });
}

}  // namespace companion
