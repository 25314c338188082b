#include "base/closing.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

TEST(Closing, TheCloseWaitsForAStepUnderWayAndIsBoundedByItsPatience) {
    tavik::Closing closing;
    auto step = closing.hold();
    ASSERT_TRUE(step);
    std::thread finisher([&] {
        std::this_thread::sleep_for(50ms);
        step.reset();
    });
    EXPECT_TRUE(closing.begin(10s, 10s));
    finisher.join();
    EXPECT_FALSE(closing.hold());

    tavik::Closing stuck;
    auto stuck_step = stuck.hold();
    EXPECT_FALSE(stuck.begin(20ms, 20ms));
}

// A step still under way past the close's patience: one not yet settled is undone by the close
// itself, whether or not its own thread ever comes back; one settled before is let finish.
TEST(Closing, AStepAbandonedBeforeItSettlesIsUndoneAndMayNotPutItsWorkInPlace) {
    struct Case {
        const char* what;
        bool settled_first;
    };
    for (const auto& c : {Case{"unsettled", false}, Case{"settled", true}}) {
        SCOPED_TRACE(c.what);
        tavik::Closing closing;
        auto step = closing.hold();
        ASSERT_TRUE(step);
        std::atomic<int> undone = 0;
        step->on_abandon([&] { ++undone; });
        if (c.settled_first) {
            ASSERT_TRUE(step->settle());
        }

        EXPECT_FALSE(closing.begin(20ms, 10s));

        EXPECT_EQ(undone, c.settled_first ? 0 : 1);
        EXPECT_EQ(step->settle(), c.settled_first);
        step.reset();
        EXPECT_EQ(undone, c.settled_first ? 0 : 1);
    }
}

// The undo reaches the same file system that holds the step, which may stall it too.
TEST(Closing, AnUndoThatStallsHoldsTheCloseOnlyForItsPatience) {
    tavik::Closing closing;
    auto step = closing.hold();
    ASSERT_TRUE(step);
    std::promise<void> go_on;
    auto stalled = go_on.get_future().share();
    step->on_abandon([stalled] { stalled.wait(); });

    auto began = std::chrono::steady_clock::now();
    EXPECT_FALSE(closing.begin(20ms, 50ms));
    EXPECT_LT(std::chrono::steady_clock::now() - began, 5s);

    EXPECT_FALSE(step->settle());
    // The step's end waits for its undo, which still reaches what the step holds.
    auto ended = std::async(std::launch::async, [&] { step.reset(); });
    EXPECT_EQ(ended.wait_for(50ms), std::future_status::timeout);
    go_on.set_value();
    ended.get();
}

// What a step makes is within its undo's reach: a making under way when the close abandons the
// step ends before the undo begins, and none begins after.
TEST(Closing, AnAbandonedStepMakesNothingMoreAndItsUndoComesAfterAMakingUnderWay) {
    tavik::Closing closing;
    auto step = closing.hold();
    ASSERT_TRUE(step);
    std::mutex lock;
    std::vector<std::string> order;
    auto note = [&](const char* what) {
        std::lock_guard guard(lock);
        order.emplace_back(what);
    };
    step->on_abandon([&] { note("undone"); });
    std::promise<void> began;
    std::promise<void> go_on;
    std::thread maker([&] {
        EXPECT_TRUE(step->make([&] {
            began.set_value();
            go_on.get_future().wait();
            note("made");
        }));
    });
    began.get_future().wait();

    // The close abandons the step at once; its undo is left waiting for the making.
    EXPECT_FALSE(closing.begin(0ms, 20ms));
    go_on.set_value();
    maker.join();
    EXPECT_FALSE(step->make([&] { note("made after the close"); }));
    step.reset();  // ends once its undo has run

    EXPECT_THAT(order, testing::ElementsAre("made", "undone"));
}

}  // namespace
