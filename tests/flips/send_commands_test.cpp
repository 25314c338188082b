// send_to_game and take_from_game through the dispatcher against the stand-in, writing into a
// game tree of their own.

#include <gmock/gmock.h>

#include <string>

#include "market/account/game_files.hpp"
#include "support/game_tree.hpp"
#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Exact text expected in Data.lua of every addon installation after a send answered with the
// "send" sample.
constexpr std::string_view kData =
    "TavikData = {\n  version = 1,\n  flips = {\n    { item = 2589, tactic = \"quick_flip\", buy "
    "= 1240, sell = 2100 },\n  },\n}\n";
// Exact text expected in Tavik_Data.toc beside Data.lua after the same send.
constexpr std::string_view kToc =
    "## Interface: 11507\n## Title: Tavik Data\n## Dependencies: Tavik\nData.lua\nWrits.lua\n";
// The page result when at least one installation was written: the load text tells the player to
// reload, and the code is passed through.
constexpr std::string_view kLoaded =
    R"({"ok":{"kind":"sent","sent":{"says":"Linen Cloth is in your plan: 4 flips in all.","load":"Type /reload in game, or paste the code into the Tavik window.","code":"TVK1:Qm9hcmQ6cXVpY2tfZmxpcDoyNTg5"}}})";
// The same result when no installation with the addon exists. Only the load text differs from
// kLoaded, and it now points at pasting the code.
constexpr std::string_view kLoadedNowhere =
    R"({"ok":{"kind":"sent","sent":{"says":"Linen Cloth is in your plan: 4 flips in all.","load":"No game folder with the Tavik addon was found: paste the code into the Tavik window in game.","code":"TVK1:Qm9hcmQ6cXVpY2tfZmxpcDoyNTg5"}}})";

const ScreenCommand kSend{
    .command = "send_to_game",
    .method = "POST",
    .path = "/v1/views/send",
    .first_ask = R"({"flip":"quick_flip:2589","within":{"within":"twelve_hours","kind":"set"}})",
    .sample = "send"};
// Take shares the send path. Its within is given in array form, ["kept"], and reaches the service
// as {"kind":"kept"} with "put":"out".
const ScreenCommand kTake{.command = "take_from_game",
                          .method = "POST",
                          .path = "/v1/views/send",
                          .first_ask = R"({"flip":"","within":["kept"]})",
                          .sample = "send"};

// A reply "sent" with these files, the tag last.
std::string sent_reply(std::string_view files) {
    // The files text is spliced in raw, so callers can pass the object or array form, or numbers
    // that no u32 can hold.
    return R"({"says":"s","code":"c","load":"l","load_nowhere":"n","files":)" + std::string(files) +
           R"(,"kind":"sent"})";
}

// Each test signs in, points the desk at the folders of its own tree, calls a command and checks
// both the page result and the files on disk.
class SendCommands : public ScreenCommandFixture {
  protected:
    // A temporary tree per test, so files written by one test never reach another.
    GameTree tree;

    // Signed in, with the game folders of the tree's "one" and "two", in that order.
    void open_with_games() {
        auto desk = open();
        // Game roots are set after open() on the desk it returns, in the order one then two.
        desk->config.game_roots = {(tree / "one").string(), (tree / "two").string()};
    }
};

// Both games get the plan. The second already has a Writs.lua that must survive, while the first
// gets the placeholder.
TEST_F(SendCommands, ASentPlanIsWrittenIntoEveryInstallationWithTheAddon) {
    const auto [first, second] = tree.install_two_games();
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "-- the route of yesterday\n");
    open_with_games();

    EXPECT_EQ(call(kSend), kLoaded);

    const auto requests = standin.requests();
    // One command makes exactly one request.
    ASSERT_EQ(requests.size(), 1u);
    expect_request(
        kSend, requests[0],
        R"({"flip":"quick_flip:2589","put":"in","within":{"kind":"set","within":"twelve_hours"}})");
    // Data.lua and the table of contents are overwritten identically in both installations.
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(read_file(folder / "Data.lua"), kData);
        EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), kToc);
    }
    // Writs.lua is created only where it was missing.
    EXPECT_EQ(read_file(first / "Writs.lua"), market::account::kWritsPlaceholder);
    EXPECT_EQ(read_file(second / "Writs.lua"), "-- the route of yesterday\n");
    // No file beyond the expected set appears anywhere in the tree.
    EXPECT_THAT(tree.files(), ElementsAreArray(GameTree::two_games_written()));
}

TEST_F(SendCommands, TakingSendsTheSameAskWithTheOtherDirection) {
    tree.install_addon("one/_classic_");
    open_with_games();
    EXPECT_EQ(call(kTake), kLoaded);
    // Calling send_to_game with take's arguments yields "put":"in", so the direction follows the
    // command name and not the arguments.
    EXPECT_EQ(invoke("send_to_game", kTake.first_ask), kLoaded);
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    expect_request(kTake, requests[0], R"({"flip":"","put":"out","within":{"kind":"kept"}})");
    expect_request(kSend, requests[1], R"({"flip":"","put":"in","within":{"kind":"kept"}})");
}

TEST_F(SendCommands, WithNoInstallationTheAnswerSaysWhatToDoInstead) {
    // A Tavik folder without a .toc does not count as an installation, so no data folder is
    // created and the nowhere load text is used.
    tree.file("one/_classic_/Interface/AddOns/Tavik/readme.txt", "no table of contents");
    open_with_games();
    EXPECT_EQ(call(kSend), kLoadedNowhere);
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/readme.txt"));
}

