/*
 * Tests platform::run_on_own_thread, which runs a function on a new thread with the given stack
 * size. It returns either the result or a ThreadFailure that says whether the thread could not
 * start or ended with an exception, together with the system's or the exception's reason.
 */
#include "platform/startup_thread.hpp"

#include <gtest/gtest.h>
#include <pthread.h>

#include <stdexcept>
#include <thread>

namespace platform_test {
namespace {

using platform::ThreadFailure;

TEST(StartupThread, RunsTheWorkOnAThreadWithTheLargeStack) {
    auto caller = std::this_thread::get_id();
    auto ran =
        platform::run_on_own_thread<std::pair<bool, std::size_t>>(platform::kStartupStack, [&] {
            pthread_attr_t attributes;
            // pthread_getattr_np reads the running thread's actual attributes, so the size
            // reported is the stack it really got, which may be larger than asked; hence the >=
            // check.
            pthread_getattr_np(pthread_self(), &attributes);
            std::size_t stack = 0;
            pthread_attr_getstacksize(&attributes, &stack);
            pthread_attr_destroy(&attributes);
            return std::pair(std::this_thread::get_id() != caller, stack);
        });
    ASSERT_TRUE(ran);
    EXPECT_TRUE(ran->first);
    EXPECT_GE(ran->second, platform::kStartupStack);
}

TEST(StartupThread, AFailureInsideEndsTheThreadAbnormally) {
    auto ran = platform::run_on_own_thread<int>(platform::kStartupStack, []() -> int {
        // The exception's message is expected to become the failure's reason word for word.
        throw std::runtime_error("the window record does not parse");
    });
    ASSERT_FALSE(ran);
    EXPECT_EQ(ran.error().kind, ThreadFailure::Kind::ended_abnormally);
    EXPECT_EQ(ran.error().reason, "the window record does not parse");
}

TEST(StartupThread, AThreadThatCannotStartGivesTheSystemsReason) {
    // No system gives a thread a stack of half the address space.
    auto ran = platform::run_on_own_thread(SIZE_MAX / 2, std::function<void()>([] {}));
    ASSERT_FALSE(ran);
    EXPECT_EQ(ran.error().kind, ThreadFailure::Kind::not_started);
    // Only the marker is checked, since the error number and text depend on the system.
    EXPECT_NE(ran.error().reason.find("(os error "), std::string::npos) << ran.error().reason;
}

}  // namespace
}  // namespace platform_test
