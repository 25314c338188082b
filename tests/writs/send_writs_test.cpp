// send_writs through the dispatcher against the stand-in, writing the route into a game tree of
// its own.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/game_tree.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/account/game_files.hpp"
#include "market/screens/writ_trip.hpp"
#include "samples.hpp"
#include "support/desk_fixture.hpp"

namespace {

using tavik::testing::GameTree;
using tavik::testing::read_file;
using ::testing::ElementsAre;

constexpr std::string_view kAsk = R"({"keep":{"every":null},"detour":"hundred"})";
constexpr std::string_view kInGame =
    "Type /reload in game to load it, then /tavik writs shows the writs and the arrow.";
constexpr std::string_view kNowhere =
    "No game folder with Tavik was found, so the route could not be put in the game.";

std::string sent(std::string_view says, std::string_view load) {
    return R"({"ok":{"kind":"sent","says":)" + tavik::json::write(std::string(says)) +
           R"(,"load":)" + tavik::json::write(std::string(load)) + "}}";
}

std::string failed(std::string_view kind, std::string_view detail) {
    return R"({"err":{"kind":")" + std::string(kind) + R"(","detail":)" +
           tavik::json::write(std::string(detail)) + "}}";
}

class SendWrits : public tavik::testing::DeskFixture {
  protected:
    GameTree tree;
    std::string says = "The route of 4 stops and 6 writs is ready.";
    std::string writs;
    std::string toc;

    void SetUp() override {
        const auto trip = tavik::json::read_answer<market::screens::WritTripReply>(
            writs_test::sample("writ-trip"));
        const auto& files = std::get<market::screens::WritTripReplyFiles>(*trip);
        writs = files.writs;
        toc = files.toc;
    }

    // Signed in, with the game folders of the tree's "one" and "two", in that order.
    void open_with_games() {
        auto desk = open();
        desk->config.game_roots = {(tree / "one").string(), (tree / "two").string()};
    }
};

TEST_F(SendWrits, TheRouteIsWrittenIntoEveryInstallationWithTheAddon) {
    const auto first = tree.install_addon("one/_classic_");
    const auto second = tree.install_addon("two/_retail_");
    tree.file("one/_ptr_/Interface/AddOns/Other/Other.toc", "");
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Data.lua", "TavikData = { flips = {} }\n");
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "-- yesterday's route\n");
    open_with_games();

    EXPECT_EQ(invoke("send_writs", std::string(kAsk)), sent(says, kInGame));

    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/writ-trip");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, R"({"keep":"every","detour":"hundred"})");
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(read_file(folder / "Writs.lua"), writs);
        EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), toc);
    }
    EXPECT_EQ(read_file(first / "Data.lua"), market::account::kPlanPlaceholder);
    EXPECT_EQ(read_file(second / "Data.lua"), "TavikData = { flips = {} }\n");
    EXPECT_THAT(tree.files(),
                ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc",
                            "one/_classic_/Interface/AddOns/Tavik_Data.lock",
                            "one/_classic_/Interface/AddOns/Tavik_Data/Data.lua",
                            "one/_classic_/Interface/AddOns/Tavik_Data/Tavik_Data.toc",
                            "one/_classic_/Interface/AddOns/Tavik_Data/Writs.lua",
                            "one/_ptr_/Interface/AddOns/Other/Other.toc",
                            "two/_retail_/Interface/AddOns/Tavik/Tavik.toc",
                            "two/_retail_/Interface/AddOns/Tavik_Data.lock",
                            "two/_retail_/Interface/AddOns/Tavik_Data/Data.lua",
                            "two/_retail_/Interface/AddOns/Tavik_Data/Tavik_Data.toc",
                            "two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua"));
}