TEST_F(SendCommands, AnAnsweredReplyReachesThePageAndWritesNothing) {
    tree.install_addon("one/_classic_");
    open_with_games();
    // Answered replies reach the page without writing files. Object and array forms are both read,
    // a tag given by number (kind 1) comes back as nothing, and the extra "x" field is dropped.
    expect_answers(
        kSend,
        {
            {R"({"answer":{"says":"That flip is gone.","kind":1},"kind":"answered"})",
             ok(R"({"kind":"nothing","says":"That flip is gone."})")},
            {R"(["answered",["sent",{"code":"c","load":"l","says":"s","x":1}]])",
             ok(R"({"kind":"sent","sent":{"says":"s","load":"l","code":"c"}})")},
            {R"({"kind":"answered","answer":["empty",["No scan","Scan first.",["Open the house."]]]})",
             ok(R"({"kind":"empty","empty":{"title":"No scan","body":"Scan first.","steps":["Open the house."]}})")},
        });
    // Only the addon's own table of contents is in the tree afterwards.
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendCommands, AReplyThatDoesNotFitWritesNothing) {
    tree.install_addon("one/_classic_");
    open_with_games();
    // Every reply here fails to decode as a whole, so nothing is written. The flip count must be a
    // u32: 4294967296 is one past its maximum, and -1, -0, 3.0, 1e2, "3" and null are all refused,
    // even where the value is whole.
    expect_answers(
        kSend,
        {
            {sent_reply(R"({"data":"d","toc":"t","flips":4294967296})"),
             unreadable("invalid value: integer `4294967296`, expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":-1})"),
             unreadable("invalid value: integer `-1`, expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":-0})"),
             unreadable("invalid type: floating point `-0.0`, expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":3.0})"),
             unreadable("invalid type: floating point `3.0`, expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":1e2})"),
             unreadable("invalid type: floating point `100.0`, expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":"3"})"),
             unreadable("invalid type: string \"3\", expected u32")},
            {sent_reply(R"({"data":"d","toc":"t","flips":null})"),
             unreadable("invalid type: null, expected u32")},
            {R"({"kind":"sent","says":"s","code":"c","load":"l","files":["d","t",1]})",
             unreadable("missing field `load_nowhere`")},
            {R"({"kind":0,"answer":{"kind":"nothing","says":"x"}})",
             unreadable(
                 "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
            {sent_reply(R"(["d","t",1])") + " ;",
             unreadable("trailing characters at line 1 column 89")},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
        });
    // No reply in the list wrote any file.
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendCommands, EveryPlanCountThatFitsIsTakenAndOnlyLogged) {
    const auto folder = tree.install_addon("one/_classic_");
    open_with_games();
    // Both u32 bounds, 0 and 4294967295, are accepted.
    for (const std::string flips : {"0", "4294967295"}) {
        // Scripted afresh for each pass, so each call gets its own reply.
        standin.script("POST", "/v1/views/send",
                       {.body = sent_reply(R"({"data":"","toc":"t","flips":)" + flips + "}")}, 1);
        // The page sees only says, load and code. The count and files are dropped, and "l" rather
        // than "n" is chosen because an installation exists.
        EXPECT_EQ(call(kSend), ok(R"({"kind":"sent","sent":{"says":"s","load":"l","code":"c"}})"));
        // Data.lua holds exactly the reply's data string, empty here.
        EXPECT_EQ(read_file(folder / "Data.lua"), "");
    }
}

TEST_F(SendCommands, AFailedWriteIsTheGamesErrorAndGivesNoCode) {
    const auto data_folder = tree.install_addon("one/_classic_");
    // A plain file sits where the data folder must be created.
    tree.file("one/_classic_/Interface/AddOns/Tavik_Data", "a file where the data folder goes");
    open_with_games();
    // The failure is of kind "game", names the data folder and returns no code.
    EXPECT_EQ(call(kSend),
              failed("game",
                     data_folder.string() + " could not be written for the game: Not a directory"));
}

TEST_F(SendCommands, AFailedRenameNamesTheFileThatStayedOld) {
    const auto data_folder = tree.install_addon("one/_classic_");
    // A non-empty folder sits at Data.lua, so the write fails with the file's own path rather than
    // the folder's.
    tree.file("one/_classic_/Interface/AddOns/Tavik_Data/Data.lua/inside", "a folder in the way");
    open_with_games();
    EXPECT_EQ(call(kSend),
              failed("game", (data_folder / "Data.lua").string() +
                                 " could not be written for the game: Is a directory"));
}

TEST_F(SendCommands, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    tree.install_addon("one/_classic_");
    open_with_games();
    // Each refusal names the offending key. ["set"] lacks the one element the Set variant needs.
    expect_rejected(kSend,
                    {
                        {"{}", "flip", "command send_to_game missing required key flip"},
                        {R"({"flip":7,"within":{"kind":"kept"}})", "flip",
                         "invalid type: integer `7`, expected a string"},
                        {R"({"flip":"f","within":["set"]})", "within",
                         "invalid length 0, expected struct variant WithinAsk::Set with 1 element"},
                    });
    expect_rejected(kTake, {
                               {R"({"flip":"f"})", "within",
                                "command take_from_game missing required key within"},
                               {R"({"flip":"f","within":{"kind":1,"within":"day"}})", "within",
                                "invalid type: integer `1`, expected variant identifier"},
                           });
    // No refused argument produced any request.
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
}  // namespace tavik::testing
