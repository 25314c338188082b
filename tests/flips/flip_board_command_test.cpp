// flip_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>

#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using FlipBoardCommand = ScreenCommandFixture;

// The command's fixed description: the name the page dispatches, the method and path of the
// service call, and first_ask, the default ask already in its written form with keys in the order
// show, within, filters. sample names the reply sample that goes with it.
const ScreenCommand kFlips{
    .command = "flip_board",
    .method = "POST",
    .path = "/v1/views/flips",
    .first_ask =
        R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}})",
    .sample = "flips"};

// Each pair holds the arguments the page passes and the ask expected on the wire. Here both sides
// are the same string, so an ask that is already written in the one form is sent unchanged.
TEST_F(FlipBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    expect_asks(kFlips, {{kFlips.first_ask, kFlips.first_ask}});
}

// Traced pairs: keys are put in written order and "page" is dropped; the array forms
// ["tactic","cure_hide"], ["set","hour"] and ["set",[],"one"] become tagged objects;
// "auction_house", "kept" and "defaults" drop every member they do not own; the map forms
// {"first_aid":null} and {"hundred":null} become plain words; missing pace, price and stock are
// filled with "any"; and the duplicate in "on" is kept.
TEST_F(FlipBoardCommand, AsksInAnyFormAreSentInTheOneForm) {
    open();
    expect_asks(
        kFlips,
        {
            {R"({"filters":{"pace":"ten","on":["only_profitable","only_profitable"],"kind":"set"},"within":{"within":"day","kind":"set"},"show":["tactic","cure_hide"],"page":1})",
             R"({"show":{"kind":"tactic","tactic":"cure_hide"},"within":{"kind":"set","within":"day"},"filters":{"kind":"set","on":["only_profitable","only_profitable"],"pace":"ten","price":"any","stock":"any"}})"},
            {R"({"show":{"profession":{"first_aid":null},"kind":"profession"},"within":["set","hour"],"filters":["set",[],"one"]})",
             R"({"show":{"kind":"profession","profession":"first_aid"},"within":{"kind":"set","within":"hour"},"filters":{"kind":"set","on":[],"pace":"one","price":"any","stock":"any"}})"},
            {R"({"show":{"kind":"auction_house","tactic":"nonsense"},"within":{"kind":"kept","within":"fortnight"},"filters":{"kind":"defaults","on":"half","pace":17}})",
             R"({"show":{"kind":"auction_house"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}})"},
            {R"({"show":["all"],"within":["kept"],"filters":{"kind":"set","on":[],"stock":{"hundred":null},"price":"fifty_gold"}})",
             R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"set","on":[],"pace":"any","price":"fifty_gold","stock":"hundred"}})"},
        });
}

// Each case is arguments, the key blamed, and the message. The first three add one key at a time,
// so a missing key is reported in the order show, within, filters. In an answer, flip_records_test
// reads {"kind":3,"tactic":"price_gap"} as the tactic variant.
TEST_F(FlipBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    const std::string all = R"("show":{"kind":"all"})";
    const std::string kept = R"("within":{"kind":"kept"})";
    const std::string defaults = R"("filters":{"kind":"defaults"})";
    const std::string missing = "command flip_board missing required key ";
    open();
    expect_rejected(
        kFlips,
        {
            {"{}", "show", missing + "show"},
            {"{" + all + "}", "within", missing + "within"},
            {"{" + all + "," + kept + "}", "filters", missing + "filters"},
            {R"({"show":"all",)" + kept + "," + defaults + "}", "show",
             "invalid type: string \"all\", expected internally tagged enum Show"},
            // Only the answer may number a tag; the page's arguments carry words.
            {R"({"show":{"kind":3,"tactic":"price_gap"},)" + kept + "," + defaults + "}", "show",
             "invalid type: integer `3`, expected variant identifier"},
            {"{" + all + R"(,"within":"kept",)" + defaults + "}", "within",
             "invalid type: string \"kept\", expected internally tagged enum WithinAsk"},
            {"{" + all + R"(,"within":{"kind":"set","within":"Day"},)" + defaults + "}", "within",
             "unknown variant `Day`, expected one of `hour`, `two_hours`, `four_hours`, "
             "`eight_hours`, `twelve_hours`, `day`"},
            {"{" + all + "," + kept + R"(,"filters":{"kind":1,"on":[]}})", "filters",
             "invalid type: integer `1`, expected variant identifier"},
            {"{" + all + "," + kept + R"(,"filters":{"kind":"set"}})", "filters",
             "missing field `on`"},
            // The first argument that fails is the one named.
            {R"({"show":7,"within":7,"filters":7})", "show",
             "invalid type: integer `7`, expected internally tagged enum Show"},
        });
}

// With no sign-in, the bad "pace" is still reported by name rather than answered with kSignedOut.
// So arguments are read before the sign-in is looked at, and no request reaches the service either
// way.
TEST_F(FlipBoardCommand, AnUnreadableArgumentIsReportedEvenWhenNobodyIsSignedIn) {
    open(std::nullopt);
    expect_rejected(
        kFlips,
        {{R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"set","on":[],"pace":"Half"}})",
          "filters",
          "unknown variant `Half`, expected one of `any`, `half`, `one`, `two`, `five`, `ten`"}});
    EXPECT_EQ(call(kFlips), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FlipBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    const auto empty = sample("flips.empty");
    const std::string_view head = R"({"kind":"empty","empty":)";
    // Cuts out the inner object of the empty sample. It skips the 24 characters of head and the
    // final "}", which is the last character because sample strips the trailing line break. The
    // cut only works if the sample begins with exactly head.
    const std::string state = empty.substr(head.size(), empty.size() - head.size() - 1);
    open();
    // The pairs are the service's body and what the page gets. The CRLF after the array form is
    // accepted as trailing whitespace. A number as the outermost tag is refused with its place,
    // column 9 being the 0. The trailing x sits at column size + 2, after the space.
    expect_answers(
        kFlips,
        {
            {test_file("flips/answers/board.noncanonical.json"), ok(sample("flips"))},
            {sample("flips.none"), ok(sample("flips.none"))},
            // The tag last, and a member of the other variant that is never read.
            {R"({"board":7,"empty":)" + state + R"(,"kind":"empty"})", ok(empty)},
            {R"(["empty",{"steps":[],"body":"b","title":"t"}])"
             "\r\n",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {R"({"kind":0,"empty":{"title":"t","body":"b","steps":[]}})",
             unreadable(
                 "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
            {R"({"kind":"ready"})", unreadable("missing field `board`")},
            {empty + " x", unreadable("trailing characters at line 1 column " +
                                      std::to_string(empty.size() + 2))},
        });
}

TEST_F(FlipBoardCommand, RefusalsAndAnEndedSignInBecomeTheirErrors) {
    open();
    expect_status_classes(kFlips);
}

}  // namespace
}  // namespace tavik::testing
