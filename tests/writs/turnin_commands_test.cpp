// turnin_board and turnin_sources through the dispatcher, as the page calls them, against the
// stand-in service.

#include <string>
#include <variant>
#include <vector>

#include "json/read.hpp"
#include "market/screens/turnin_board.hpp"
#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using TurnInCommands = ScreenCommandFixture;

// The board's first ask, already in plain words, is expected at the service unchanged.
const ScreenCommand kTurnIns{.command = "turnin_board",
                             .method = "POST",
                             .path = "/v1/views/turnins",
                             .first_ask = R"({"sort":"most_traded","show":"listed"})",
                             .sample = "turnins"};
// The quest is a free string that the command passes through untouched, as
// TheQuestIsSentAsTheBoardGaveIt checks.
const ScreenCommand kSources{.command = "turnin_sources",
                             .method = "POST",
                             .path = "/v1/views/turnin-sources",
                             .first_ask = R"({"quest":"q:7826"})",
                             .sample = "turnin-sources"};

TEST_F(TurnInCommands, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    // Each AskCase pairs the arguments the page passes with the body the service is expected to
    // receive.
    expect_asks(kTurnIns, {{kTurnIns.first_ask, kTurnIns.first_ask}});
}

TEST_F(TurnInCommands, WordsInEitherFormAreSentAsPlainStrings) {
    open();
    // Keys in either order and choices in the map form {"cheapest":null} are accepted; each body
    // goes out with sort before show and each choice as its plain word.
    expect_asks(kTurnIns, {
                              {R"({"show":"every","sort":{"cheapest":null}})",
                               R"({"sort":"cheapest","show":"every"})"},
                              {R"({"sort":"level","show":{"repeatable":null}})",
                               R"({"sort":"level","show":"repeatable"})"},
                          });
}

// The board's own buttons, and its rows' quests, hand back what the commands take, and send as
// they stand.
TEST_F(TurnInCommands, EveryWordAndQuestOfTheBoardIsTakenBack) {
    // The service's turnins sample is read through the same codec; std::get throws unless its kind
    // is ready.
    const auto answer = json::read_answer<market::screens::TurnInAnswer>(sample("turnins"));
    const auto& board = std::get<market::screens::TurnInAnswerReady>(*answer).board;
    std::vector<std::string> sorts;
    std::vector<std::string> shows;
    std::vector<AskCase> quests;
    // json::write gives each choice as the quoted word the page would pass back.
    for (const auto& sort : board.sorts) sorts.push_back(json::write(sort.sort));
    for (const auto& show : board.shows) shows.push_back(json::write(show.show));
    for (const auto& row : board.table.rows) {
        // Each row's quest becomes a sources ask, expected to be sent exactly as built.
        const auto ask = R"({"quest":)" + json::write(row.quest) + "}";
        quests.push_back({ask, ask});
    }
    open();
    // every_pair builds asks from the sort and show words read off the board, so a button the
    // board offers that the command cannot take fails here.
    expect_asks(kTurnIns, every_pair("sort", sorts, "show", shows));
    expect_asks(kSources, quests);
}

