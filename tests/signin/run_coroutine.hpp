#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_future.hpp>

#include <optional>
#include <utility>

namespace signin_test {

// A small runtime for a test: one io_context run by the test's thread and a blocking pool.
struct TestRuntime {
    boost::asio::io_context io;
    boost::asio::thread_pool pool{2};

    ~TestRuntime() {
        pool.stop();
        pool.join();
    }

    // Runs the coroutine to its end on the io_context and gives its result.
    template <class T>
    T run(boost::asio::awaitable<T> task) {
        std::optional<T> result;
        auto done = boost::asio::co_spawn(
            io,
            [&]() -> boost::asio::awaitable<void> {
                auto value = co_await std::move(task);
                result.emplace(std::move(value));
            },
            boost::asio::use_future);
        io.restart();
        io.run();
        done.get();
        return std::move(*result);
    }
};

}  // namespace signin_test
