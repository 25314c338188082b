#include "base/shared_outcome.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

#include <string>

namespace tavik {
namespace {

TEST(SharedOutcome, EveryTaskReceivesTheValueWhetherItWaitedBeforeOrCameAfter) {
    boost::asio::io_context io;
    SharedOutcome<std::string> outcome(io.get_executor());
    auto first = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    auto second = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    io.run_for(std::chrono::milliseconds(10));
    EXPECT_EQ(first.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

    outcome.give("ended");
    auto late = boost::asio::co_spawn(io, outcome.wait(), boost::asio::use_future);
    io.run_for(std::chrono::milliseconds(10));
    for (auto* waiter : {&first, &second, &late}) {
        ASSERT_EQ(waiter->wait_for(std::chrono::seconds(0)), std::future_status::ready);
        EXPECT_EQ(waiter->get(), "ended");
    }
}

}  // namespace
}  // namespace tavik