TEST_F(SendWrits, WithNoInstallationTheRouteIsSentButNotPutInTheGame) {
    tree.file("one/_classic_/Interface/AddOns/Tavik/readme.txt", "no table of contents");
    open_with_games();
    EXPECT_EQ(invoke("send_writs", std::string(kAsk)), sent(says, kNowhere));
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/readme.txt"));
}

TEST_F(SendWrits, AnEmptyRouteIsStillWritten) {
    const auto folder = tree.install_addon("two/_retail_");
    open_with_games();
    standin.script("POST", "/v1/views/writ-trip", {.body = R"(["files","s","","t"])"}, 1);
    EXPECT_EQ(invoke("send_writs", std::string(kAsk)), sent("s", kInGame));
    EXPECT_EQ(read_file(folder / "Writs.lua"), "");
    EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), "t");
}

TEST_F(SendWrits, RepliesWithoutFilesReachThePageAndWriteNothing) {
    struct Case {
        std::string reply;
        std::string page;
    };
    const auto nothing = writs_test::sample("writ-trip.nothing");
    const std::vector<Case> cases = {
        {nothing, R"({"ok":)" + nothing + "}"},
        {R"({"says":"x","extra":[1,2],"kind":"nothing"})",
         R"({"ok":{"kind":"nothing","says":"x"}})"},
        {R"(["empty",{"steps":["Scan."],"body":"b","title":"t","x":0}])",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":["Scan."]}}})"},
    };
    tree.install_addon("one/_classic_");
    open_with_games();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/writ-trip", {.body = c.reply}, 1);
        EXPECT_EQ(invoke("send_writs", std::string(kAsk)), c.page) << c.reply;
    }
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, AReplyThatDoesNotFitWritesNothing) {
    struct Case {
        std::string reply;
        std::string detail;
    };
    const std::vector<Case> cases = {
        {R"({"kind":"files","says":"s","writs":"w"})", "missing field `toc`"},
        {R"({"kind":"sent","says":"s","load":"l"})",
         "unknown variant `sent`, expected one of `files`, `nothing`, `empty` at line 1 column 14"},
        {R"(["files","s","w","t"] ["files"])", "trailing characters at line 1 column 23"},
        {R"({"kind":"files","says":"s","writs":1,"toc":"t"})",
         "invalid type: integer `1`, expected a string"},
    };
    tree.install_addon("one/_classic_");
    open_with_games();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/writ-trip", {.body = c.reply}, 1);
        EXPECT_EQ(
            invoke("send_writs", std::string(kAsk)),
            failed("account",
                   "Tavik's server answered in a shape the companion does not know: " + c.detail))
            << c.reply;
    }
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, AFailedWriteIsTheGamesErrorAndKeepsWhatWasWrittenBefore) {
    const auto first = tree.install_addon("one/_classic_");
    const auto second = tree.install_addon("two/_retail_");
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua/inside", "a folder in the way");
    open_with_games();
    EXPECT_EQ(invoke("send_writs", std::string(kAsk)),
              failed("game", (second / "Writs.lua").string() +
                                 " could not be written for the game: Is a directory"));
    EXPECT_EQ(read_file(first / "Writs.lua"), writs);
    EXPECT_EQ(read_file(first / "Tavik_Data.toc"), toc);
}

TEST_F(SendWrits, RefusalsWriteNothing) {
    tree.install_addon("one/_classic_");
    open_with_games();
    standin.script(
        "POST", "/v1/views/writ-trip",
        {.status = 503, .body = R"({"kind":"busy","says":"Busy.","retry_after_seconds":3})"}, 1);
    EXPECT_EQ(invoke("send_writs", std::string(kAsk)), failed("server", "Busy."));
    EXPECT_TRUE(logs.with("WARN").empty());
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, NobodySignedInSendsAndWritesNothing) {
    tree.install_addon("one/_classic_");
    auto desk = open(std::nullopt);
    desk->config.game_roots = {(tree / "one").string()};
    EXPECT_EQ(invoke("send_writs", std::string(kAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

}  // namespace