TEST_F(TurnInCommands, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    // The word lists as the codec names them in its unknown-variant messages, in declared order.
    const std::string sorts = "expected one of `most_traded`, `cheapest`, `level`";
    const std::string shows = "expected one of `listed`, `repeatable`, `every`";
    open();
    // Each case is the arguments, the key that is blamed and the message the page gets.
    expect_rejected(
        kTurnIns,
        {
            {"{}", "sort", "command turnin_board missing required key sort"},
            {R"({"sort":"level"})", "show", "command turnin_board missing required key show"},
            {R"({"sort":{"cheapest":{}},"show":"listed"})", "sort",
             "invalid type: map, expected unit"},
            {R"({"sort":{"cheapest":1},"show":"listed"})", "sort",
             "invalid type: integer `1`, expected unit"},
            {R"({"sort":{},"show":"listed"})", "sort",
             "invalid value: map, expected map with a single key"},
            {R"({"sort":{"level":null,"cheapest":null},"show":"listed"})", "sort",
             "invalid value: map, expected map with a single key"},
            {R"({"sort":3,"show":"listed"})", "sort",
             "invalid type: integer `3`, expected string or map"},
            {R"({"sort":{"Cheapest":5},"show":"listed"})", "sort",
             "unknown variant `Cheapest`, " + sorts},
            {R"({"sort":"level","show":"hidden"})", "show", "unknown variant `hidden`, " + shows},
            // Only the first failure is told.
            {R"({"sort":"Level","show":"hidden"})", "sort", "unknown variant `Level`, " + sorts},
        });
    // The quest must be a string; null, numbers and lists are each refused with their type named.
    expect_rejected(
        kSources,
        {
            {R"({"key":"q"})", "quest", "command turnin_sources missing required key quest"},
            {R"({"quest":7})", "quest", "invalid type: integer `7`, expected a string"},
            {R"({"quest":null})", "quest", "invalid type: null, expected a string"},
            {R"({"quest":["q"]})", "quest", "invalid type: sequence, expected a string"},
        });
    // None of the refused calls of either command reached the service.
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(TurnInCommands, NobodySignedInSendsNothing) {
    open(std::nullopt);
    // Both commands give the signed-out answer without asking the service.
    EXPECT_EQ(call(kTurnIns), kSignedOut);
    EXPECT_EQ(call(kSources), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(TurnInCommands, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    // The empty sample is already in the written form, so it is expected back unchanged.
    const auto empty = sample("turnins.empty");
    open();
    expect_answers(
        kTurnIns,
        {
            {test_file("writs/answers/turnins.noncanonical.json"), ok(sample("turnins"))},
            {empty, ok(empty)},
            {R"({"empty":{"title":"t","body":"b","steps":[]},"kind":"empty","board":7})",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {R"({"kind":"ready","board":["\u0054urn-ins","Say \"hi\"","",[],"",[],[["Q","",["fills"]],[],[]]]})",
             ok(R"({"kind":"ready","board":{"title":"Turn-ins","says":"Say \"hi\"","sort_label":"","sorts":[],"show_label":"","shows":[],"table":{"quest_heading":{"label":"Q","hint":"","fit":{"kind":"fills"}},"columns":[],"rows":[]}}})")},
            {R"(["ready"])",
             unreadable(
                 "invalid length 0, expected struct variant TurnInAnswer::Ready with 1 element")},
            {R"(["empty",["t","b",[]],["t","b",[]]])",
             unreadable("invalid length 2, expected 1 element in sequence")},
            {R"({"kind":"Ready"})",
             unreadable(
                 "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15")},
            {R"({"kind":1})",
             unreadable(
                 "invalid type: integer `1`, expected variant identifier at line 1 column 9")},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
        });
}

TEST_F(TurnInCommands, TheQuestIsSentAsTheBoardGaveIt) {
    std::vector<AskCase> cases;
    // The cases are an empty quest, escaped quotes with a backslash and newline, a non-ASCII word
    // with spaces around it, and an upper-case Q; each must arrive byte for byte, neither trimmed
    // nor case-folded.
    for (const std::string arguments : {R"({"quest":""})", R"({"quest":"q:\"7826\"\\\n"})",
                                        R"({"quest":" Ärger "})", R"({"quest":"Q:7826"})"}) {
        cases.push_back({arguments, arguments});
    }
    open();
    expect_asks(kSources, cases);
}

TEST_F(TurnInCommands, EveryFormOfTheSourcesReachesThePageInTheOneForm) {
    // Already in the written form, so expected back unchanged.
    const auto gone = sample("turnin-sources.gone");
    open();
    // The array form ["gone","Gone."] and a ready body with reordered fields, an extra x and a
    // trailing space are accepted; a null says and the capitalised tag "Gone" are refused.
    expect_answers(
        kSources,
        {
            {gone, ok(gone)},
            {R"(["gone","Gone."])", ok(R"({"kind":"gone","says":"Gone."})")},
            {R"({"sources":{"rows":[],"x":1,"columns":[],"item_heading":["I","",["chars",3]],"says":"s"},"kind":"ready"} )",
             ok(R"({"kind":"ready","sources":{"says":"s","item_heading":{"label":"I","hint":"","fit":{"kind":"chars","chars":3}},"columns":[],"rows":[]}})")},
            {R"({"kind":"gone","says":null})", unreadable("invalid type: null, expected a string")},
            {R"({"kind":"Gone","says":"x"})",
             unreadable("unknown variant `Gone`, expected `ready` or `gone` at line 1 column 14")},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
        });
}

TEST_F(TurnInCommands, RefusalsAndTheEndOfASignIn) {
    open();
    // Runs the refusal cases for sources; open is then called again so the turn-in board runs its
    // own cases from a new sign-in.
    expect_status_classes(kSources);
    open();
    expect_status_classes(kTurnIns);
    // The ended sign-in is the Desk's: the other command asks nothing either.
    EXPECT_EQ(call(kSources), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
}  // namespace tavik::testing
