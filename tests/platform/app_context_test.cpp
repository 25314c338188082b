/*
 * Checks the application context built from a table of page files: the fixed window settings it
 * carries, the page policy in release builds, and the window icon taken from the table. Each test
 * calls generated_context afresh, and CapturedLog gathers the warnings raised while it runs.
 */
#include "platform/app_context.hpp"
#include "captured_log.hpp"
#include "page_fixture.hpp"

#include <gtest/gtest.h>

namespace platform_test {
namespace {

TEST(AppContext, HoldsTheWindowAndThePageFiles) {
    auto table = fixture_page_files();
    auto context = platform::generated_context(table);
    EXPECT_EQ(context.product_name, "Tavik");
    EXPECT_EQ(context.version, "0.2.7");
    EXPECT_EQ(context.identifier, "com.corvantel.tavik");
    const auto& window = context.window;
    EXPECT_EQ(window.label, "main");
    EXPECT_EQ(window.page, "index.html");
    EXPECT_EQ(window.title, "Tavik");
    EXPECT_EQ(std::pair(window.width, window.height), std::pair(1360.0, 860.0));
    EXPECT_EQ(std::pair(window.least_width, window.least_height), std::pair(1024.0, 640.0));
    EXPECT_FALSE(window.takes_dropped_files);
    EXPECT_EQ(std::tuple(window.background.red, window.background.green, window.background.blue,
                         window.background.alpha),
              std::tuple(16, 13, 10, 255));
    // The context points at the same entries storage, compared by address, so the table must stay
    // alive while the context is used.
    EXPECT_EQ(context.page_files.entries.data(), table.entries.data());
}

#ifndef TAVIK_DEV_PAGE
// This check exists only without TAVIK_DEV_PAGE. The page is served from the held files, so no dev
// address is set.
TEST(AppContext, ReleaseBuildServesTheHeldPageUnderTheStrictPolicy) {
    auto context = platform::generated_context(fixture_page_files());
    EXPECT_EQ(context.page_policy,
              "default-src 'self'; script-src 'self'; style-src 'self'; img-src 'self' data:; "
              "font-src 'self'; "
              "connect-src 'self'; object-src 'none'; base-uri 'none'; frame-ancestors 'none'");
    EXPECT_FALSE(context.dev_address);
}
#endif

TEST(AppContext, WindowIconIsTheMedallionHeldWithThePage) {
    CapturedLog log;
    auto context = platform::generated_context(fixture_page_files());
    ASSERT_TRUE(context.window_icon);
    // The icon bytes equal the medallion file from the table, and loading it must raise no
    // warning.
    EXPECT_EQ(*context.window_icon, fixture_file("/assets/medallion-Qm3vB8cc.png"));
    EXPECT_TRUE(log.with("WARN").empty());
}

TEST(AppContext, WithoutAMedallionThereIsNoIconAndOneWarning) {
    CapturedLog log;
    // An empty table has no medallion, so the context has no icon, and exactly one warning names
    // the failed load.
    auto context = platform::generated_context(platform::AssetTable{});
    EXPECT_FALSE(context.window_icon);
    EXPECT_EQ(
        log.with("WARN platform::app_context: failed to load the default window icon from the "
                 "application icon resource: ")
            .size(),
        1u);
}

}  // namespace
}  // namespace platform_test
