// writ_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>
#include <variant>
#include <vector>

#include "json/read.hpp"
#include "market/screens/writ_board.hpp"
#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using WritBoardCommand = ScreenCommandFixture;

// Plain words, expected at the service unchanged by the first test.
const ScreenCommand kWrits{.command = "writ_board",
                           .method = "POST",
                           .path = "/v1/views/writs",
                           .first_ask = R"({"keep":"cheaper_half","detour":"fifty"})",
                           .sample = "writs"};
// Sends the route of the same two words.
const ScreenCommand kSendWrits{.command = "send_writs",
                               .method = "POST",
                               .path = "/v1/views/writ-trip",
                               .first_ask = kWrits.first_ask,
                               .sample = "writ-trip"};

TEST_F(WritBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    expect_asks(kWrits, {{kWrits.first_ask, kWrits.first_ask}});
}

TEST_F(WritBoardCommand, WordsInEitherFormAreSentAsPlainStrings) {
    open();
    // Key order and map forms are accepted and the unknown key "page" is dropped; each body goes
    // out with keep before detour, both as plain words.
    expect_asks(kWrits, {
                            {R"({"detour":"every","keep":{"cheapest_quarter":null},"page":1})",
                             R"({"keep":"cheapest_quarter","detour":"every"})"},
                            {R"({"keep":"every","detour":{"hundred":null}})",
                             R"({"keep":"every","detour":"hundred"})"},
                            {R"({"keep":"cheaper_half","detour":"twenty_five"})",
                             R"({"keep":"cheaper_half","detour":"twenty_five"})"},
                        });
}

// The board's own buttons hand back words that the command takes, and sends as they stand.
TEST_F(WritBoardCommand, EveryWordOfTheBoardIsTakenBack) {
    // The service's writs sample read through the codec; std::get throws unless it is a ready
    // board.
    const auto answer = json::read_answer<market::screens::WritAnswer>(sample("writs"));
    const auto& board = std::get<market::screens::WritAnswerReady>(*answer).board;
    std::vector<std::string> keeps;
    std::vector<std::string> detours;
    // Each keep and detour the board offers is written as the quoted word the page would send
    // back.
    for (const auto& keep : board.keeps) keeps.push_back(json::write(keep.keep));
    for (const auto& detour : board.detours) detours.push_back(json::write(detour.detour));
    open();
    // Asks are built from the board's keep and detour words by every_pair, so each word the board
    // offers must be accepted and sent unchanged.
    expect_asks(kWrits, every_pair("keep", keeps, "detour", detours));
}

TEST_F(WritBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    // The word lists as the codec names them in its messages; "every" appears in both.
    const std::string keeps = "expected one of `cheapest_quarter`, `cheaper_half`, `every`";
    const std::string detours = "expected one of `every`, `twenty_five`, `fifty`, `hundred`";
    open();
    // send_writs takes the same two words, so both commands must refuse the same arguments with
    // the same messages; only the command name in the missing-key message differs.
    for (const auto& screen : {kWrits, kSendWrits}) {
        const std::string missing = "command " + screen.command + " missing required key ";
        // A leading space in " every" is not trimmed, and with detour also bad only keep is told;
        // an empty array "[]" is reported as missing keep rather than as a wrong type.
        expect_rejected(
            screen,
            {
                {R"({"keep":{"every":{}},"detour":"fifty"})", "keep",
                 "invalid type: map, expected unit"},
                {R"({"keep":"Every","detour":"fifty"})", "keep",
                 "unknown variant `Every`, " + keeps},
                {R"({"keep":"every","detour":"cheaper_half"})", "detour",
                 "unknown variant `cheaper_half`, " + detours},
                {R"({"keep":"every","detour":{"ninety":1}})", "detour",
                 "unknown variant `ninety`, " + detours},
                {R"({"keep":"every","detour":50})", "detour",
                 "invalid type: integer `50`, expected string or map"},
                {R"({"keep":"every","detour":{}})", "detour",
                 "invalid value: map, expected map with a single key"},
                {R"({"keep":"every","detour":{"fifty":null,"every":null}})", "detour",
                 "invalid value: map, expected map with a single key"},
                {R"({"keep":"every","detour":null})", "detour",
                 "invalid type: null, expected string or map"},
                {R"({"keep":" every","detour":7})", "keep", "unknown variant ` every`, " + keeps},
                {"{}", "keep", missing + "keep"},
                {"[]", "keep", missing + "keep"},
                {R"({"keep":"every"})", "detour", missing + "detour"},
            });
    }
    // No refused call of either command reached the service.
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(WritBoardCommand, NobodySignedInSendsNothing) {
    open(std::nullopt);
    // The signed-out answer comes without any request.
    EXPECT_EQ(call(kWrits), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(WritBoardCommand, EveryFormOfTheAnswerReachesThePageInTheOneForm) {
    const auto board = sample("writs");
    // The prefix the writs sample is taken to begin with.
    const std::string_view head = R"({"kind":"ready","board":)";
    // Cuts off the prefix and the last character, the closing brace, leaving the board object
    // alone: for a sample of head, then board B, then "}", the substring starts at head.size() and
    // runs B.size() characters, which the reordered and array forms below then wrap.
    const std::string inner = board.substr(head.size(), board.size() - head.size() - 1);
    const auto empty = sample("writs.empty");
    open();
    // The board must come back the same from the noncanonical file, with kind after the board, and
    // in the array form; an empty answer drops an extra field and may arrive with a leading space
    // and CRLF. The trailing-characters column is empty.size() + 2: the sample ends at column
    // empty.size(), the space follows and "x" comes next, so a 40-character sample reports column
    // 42. A ready carrying empty instead of board is missing board.
    expect_answers(
        kWrits,
        {
            {test_file("writs/answers/board.noncanonical.json"), ok(board)},
            {R"({"board":)" + inner + R"(,"kind":"ready"})", ok(board)},
            {R"(["ready",)" + inner + "]", ok(board)},
            {R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]},"extra":1})",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {" [\"empty\",[\"t\",\"b\",[]]]\r\n",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {empty, ok(empty)},
            {R"({"kind":"full"})",
             unreadable("unknown variant `full`, expected `ready` or `empty` at line 1 column 14")},
            {R"({"kind":"ready"})", unreadable("missing field `board`")},
            {R"({"kind":"ready","empty":{"title":"t","body":"b","steps":[]}})",
             unreadable("missing field `board`")},
            {empty + " x", unreadable("trailing characters at line 1 column " +
                                      std::to_string(empty.size() + 2))},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
        });
}

TEST_F(WritBoardCommand, RefusalsAndTheirEvents) {
    open();
    // Runs the fixture's refusal cases for writ_board.
    expect_status_classes(kWrits);
}

}  // namespace
}  // namespace tavik::testing
