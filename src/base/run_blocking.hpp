#pragma once

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace tavik {

// Runs a call that blocks on the blocking pool and resumes the caller on its own executor with
// the call's result, so that no worker of the async runtime waits on it.
template <class Job>
boost::asio::awaitable<std::invoke_result_t<Job&>> run_blocking(boost::asio::any_io_executor pool,
                                                                Job job) {
    using Value = std::invoke_result_t<Job&>;
    // Shared with the job, which may outlive a caller that is stopped meanwhile.
    auto slot = std::make_shared<std::optional<Value>>();
    auto run = [slot, job = std::move(job)]() mutable -> boost::asio::awaitable<void> {
        slot->emplace(job());
        co_return;
    };
    // The call is never cut short: a caller stopped meanwhile ends once it is over. Handed on, a
    // stop would reach the pool's side of the spawn, which (in this Boost) throws it outside any
    // handler there and ends the process.
    auto whole = boost::asio::bind_cancellation_slot(boost::asio::cancellation_slot(),
                                                     boost::asio::use_awaitable);
    // Named, not a temporary inside the co_await: g++ 12 destroys such temporaries twice.
    co_await boost::asio::co_spawn(std::move(pool), std::move(run), whole);
    co_return std::move(**slot);
}

}  // namespace tavik
