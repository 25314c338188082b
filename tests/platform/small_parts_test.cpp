/*
 * Tests three small platform pieces. origin_of reduces an address to its lower-cased scheme, host
 * and port, or to nothing. SettleOnce delivers exactly one text per call: the first settled one,
 * or its default when it is dropped unsettled. route_glib_logs sends GLib log records into the
 * program's log with their level, domain and formatted message. The GLib test captures at info
 * level, so lines below that must not appear.
 */
#include "captured_log.hpp"
#include "platform/glib_log.hpp"
#include "platform/origin.hpp"
#include "platform/settle_once.hpp"

#include <glib.h>
#include <gtest/gtest.h>

#include <thread>

namespace platform_test {
namespace {

TEST(Origin, IsSchemeHostAndPort) {
    // Only the tavik and http addresses yield an origin; about, data and file addresses yield
    // none. A host that merely starts with localhost keeps its whole name, so it is a different
    // origin.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"tavik://localhost/index.html", "tavik://localhost"},
        {"TAVIK://LocalHost/assets/x.js?q#f", "tavik://localhost"},
        {"tavik://localhost", "tavik://localhost"},
        {"tavik://localhost.evil/index.html", "tavik://localhost.evil"},
        {"http://127.0.0.1:1440/", "http://127.0.0.1:1440"},
        {"http://127.0.0.1/", "http://127.0.0.1"},
        {"about:blank", std::nullopt},
        {"data:text/html,<p>", std::nullopt},
        {"file:///etc/passwd", std::nullopt},
        {"not an address", std::nullopt},
    };
    for (const auto& [address, origin] : cases)
        EXPECT_EQ(platform::origin_of(address), origin) << address;
}

TEST(SettleOnce, TheFirstSettlementWinsAndADroppedCallIsStillAnswered) {
    std::vector<std::string> delivered;
    auto deliver = [&](std::string text) { delivered.push_back(std::move(text)); };
    {
        platform::SettleOnce call(deliver, "unanswered");
        // The second settle is ignored, and the destructor adds nothing because the call is
        // already settled.
        call.settle("first");
        call.settle("second");
    }
    { platform::SettleOnce dropped(deliver, "unanswered"); }
    EXPECT_EQ(delivered, (std::vector<std::string>{"first", "unanswered"}));
}

TEST(SettleOnce, ThreadsRacingSettleOnce) {
    std::atomic<int> deliveries{0};
    {
        platform::SettleOnce call([&](std::string) { ++deliveries; }, "unanswered");
        std::vector<std::jthread> threads;
        // The jthreads are declared after call, so they join when the block ends, before call is
        // destroyed; every settle therefore runs while the call still exists.
        for (int i = 0; i < 8; ++i) threads.emplace_back([&] { call.settle("answer"); });
    }
    EXPECT_EQ(deliveries.load(), 1);
}

TEST(GlibLog, RecordsOfTheLibrariesReachOurLog) {
    CapturedLog log("info");
    platform::route_glib_logs();
    platform::route_glib_logs();  // a second call must not abort the process
    g_log("Gtk", G_LOG_LEVEL_WARNING, "a %s warning", "formatted");
    g_log("GLib-GObject", G_LOG_LEVEL_CRITICAL, "an assertion failed");
    g_log_structured("WebKit", G_LOG_LEVEL_MESSAGE, "MESSAGE", "a message with \"quotes\"");
    g_log(nullptr, G_LOG_LEVEL_MESSAGE, "no domain");
    g_log_structured("Gtk", G_LOG_LEVEL_DEBUG, "MESSAGE", "below the filter");
    EXPECT_EQ(log.with("WARN glib::Gtk: a formatted warning").size(), 1u);
    // The hyphen in the domain becomes an underscore in the target, and a critical record is
    // logged as ERROR.
    EXPECT_EQ(log.with("ERROR glib::GLib_GObject: an assertion failed").size(), 1u);
    EXPECT_EQ(log.with("INFO glib::WebKit: a message with \"quotes\"").size(), 1u);
    // With no domain the target is just glib; the leading space ties the match to a level word
    // placed directly before it.
    EXPECT_EQ(log.with(" INFO glib: no domain").size(), 1u);
    // Debug is below the info filter, so this record must leave no line.
    EXPECT_TRUE(log.with("below the filter").empty());
}

}  // namespace
}  // namespace platform_test
