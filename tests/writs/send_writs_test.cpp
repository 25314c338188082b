// send_writs through the dispatcher against the stand-in, writing the route into a game tree of
// its own.

#include <gmock/gmock.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include <string>
#include <variant>

#include "json/read.hpp"
#include "market/account/game_files.hpp"
#include "market/screens/writ_trip.hpp"
#include "support/game_tree.hpp"
#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Expected load message whenever at least one installation received the route, whether one data
// folder was written or two.
constexpr std::string_view kInGame =
    "Type /reload in game to load it, then /tavik writs shows the writs and the arrow.";
// Expected load message when no folder under the configured roots holds an installed addon; the
// route is still asked for and its says text still reaches the page.
constexpr std::string_view kNowhere =
    "No game folder with Tavik was found, so the route could not be put in the game.";

// The first ask gives keep in the map form {"every":null}, but the first test expects the service
// to receive the plain word "every", so the command rewrites each choice before sending.
const ScreenCommand kSendWrits{.command = "send_writs",
                               .method = "POST",
                               .path = "/v1/views/writ-trip",
                               .first_ask = R"({"keep":{"every":null},"detour":"hundred"})",
                               .sample = "writ-trip"};

// Builds the success result the page should get: kind "sent", then the service's says text and the
// load message, each quoted through json::write so quotes and backslashes come out escaped, all
// wrapped by ok.
std::string sent(std::string_view says, std::string_view load) {
    return ok(R"({"kind":"sent","says":)" + json::write(std::string(says)) + R"(,"load":)" +
              json::write(std::string(load)) + "}");
}

class SendWrits : public ScreenCommandFixture {
  protected:
    // gtest builds a new fixture for each test, so every test writes into a fresh tree and sees no
    // files from another test.
    GameTree tree;
    // The says text of the service's writ-trip sample; the test that scripts its own reply expects
    // "s" instead.
    std::string says = "The route of 4 stops and 6 writs is ready.";
    // Both contents are taken in SetUp from the same sample the service answers with, so the files
    // on disk can be compared with them byte for byte.
    std::string writs;
    std::string toc;

    void SetUp() override {
        const auto trip = json::read_answer<market::screens::WritTripReply>(sample("writ-trip"));
        // std::get throws std::bad_variant_access unless the sample is the files reply, so a
        // sample of another kind fails every test here during SetUp.
        const auto& files = std::get<market::screens::WritTripReplyFiles>(*trip);
        writs = files.writs;
        toc = files.toc;
    }

    // Signed in, with the game folders of the tree's "one" and "two", in that order.
    std::shared_ptr<market::desk::Desk> open_with_games() {
        auto desk = open();
        // The roots are listed "one" before "two"; the failed-write test relies on "one" being
        // written before "two" fails.
        desk->config.game_roots = {(tree / "one").string(), (tree / "two").string()};
        return desk;
    }
};

TEST_F(SendWrits, TheRouteIsWrittenIntoEveryInstallationWithTheAddon) {
    // Two installations, each with its addon data folder returned; only the second is then given
    // existing files, so the two outcomes can be told apart.
    const auto [first, second] = tree.install_two_games();
    // An existing Data.lua is left as it stands, while the first folder, which had none, receives
    // the plan placeholder.
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Data.lua", "TavikData = { flips = {} }\n");
    // A Writs.lua from an earlier send is replaced by the new route.
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "-- yesterday's route\n");
    open_with_games();

    EXPECT_EQ(call(kSendWrits), sent(says, kInGame));

    const auto requests = standin.requests();
    // One request for two installations: the route is fetched once and the same files are written
    // into each folder.
    ASSERT_EQ(requests.size(), 1u);
    // keep arrives as the plain word "every" although the ask used the map form.
    expect_request(kSendWrits, requests[0], R"({"keep":"every","detour":"hundred"})");
    for (const auto& folder : {first, second}) {
        EXPECT_EQ(read_file(folder / "Writs.lua"), writs);
        EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), toc);
    }
    EXPECT_EQ(read_file(first / "Data.lua"), market::account::kPlanPlaceholder);
    EXPECT_EQ(read_file(second / "Data.lua"), "TavikData = { flips = {} }\n");
    // The whole tree must equal the listing for two written games, so any extra file left behind
    // fails the match.
    EXPECT_THAT(tree.files(), ElementsAreArray(GameTree::two_games_written()));
}

TEST_F(SendWrits, WithNoInstallationTheRouteIsSentButNotPutInTheGame) {
    // A Tavik folder without a table of contents does not count as an installation: nothing is
    // written, yet the service is still asked and its says text returned.
    tree.file("one/_classic_/Interface/AddOns/Tavik/readme.txt", "no table of contents");
    open_with_games();
    EXPECT_EQ(call(kSendWrits), sent(says, kNowhere));
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/readme.txt"));
}

TEST_F(SendWrits, AnEmptyRouteIsStillWritten) {
    const auto folder = tree.install_addon("two/_retail_");
    open_with_games();
    // The reply is scripted in the array form, tag first, with an empty writs string; an empty
    // route is not treated as nothing to write, so Writs.lua is created with no content.
    standin.script("POST", "/v1/views/writ-trip", {.body = R"(["files","s","","t"])"}, 1);
    EXPECT_EQ(call(kSendWrits), sent("s", kInGame));
    EXPECT_EQ(read_file(folder / "Writs.lua"), "");
    EXPECT_EQ(read_file(folder / "Tavik_Data.toc"), "t");
}

