#include "companion/runtime.hpp"
#include "support/log_capture.hpp"

#include <boost/asio/post.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A call on the blocking pool that runs until it is let go.
struct HeldCall {
    std::promise<void> let_go;
    std::shared_future<void> until = let_go.get_future().share();
    std::atomic<bool> began = false;
    std::atomic<bool> ended = false;

    void start(companion::Runtime& runtime) {
        boost::asio::post(runtime.blocking(), [this] {
            began = true;
            until.wait();
            ended = true;
        });
        while (!began) std::this_thread::yield();
    }
};

TEST(Runtime, AStopWaitsForACallOfThePoolThatEndsWithinItsPatience) {
    HeldCall call;
    companion::Runtime runtime(2);
    call.start(runtime);
    std::thread letting_go([&] {
        std::this_thread::sleep_for(50ms);
        call.let_go.set_value();
    });
    runtime.stop(60s);
    EXPECT_TRUE(call.ended);
    letting_go.join();
}

// A credential store waiting for its user, say: the stop goes on without it, and the call still
// ends cleanly whenever it does, after the runtime has gone.
TEST(Runtime, AStopLeavesACallOfThePoolStillRunningAfterItsPatience) {
    HeldCall call;
    auto runtime = std::make_unique<companion::Runtime>(2);
    call.start(*runtime);
    runtime->stop(20ms);
    EXPECT_FALSE(call.ended);
    runtime.reset();
    call.let_go.set_value();
    while (!call.ended) std::this_thread::yield();
}

// One worker and one thread of the pool each: a handler that throws does not end the thread it
// ran on, which then serves the work that follows.
TEST(Runtime, AHandlerThatThrowsIsLoggedAndTheRuntimeGoesOn) {
    tavik::testing::LogCapture logs;
    companion::Runtime runtime(1);
    for (auto executor : {runtime.executor(), runtime.blocking()}) {
        boost::asio::post(executor, [] { throw std::length_error("field value too large"); });
        boost::asio::post(executor, [] { throw 7; });
        std::promise<void> served;
        boost::asio::post(executor, [&] { served.set_value(); });
        EXPECT_EQ(served.get_future().wait_for(10s), std::future_status::ready);
    }
    runtime.stop(10s);
    EXPECT_EQ(logs.with("ERROR companion::runtime: a handler on the runtime failed, and the "
                        "runtime goes on error=\"field value too large\"")
                  .size(),
              2u);
    EXPECT_EQ(logs.with("ERROR companion::runtime: a handler on the runtime failed, and the "
                        "runtime goes on")
                  .size(),
              4u);
}

}  // namespace
