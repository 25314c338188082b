#include "market/account/browser.hpp"
#include "signin/run_coroutine.hpp"
#include "signin/stub_desktop.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace market::account::browser {
namespace {

using namespace std::chrono_literals;

// The stub browser's notes once it has written them all: the count of arguments, then each one.
// The browser writes them line by line, so a read can catch the count alone.
std::string browser_notes() {
    std::string notes;
    for (auto waited = 0ms; waited < 10s; waited += 50ms) {
        std::ifstream file(signin_test::stub_browser_log());
        std::stringstream text;
        text << file.rdbuf();
        notes = text.str();
        auto lines = std::count(notes.begin(), notes.end(), '\n');
        if (lines > 0 && lines > std::stol(notes)) return notes;
        std::this_thread::sleep_for(50ms);
    }
    return notes;
}

class OpenPage : public testing::Test {
  protected:
    void SetUp() override { std::filesystem::remove(signin_test::stub_browser_log()); }
    void TearDown() override { unsetenv("TAVIK_STUB_BROWSER_LINGER"); }

    signin_test::TestRuntime runtime;
};

TEST_F(OpenPage, HandsTheAddressOverAsOneUnchangedArgument) {
    const std::string address =
        "http://127.0.0.1:9/auth/battlenet/start?port=53127&challenge=ab$(touch%20x);c'd\"e";
    auto opened = runtime.run(open_page(runtime.blocking(), address));
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(browser_notes(), "1\n" + address + "\n");
}

TEST_F(OpenPage, DoesNotWaitForTheBrowserToClose) {
    setenv("TAVIK_STUB_BROWSER_LINGER", "1", 1);
    auto started = std::chrono::steady_clock::now();
    auto opened = runtime.run(open_page(runtime.blocking(), "https://example.invalid/x"));
    EXPECT_TRUE(opened.ok());
    EXPECT_LT(std::chrono::steady_clock::now() - started, 10s);
    // The browser did start, and has written all it writes before the test's folder goes.
    EXPECT_EQ(browser_notes(), "1\nhttps://example.invalid/x\n");
}

TEST_F(OpenPage, AnAddressNothingOpensGivesTheDesktopsReason) {
    auto opened = runtime.run(open_page(runtime.blocking(), "tavik-nothing-opens-this:x"));
    ASSERT_FALSE(opened.ok());
    EXPECT_FALSE(opened.error().empty());
}

}  // namespace
}  // namespace market::account::browser
