/*
 * Runs the whole follow path in one test. Two installations have the addon and a third has only an
 * AddOns folder, and a scan file is backdated a minute. With both background tasks started at
 * one-second intervals, the test waits for a single market_changed event. It then checks that
 * event's payload, the zstd-compressed upload against the file's text, the plan files in each
 * addon installation, and one log line.
 */
#include "companion/following/follow_saved_files.hpp"

#include "follow_fixture.hpp"

#include "companion/following/forward_market_changes.hpp"
#include "market/account/game_files.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <zstd.h>

namespace {

using namespace std::chrono_literals;
using testing::SizeIs;

std::string unpack(const std::string& frame) {
    // The output is sized from the size stored in the frame header, then trimmed to the count
    // actually decompressed.
    std::string out(ZSTD_getFrameContentSize(frame.data(), frame.size()), '\0');
    out.resize(ZSTD_decompress(out.data(), out.size(), frame.data(), frame.size()));
    return out;
}

class FollowTask : public follow_test::FollowFixture {};

// The whole road: a changed saved file goes up within one pass, the service's news changes with it,
// the new plan reaches every installation with the addon and the page hears of the change.
TEST_F(FollowTask, AnUploadedScanBringsANewPlanAndTellsThePage) {
    auto desk = open();
    // Creates the addon's table of contents and returns the data folder path the plan should
    // appear in.
    auto addon = [&](const std::string& installation) {
        tree.file(installation + "/Interface/AddOns/Tavik/Tavik.toc");
        return tree / (installation + "/Interface/AddOns/Tavik_Data");
    };
    auto retail = addon("game/_retail_");
    auto classic = addon("game/_classic_");
    tree.folder("game/_ptr_/Interface/AddOns");
    const std::string scans = "Quillmark_Saved = {\n  [\"17:42\"] = 1250000,\n}\n";
    saved_file("game/_retail_/WTF/Account/MAIN/SavedVariables/Quillmark.lua", scans,
               market::account::system_now() - 60s);
    desk->config.game_roots = {(tree / "game").string()};
    // One-second passes keep the whole round well inside the 30-second wait.
    desk->config.client.saved_files_every = 1s;
    desk->config.client.refresh_every = 1s;

    // The listener is subscribed before either task starts and then handed to the forwarding task.
    auto listener = desk->changes.subscribe();
    companion::start_follow_saved_files(app.runtime().executor(), app.runtime().blocking(), desk);
    companion::start_forward_market_changes(app.runtime().executor(), std::move(listener), app,
                                            desk);
    auto events = app.wait_for_events(1, 30s);

    ASSERT_THAT(events, SizeIs(1));
    EXPECT_EQ(events[0].name, "market_changed");
    EXPECT_EQ(
        events[0].payload,
        R"({"place":"Ashford Crossing","last":"Last scan 4 minutes ago","held":"12 auctions held, 3 sold today","tone":"quiet"})");
    std::vector<std::string> uploaded;
    for (const auto& request : standin.requests()) {
        if (request.method == "POST" && request.target == "/v1/uploads")
            uploaded.push_back(unpack(request.body));
    }
    // Exactly one upload is made, holding the file's text unchanged.
    EXPECT_THAT(uploaded, testing::ElementsAre(scans));
    for (const auto& data : {retail, classic}) {
        EXPECT_THAT(follow_test::read_file(data / "Data.lua"),
                    testing::StartsWith("-- Tavik [Data]: plan from"));
        EXPECT_EQ(follow_test::read_file(data / "Writs.lua"), market::account::kWritsPlaceholder);
    }
    EXPECT_FALSE(std::filesystem::exists(tree / "game/_ptr_/Interface/AddOns/Tavik_Data"));
    EXPECT_THAT(
        logs.with("INFO market::desk::surface: the market changed listeners=1 change=Newer"),
        SizeIs(1));
}

}  // namespace
