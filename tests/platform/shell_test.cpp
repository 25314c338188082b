#include "platform/shell.hpp"
#include "page_fixture.hpp"
#include "platform/end_process.hpp"
#include "platform/signal_watch.hpp"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <thread>

// The shell in a real window: these run only with a display (tests/window/shell.test.sh starts
// one) and are skipped otherwise.
namespace platform_test {
namespace {

using companion::Answer;
using companion::AppHandle;
using companion::Invoke;

class ShellTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display";
    }

    static platform::AppContext context() {
        return platform::generated_context(fixture_page_files());
    }

    // Ends the loop if a test hangs, so that the failure shows instead of a time-out; the timer
    // goes when the test ends.
    struct Deadline {
        guint source;
        ~Deadline() { g_source_remove(source); }
    };
    static Deadline end_after(unsigned seconds) {
        return {g_timeout_add_seconds(
            seconds,
            [](gpointer) -> gboolean {
                ADD_FAILURE() << "the window did not finish in time";
                gtk_main_quit();
                return G_SOURCE_CONTINUE;
            },
            nullptr)};
    }
};

TEST_F(ShellTest, AFailedSetupEndsTheLoopWith101AndServesNothing) {
    int commands = 0;
    platform::ShellSetup setup{
        .setup = [](AppHandle&) -> tavik::Result<tavik::Done, std::string> {
            return tavik::fail(std::string("the price store would not open: no TLS"));
        },
        .commands =
            [&](auto&&, auto&&, Invoke) {
                ++commands;
                return true;
            },
        .automation = false,
    };
    auto shell = platform::make_shell(std::move(setup), context());
    ASSERT_TRUE(shell) << shell.error().text;
    auto deadline = end_after(20);
    testing::internal::CaptureStderr();
    int code = (*shell)->run();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Failed to setup app: error encountered during setup hook: the price store would not "
              "open: no TLS\n");
    EXPECT_EQ(code, 101);
    EXPECT_EQ(commands, 0);
}

TEST_F(ShellTest, EventsFromAnyThreadReachThePageAsData) {
    const std::string payload = R"({"place":"2nd \"Silvermoon\" </script>','\u2028","tone":"up"})";
    std::vector<std::string> calls;
    std::jthread emitter;
    AppHandle* app = nullptr;
    platform::ShellSetup setup{
        .setup = [&](AppHandle& handle) -> tavik::Result<tavik::Done, std::string> {
            app = &handle;
            handle.manage(nullptr);
            return tavik::Done{};
        },
        .commands =
            [&](auto&&, auto&&, Invoke invoke) {
                calls.push_back(invoke.name);
                if (invoke.name == "ready") {
                    emitter = std::jthread([&] {
                        // A payload that is not text is refused to the emitter and never sent.
                        auto refused = app->emit("market_changed", "\"\xff\"");
                        EXPECT_EQ(refused ? "emitted" : refused.error(),
                                  "the payload of the event market_changed is not valid text");
                        EXPECT_TRUE(app->emit("market_changed", payload));
                    });
                } else if (invoke.name == "heard") {
                    calls.push_back(invoke.args);
                    gtk_main_quit();
                } else {
                    return false;
                }
                // Answers come from other threads as a rule.
                std::thread([answer = std::move(invoke.answer)] {
                    answer(Answer{"null"});
                }).detach();
                return true;
            },
        .automation = false,
    };
    auto shell = platform::make_shell(std::move(setup), context());
    ASSERT_TRUE(shell) << shell.error().text;
    auto deadline = end_after(30);
    (*shell)->run();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0], "ready");
    EXPECT_EQ(calls[1], "heard");
    EXPECT_EQ(calls[2],
              R"({"name":"market_changed","payload":)" + std::string(R"(")") +
                  R"({\"place\":\"2nd \\\"Silvermoon\\\" </script>','\\u2028\",\"tone\":\"up\"})" +
                  "\"}");
}

// A signal takes the whole process, so each of these runs in a process of its own, which ends with
// the status the program's main would give: the loop's exit code once the loop is over.
class ShellSignalTest : public ShellTest {
  protected:
    static constexpr int kHung = 3;

    // Runs a shell whose signals are watched as the program's are, with `setup` as its hook and
    // `after` on the way out (between the loop's end and the process's), then says the loop's exit
    // code on standard error and ends the process with it as main does; kHung when the loop is
    // still going after a time only a hang reaches.
    [[noreturn]] static void run_watched(platform::SetupHook setup, std::function<void()> after) {
        auto signals = platform::SignalWatch::start();
        if (!signals) std::_Exit(kHung + 1);
        auto shell = platform::make_shell(
            platform::ShellSetup{
                .setup = std::move(setup),
                .commands = [](auto&&, auto&&, Invoke) { return false; },
                .automation = false,
                .signals = *signals,
            },
            context());
        if (!shell) std::_Exit(kHung + 1);
        g_timeout_add_seconds(
            60, [](gpointer) -> gboolean { std::_Exit(kHung); }, nullptr);
        int code = (*shell)->run();
        std::fprintf(stderr, "the loop ended with %d\n", code);
        after();
        platform::end_process(code);
    }

    // Long enough for the watch's thread to hear a signal raised just before.
    static void let_it_be_heard() { std::this_thread::sleep_for(std::chrono::milliseconds(500)); }

    void SetUp() override {
        ShellTest::SetUp();
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Once the Desk is the commands' state the hook starts the tasks that write into the game's
// folders: a signal from then on, still inside the hook, closes the window when the hook has
// returned, the way its close button does (exit code 0 from the loop), rather than ending the
// process at once.
TEST_F(ShellSignalTest, OnceTheDeskIsManagedASignalClosesTheWindow) {
    EXPECT_EXIT(run_watched(
                    [](AppHandle& app) -> tavik::Result<tavik::Done, std::string> {
                        app.manage(nullptr);
                        std::raise(SIGTERM);
                        let_it_be_heard();
                        return tavik::Done{};
                    },
                    [] {}),
                testing::ExitedWithCode(0), "the loop ended with 0");
}

// A failed set-up has decided its status (101): a signal on the way out leaves it.
TEST_F(ShellSignalTest, ASignalAfterAFailedSetUpKeeps101) {
    EXPECT_EXIT(run_watched(
                    [](AppHandle&) -> tavik::Result<tavik::Done, std::string> {
                        return tavik::fail(std::string("the price store would not open: no TLS"));
                    },
                    [] {
                        std::raise(SIGTERM);
                        let_it_be_heard();
                    }),
                testing::ExitedWithCode(101), "the loop ended with 101");
}

}  // namespace
}  // namespace platform_test
