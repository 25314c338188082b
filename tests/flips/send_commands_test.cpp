// send_to_game and take_from_game through the dispatcher against the stand-in, writing into a
// game tree of their own.

#include <gmock/gmock.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_tree.hpp"
#include "json/write.hpp"
#include "market/account/game_files.hpp"
#include "support/desk_fixture.hpp"

namespace {

namespace fs = std::filesystem;
using tavik::testing::GameTree;
using tavik::testing::read_file;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr std::string_view kDayAsk =
    R"({"flip":"quick_flip:2589","within":{"within":"twelve_hours","kind":"set"}})";
constexpr std::string_view kData =
    "TavikData = {\n  version = 1,\n  flips = {\n    { item = 2589, tactic = \"quick_flip\", buy "
    "= 1240, sell = 2100 },\n  },\n}\n";
constexpr std::string_view kToc =
    "## Interface: 11507\n## Title: Tavik Data\n## Dependencies: Tavik\nData.lua\nWrits.lua\n";
constexpr std::string_view kLoaded =
    R"({"ok":{"kind":"sent","sent":{"says":"Linen Cloth is in your plan: 4 flips in all.","load":"Type /reload in game, or paste the code into the Tavik window.","code":"TVK1:Qm9hcmQ6cXVpY2tfZmxpcDoyNTg5"}}})";
constexpr std::string_view kLoadedNowhere =
    R"({"ok":{"kind":"sent","sent":{"says":"Linen Cloth is in your plan: 4 flips in all.","load":"No game folder with the Tavik addon was found: paste the code into the Tavik window in game.","code":"TVK1:Qm9hcmQ6cXVpY2tfZmxpcDoyNTg5"}}})";

// A reply "sent" with these files, the tag last.
std::string sent_reply(std::string_view files) {
    return R"({"says":"s","code":"c","load":"l","load_nowhere":"n","files":)" + std::string(files) +
           R"(,"kind":"sent"})";
}

class SendCommands : public tavik::testing::DeskFixture {
  protected:
    GameTree tree;

    // Signed in, with the game folders of the tree's "one" and "two", in that order.
    void open_with_games() {
        auto desk = open();
        desk->config.game_roots = {(tree / "one").string(), (tree / "two").string()};
    }
};

TEST_F(SendCommands, ASentPlanIsWrittenIntoEveryInstallationWithTheAddon) {
    const auto first = tree.install_addon("one/_classic_");
    const auto second = tree.install_addon("two/_retail_");
    tree.file("one/_ptr_/Interface/AddOns/Other/Other.toc", "");
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "-- the route of yesterday\n");
    open_with_games();

    EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)), kLoaded);

    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/send");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(
        requests[0].body,
        R"({"flip":"quick_flip:2589","put":"in","within":{"kind":"set","within":"twelve_hours"}})");
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(read_file(folder / "Data.lua"), kData);
        EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), kToc);
    }
    EXPECT_EQ(read_file(first / "Writs.lua"), market::account::kWritsPlaceholder);
    EXPECT_EQ(read_file(second / "Writs.lua"), "-- the route of yesterday\n");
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

TEST_F(SendCommands, TakingSendsTheSameAskWithTheOtherDirection) {
    tree.install_addon("one/_classic_");
    open_with_games();
    EXPECT_EQ(invoke("take_from_game", R"({"flip":"","within":["kept"]})"), kLoaded);
    EXPECT_EQ(invoke("send_to_game", R"({"flip":"","within":["kept"]})"), kLoaded);
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"flip":"","put":"out","within":{"kind":"kept"}})");
    EXPECT_EQ(requests[1].body, R"({"flip":"","put":"in","within":{"kind":"kept"}})");
}

TEST_F(SendCommands, WithNoInstallationTheAnswerSaysWhatToDoInstead) {
    tree.file("one/_classic_/Interface/AddOns/Tavik/readme.txt", "no table of contents");
    open_with_games();
    EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)), kLoadedNowhere);
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/readme.txt"));
}

