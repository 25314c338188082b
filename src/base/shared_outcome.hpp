#pragma once

#include <boost/asio/as_tuple.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/experimental/channel_error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include <mutex>
#include <optional>
#include <utility>

namespace tavik {

// A value given once and awaited by any number of tasks: each receives its own copy, and a task
// that comes after it was given receives it at once. A task whose wait is stopped before then
// ends with operation_aborted, as any stopped wait of the runtime does.
template <class T>
class SharedOutcome {
public:
    template <class Executor>
    explicit SharedOutcome(Executor executor) : given_(std::move(executor), 0) {}

    // Called once.
    void give(T value) {
        {
            std::lock_guard guard(lock_);
            value_.emplace(std::move(value));
        }
        given_.close();
    }

    boost::asio::awaitable<T> wait() {
        // Nothing is ever sent: the close completes every receive, waiting or later, with an error;
        // any other error is this wait's own stop.
        auto [error] = co_await given_.async_receive(boost::asio::as_tuple(boost::asio::use_awaitable));
        if (error != boost::asio::experimental::error::channel_closed) {
            throw boost::system::system_error(boost::asio::error::operation_aborted);
        }
        std::lock_guard guard(lock_);
        co_return *value_;
    }

private:
    std::mutex lock_;
    std::optional<T> value_;
    boost::asio::experimental::concurrent_channel<void(boost::system::error_code)> given_;
};

}  // namespace tavik
