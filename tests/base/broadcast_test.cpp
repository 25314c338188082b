/*
 * Exercises Broadcast<int> with a capacity of 16 through its non-blocking and awaiting receives. A
 * value sent with no receiver is lost, and a receiver overrun by more than the capacity learns how
 * many it missed. The feed closes only after its senders are gone and the buffered values are
 * read, and a receiver awaiting in a coroutine wakes when a value is sent. describe flattens each
 * received variant into text so the checks compare strings.
 */
#include "base/broadcast.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <gtest/gtest.h>

namespace tavik {
namespace {

using Feed = Broadcast<int>;

std::string describe(const Feed::Received& received) {
    if (auto* value = std::get_if<int>(&received)) return std::to_string(*value);
    if (auto* lagged = std::get_if<Feed::Lagged>(&received)) return "lagged " + std::to_string(lagged->missed);
    return "closed";
}

TEST(Broadcast, SendingWithoutReceiversLosesTheValue) {
    boost::asio::io_context io;
    auto sender = Feed::make(io.get_executor(), 16);
    EXPECT_FALSE(sender.send(1));
    auto receiver = sender.subscribe();
    EXPECT_EQ(sender.send(2), 1u);
    EXPECT_EQ(describe(*receiver.try_receive()), "2");
    EXPECT_FALSE(receiver.try_receive());
}

TEST(Broadcast, AReceiverTooFarBehindIsToldHowManyItMissed) {
    boost::asio::io_context io;
    auto sender = Feed::make(io.get_executor(), 16);
    auto receiver = sender.subscribe();
    for (int i = 1; i <= 20; ++i) sender.send(i);
    // Twenty sends into sixteen places overwrite values 1 to 4, so the first receive reports 4
    // missed and the reads resume at 5.
    EXPECT_EQ(describe(*receiver.try_receive()), "lagged 4");
    for (int i = 5; i <= 20; ++i) EXPECT_EQ(describe(*receiver.try_receive()), std::to_string(i));
    EXPECT_FALSE(receiver.try_receive());
}

TEST(Broadcast, ClosesOnceEverySenderIsGoneAndAllWasRead) {
    boost::asio::io_context io;
    auto sender = std::make_optional(Feed::make(io.get_executor(), 16));
    auto receiver = sender->subscribe();
    sender->send(7);
    sender.reset();
    EXPECT_EQ(describe(*receiver.try_receive()), "7");
    EXPECT_EQ(describe(*receiver.try_receive()), "closed");
}

TEST(Broadcast, AWaitingReceiverWakesOnSend) {
    boost::asio::io_context io;
    auto sender = Feed::make(io.get_executor(), 16);
    auto receiver = sender.subscribe();
    auto got = boost::asio::co_spawn(io, receiver.receive(), boost::asio::use_future);
    // This first run lets the coroutine reach its wait before anything is sent, so the value can
    // only arrive by waking it.
    io.run_for(std::chrono::milliseconds(10));
    sender.send(3);
    io.run_for(std::chrono::milliseconds(10));
    ASSERT_EQ(got.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    EXPECT_EQ(describe(got.get()), "3");
}

}  // namespace
}  // namespace tavik
