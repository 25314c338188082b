/*
 * Tests `SharedOutcome`, a single value handed to any number of waiting coroutines. Each test
 * spawns `wait()` coroutines on one `io_context` with `use_future`, so their results can be
 * polled. It then drives the context in short `run_for` slices and calls `give` once. Waiters
 * spawned before or after `give` all receive the same value. Cancelling one waiter ends only that
 * one, with `operation_aborted`, while the rest keep waiting for the value.
 */
#include "base/shared_outcome.hpp"

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <boost/system/system_error.hpp>
#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

TEST(SharedOutcome, EveryTaskReceivesTheValueWhetherItWaitedBeforeOrCameAfter) {
    boost::asio::io_context io;
    SharedOutcome<std::string> outcome(io.get_executor());
    auto first = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    auto second = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    // This slice lets both waiters start and suspend. A zero-length `wait_for` then reports a
    // timeout, showing nothing finished before `give`.
    io.run_for(std::chrono::milliseconds(10));
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    outcome.give("ended");
    // This waiter starts only after the value exists and is expected to finish in the next slice
    // without suspending.
    auto late = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    io.run_for(std::chrono::milliseconds(10));
    // Pointers are used so each `std::future` is polled and read in place; a future cannot be
    // copied.
    for (auto* waiter : {&first, &second, &late}) {
        ASSERT_EQ(waiter->wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_EQ(waiter->get(), "ended");
    }
}

// A waiter stopped before the value is given ends with its cancellation, as any stopped wait of the
// runtime does, and leaves the others waiting for the value.
TEST(SharedOutcome, AStoppedWaiterGetsItsCancellationAndTheOthersTheValue) {
    boost::asio::io_context io;
    SharedOutcome<std::string> outcome(io.get_executor());
    boost::asio::cancellation_signal stop;
    // Only this waiter's completion is bound to the cancellation slot, so emitting the signal
    // reaches it alone.
    auto stopped = boost::asio::co_spawn(
        io, outcome.wait(), boost::asio::bind_cancellation_slot(stop.slot(), boost::asio::use_future));
    auto other = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    io.run_for(std::chrono::milliseconds(10));

    // A terminal cancellation is emitted while both waiters are suspended, before any value is
    // given.
    stop.emit(boost::asio::cancellation_type::terminal);
    io.run_for(std::chrono::milliseconds(10));
    ASSERT_EQ(stopped.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    try {
        // `use_future` rethrows the coroutine's error from `get`, so a value arriving here means
        // the cancellation was ignored.
        auto value = stopped.get();
        ADD_FAILURE() << "the stopped waiter received \"" << value << "\"";
    } catch (const boost::system::system_error& e) {
        EXPECT_EQ(e.code(), boost::asio::error::operation_aborted) << e.what();
    }
    // The other waiter must still be pending after its neighbour was cancelled.
    EXPECT_EQ(other.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    outcome.give("ended");
    io.run_for(std::chrono::milliseconds(10));
    ASSERT_EQ(other.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(other.get(), "ended");
}

}  // namespace
}  // namespace tavik