TEST_F(SendCommands, AnAnsweredReplyReachesThePageAndWritesNothing) {
    struct Case {
        std::string reply;
        std::string page;
    };
    const std::vector<Case> cases = {
        {R"({"answer":{"says":"That flip is gone.","kind":1},"kind":"answered"})",
         R"({"ok":{"kind":"nothing","says":"That flip is gone."}})"},
        {R"(["answered",["sent",{"code":"c","load":"l","says":"s","x":1}]])",
         R"({"ok":{"kind":"sent","sent":{"says":"s","load":"l","code":"c"}}})"},
        {R"({"kind":"answered","answer":["empty",["No scan","Scan first.",["Open the house."]]]})",
         R"({"ok":{"kind":"empty","empty":{"title":"No scan","body":"Scan first.","steps":["Open the house."]}}})"},
    };
    tree.install_addon("one/_classic_");
    open_with_games();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/send", {.body = c.reply}, 1);
        EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)), c.page) << c.reply;
    }
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendCommands, AReplyThatDoesNotFitWritesNothing) {
    struct Case {
        std::string reply;
        std::string detail;
    };
    const std::string shape = "Tavik's server answered in a shape the companion does not know: ";
    const std::vector<Case> cases = {
        {sent_reply(R"({"data":"d","toc":"t","flips":4294967296})"),
         "invalid value: integer `4294967296`, expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":-1})"),
         "invalid value: integer `-1`, expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":-0})"),
         "invalid type: floating point `-0.0`, expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":3.0})"),
         "invalid type: floating point `3.0`, expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":1e2})"),
         "invalid type: floating point `100.0`, expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":"3"})"),
         "invalid type: string \"3\", expected u32"},
        {sent_reply(R"({"data":"d","toc":"t","flips":null})"), "invalid type: null, expected u32"},
        {R"({"kind":"sent","says":"s","code":"c","load":"l","files":["d","t",1]})",
         "missing field `load_nowhere`"},
        {R"({"kind":0,"answer":{"kind":"nothing","says":"x"}})",
         "invalid type: integer `0`, expected variant identifier at line 1 column 9"},
        {sent_reply(R"(["d","t",1])") + " ;", "trailing characters at line 1 column 89"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    tree.install_addon("one/_classic_");
    open_with_games();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/send", {.body = c.reply}, 1);
        EXPECT_EQ(
            invoke("send_to_game", std::string(kDayAsk)),
            R"({"err":{"kind":"account","detail":)" + tavik::json::write(shape + c.detail) + "}}")
            << c.reply;
    }
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendCommands, EveryPlanCountThatFitsIsTakenAndOnlyLogged) {
    const auto folder = tree.install_addon("one/_classic_");
    open_with_games();
    for (const std::string flips : {"0", "4294967295"}) {
        standin.script("POST", "/v1/views/send",
                       {.body = sent_reply(R"({"data":"","toc":"t","flips":)" + flips + "}")}, 1);
        EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)),
                  R"({"ok":{"kind":"sent","sent":{"says":"s","load":"l","code":"c"}}})");
        EXPECT_EQ(read_file(folder / "Data.lua"), "");
    }
}

TEST_F(SendCommands, AFailedWriteIsTheGamesErrorAndGivesNoCode) {
    const auto data_folder = tree.install_addon("one/_classic_");
    tree.file("one/_classic_/Interface/AddOns/Tavik_Data", "a file where the data folder goes");
    open_with_games();
    EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)),
              R"({"err":{"kind":"game","detail":)" +
                  tavik::json::write(data_folder.string() +
                                     " could not be written for the game: Not a directory") +
                  "}}");
}

TEST_F(SendCommands, AFailedRenameNamesTheFileThatStayedOld) {
    const auto data_folder = tree.install_addon("one/_classic_");
    tree.file("one/_classic_/Interface/AddOns/Tavik_Data/Data.lua/inside", "a folder in the way");
    open_with_games();
    EXPECT_EQ(invoke("send_to_game", std::string(kDayAsk)),
              R"({"err":{"kind":"game","detail":)" +
                  tavik::json::write((data_folder / "Data.lua").string() +
                                     " could not be written for the game: Is a directory") +
                  "}}");
}

TEST_F(SendCommands, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string command;
        std::string arguments;
        std::string refusal;
    };
    const std::vector<Case> cases = {
        {"send_to_game", "{}",
         "invalid args `flip` for command `send_to_game`: command send_to_game missing required key flip"},
        {"take_from_game", R"({"flip":"f"})",
         "invalid args `within` for command `take_from_game`: command take_from_game missing required key "
         "within"},
        {"send_to_game", R"({"flip":7,"within":{"kind":"kept"}})",
         "invalid args `flip` for command `send_to_game`: invalid type: integer `7`, expected a "
         "string"},
        {"take_from_game", R"({"flip":"f","within":{"kind":1,"within":"day"}})",
         "invalid args `within` for command `take_from_game`: invalid type: integer `1`, expected "
         "variant identifier"},
        {"send_to_game", R"({"flip":"f","within":["set"]})",
         "invalid args `within` for command `send_to_game`: invalid length 0, expected struct "
         "variant WithinAsk::Set with 1 element"},
    };
    tree.install_addon("one/_classic_");
    open_with_games();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke(c.command, c.arguments),
                  R"({"err":)" + tavik::json::write(c.refusal) + "}")
            << c.command << " " << c.arguments;
    }
    EXPECT_THAT(standin.requests(), IsEmpty());
}

}  // namespace
