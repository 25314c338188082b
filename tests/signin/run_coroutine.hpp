#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_future.hpp>

#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace signin_test {

// A small async runtime for a test: workers that run an io_context, and a blocking pool. Tasks
// started by the code under test (the sign-in's wait) run on it by themselves.
class TestRuntime {
  public:
    TestRuntime() {
        for (int i = 0; i < 2; ++i) workers_.emplace_back([this] { io.run(); });
    }
    ~TestRuntime() {
        work_.reset();
        io.stop();
        for (auto& worker : workers_) worker.join();
        pool.stop();
        pool.join();
    }

    // Runs the coroutine to its end and gives its result. It runs on a strand, as the companion's
    // tasks do: the branches of an awaitable `||` must never run at once on two workers.
    template <class T>
    T run(boost::asio::awaitable<T> task) {
        std::optional<T> result;
        auto body = [&]() -> boost::asio::awaitable<void> {
            auto value = co_await std::move(task);
            result.emplace(std::move(value));
        };
        boost::asio::co_spawn(boost::asio::make_strand(io), body, boost::asio::use_future).get();
        return std::move(*result);
    }

    boost::asio::any_io_executor executor() { return io.get_executor(); }
    boost::asio::any_io_executor blocking() { return pool.get_executor(); }

    boost::asio::io_context io;
    boost::asio::thread_pool pool{2};

  private:
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> work_{
        io.get_executor()};
    std::vector<std::thread> workers_;
};

}  // namespace signin_test
