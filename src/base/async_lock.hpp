#pragma once

#include <boost/asio/awaitable.hpp>
#include <boost/asio/experimental/concurrent_channel.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <utility>

namespace tavik {

// A mutual-exclusion lock for coroutines: a task that waits for it is suspended, not its thread,
// and the holder may suspend while it holds it.
class AsyncLock {
public:
    class Guard {
    public:
        explicit Guard(AsyncLock* lock) : lock_(lock) {}
        Guard(Guard&& other) noexcept : lock_(std::exchange(other.lock_, nullptr)) {}
        Guard& operator=(Guard&&) = delete;
        ~Guard() {
            if (lock_) lock_->release();
        }

    private:
        AsyncLock* lock_;
    };

    template <class Executor>
    explicit AsyncLock(Executor executor) : tokens_(std::move(executor), 1) {
        tokens_.try_send(boost::system::error_code{});
    }

    boost::asio::awaitable<Guard> acquire() {
        co_await tokens_.async_receive(boost::asio::use_awaitable);
        co_return Guard{this};
    }

private:
    void release() { tokens_.try_send(boost::system::error_code{}); }

    // One token in a channel of room one: holding the lock is holding the token.
    boost::asio::experimental::concurrent_channel<void(boost::system::error_code)> tokens_;
};

}  // namespace tavik