// Replies of kind nothing and empty are passed to the page in their written form, with extra
// fields dropped and the tag first, and no data folder is created for them.
TEST_F(SendWrits, RepliesWithoutFilesReachThePageAndWriteNothing) {
    const auto nothing = sample("writ-trip.nothing");
    tree.install_addon("one/_classic_");
    open_with_games();
    // Each pair is a reply body from the service and the result the page should get for it.
    expect_answers(
        kSendWrits,
        {
            {nothing, ok(nothing)},
            {R"({"says":"x","extra":[1,2],"kind":"nothing"})",
             ok(R"({"kind":"nothing","says":"x"})")},
            {R"(["empty",{"steps":["Scan."],"body":"b","title":"t","x":0}])",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":["Scan."]}})")},
        });
    // Only the table of contents that install_addon made remains.
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, AReplyThatDoesNotFitWritesNothing) {
    tree.install_addon("one/_classic_");
    open_with_games();
    // Each body fails to read as a trip reply and the codec's message reaches the page: a files
    // reply missing toc, the page's own "sent" kind which replies do not have, a second value
    // after the first (column 23 is the "[" after one space following the 21-character array), and
    // a number where writs needs a string.
    expect_answers(
        kSendWrits,
        {
            {R"({"kind":"files","says":"s","writs":"w"})", unreadable("missing field `toc`")},
            {R"({"kind":"sent","says":"s","load":"l"})",
             unreadable("unknown variant `sent`, expected one of `files`, `nothing`, "
                        "`empty` at line 1 column 14")},
            {R"(["files","s","w","t"] ["files"])",
             unreadable("trailing characters at line 1 column 23")},
            {R"({"kind":"files","says":"s","writs":1,"toc":"t"})",
             unreadable("invalid type: integer `1`, expected a string")},
        });
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, AFailedWriteIsTheGamesErrorAndKeepsWhatWasWrittenBefore) {
    const auto first = tree.install_addon("one/_classic_");
    const auto second = tree.install_addon("two/_retail_");
    // A directory named Writs.lua stands where the second installation's route must go, so the
    // write fails with that path and the system's "Is a directory" text under the game error.
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua/inside", "a folder in the way");
    open_with_games();
    EXPECT_EQ(call(kSendWrits),
              failed("game", (second / "Writs.lua").string() +
                                 " could not be written for the game: Is a directory"));
    // The first installation, written earlier, keeps its new files; nothing is rolled back after
    // the failure.
    EXPECT_EQ(read_file(first / "Writs.lua"), writs);
    EXPECT_EQ(read_file(first / "Tavik_Data.toc"), toc);
}

// Another copy of the program holds one of the data folders: after the writer's patience the send
// fails whole, and no folder is written, not even the free one.
TEST_F(SendWrits, AFolderHeldByAnotherCopyFailsTheSendAndWritesNothing) {
    const auto first = tree.install_addon("one/_classic_");
    const auto second = tree.install_addon("two/_retail_");
    tree.file("two/_retail_/Interface/AddOns/Tavik_Data/Writs.lua", "their route");
    auto desk = open_with_games();
    // Patience is cut to 100 milliseconds so the test waits only briefly on the held lock.
    desk->account.settings.game_files_patience = std::chrono::milliseconds(100);
    // Takes an exclusive flock on the second data folder itself, as another running copy would;
    // the lock is held until the close after the call.
    int other = ::open(second.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(::flock(other, LOCK_EX), 0);

    // The error names the held folder rather than a file inside it.
    EXPECT_EQ(call(kSendWrits),
              failed("game", second.string() +
                                 " could not be written for the game: another copy of the Tavik "
                                 "companion is writing the game files; try again in a moment"));
    ::close(other);
    // The held folder's existing route is untouched.
    EXPECT_EQ(read_file(second / "Writs.lua"), "their route");
    EXPECT_FALSE(std::filesystem::exists(first / "Writs.lua"));
}

TEST_F(SendWrits, RefusalsWriteNothing) {
    tree.install_addon("one/_classic_");
    open_with_games();
    // Runs the fixture's refusal cases for this command; whatever statuses they cover, the tree
    // must end with only the installed table of contents.
    expect_status_classes(kSendWrits);
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

TEST_F(SendWrits, NobodySignedInSendsAndWritesNothing) {
    tree.install_addon("one/_classic_");
    // Passing std::nullopt opens the desk with nobody signed in.
    auto desk = open(std::nullopt);
    // Set by hand because open_with_games always opens with a sign-in.
    desk->config.game_roots = {(tree / "one").string()};
    EXPECT_EQ(call(kSendWrits), kSignedOut);
    // The signed-out answer is given without any request to the service.
    EXPECT_TRUE(standin.requests().empty());
    EXPECT_THAT(tree.files(), ElementsAre("one/_classic_/Interface/AddOns/Tavik/Tavik.toc"));
}

}  // namespace
}  // namespace tavik::testing
