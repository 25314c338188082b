// crate_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>

#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using CrateBoardCommand = ScreenCommandFixture;

// crate_board is a POST whose first ask carries only a sort (per_coin, ascending); this record
// feeds every fixture helper in the file.
const ScreenCommand kCrates{.command = "crate_board",
                            .method = "POST",
                            .path = "/v1/views/crates",
                            .first_ask = R"({"sort":{"by":"per_coin","descending":false}})",
                            .sample = "crates"};

TEST_F(CrateBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    expect_asks(kCrates, {{kCrates.first_ask, kCrates.first_ask}});
}

TEST_F(CrateBoardCommand, SortsInAnyFormAreSentInTheOneForm) {
    open();
    // Keys are put in the order by, descending. The extra "page" key is dropped at either level,
    // the two-element array becomes an object, and the one-key map {"coins":null} becomes the
    // word.
    expect_asks(kCrates, {
                             {R"({"sort":{"descending":true,"by":"net","page":2}})",
                              R"({"sort":{"by":"net","descending":true}})"},
                             {R"({"sort":["fill_cost",true],"page":1})",
                              R"({"sort":{"by":"fill_cost","descending":true}})"},
                             {R"({"sort":{"by":{"coins":null},"descending":false}})",
                              R"({"sort":{"by":"coins","descending":false}})"},
                         });
}

TEST_F(CrateBoardCommand, UnreadableSortsAreRefusedBeforeAnythingIsSent) {
    // The eight sort words in declared order, as every unknown-variant message lists them.
    const std::string sorts =
        "expected one of `crate`, `coins`, `price`, `fill`, `fill_cost`, `net`, `per_coin`, "
        "`for_sale`";
    open();
    // Each row gives the arguments, the argument blamed, and the message. A top-level array has no
    // sort key, so it is reported exactly like {}. A map value other than null under by fails as
    // "expected unit", and an unknown word is matched case-sensitively.
    expect_rejected(kCrates, {
                                 {"{}", "sort", "command crate_board missing required key sort"},
                                 {R"([{"by":"net","descending":true}])", "sort",
                                  "command crate_board missing required key sort"},
                                 {R"({"sort":{"by":{"coins":{}},"descending":false}})", "sort",
                                  "invalid type: map, expected unit"},
                                 {R"({"sort":{}})", "sort", "missing field `by`"},
                                 {R"({"sort":{"descending":true}})", "sort", "missing field `by`"},
                                 {R"({"sort":{"by":"net"}})", "sort", "missing field `descending`"},
                                 // Keys are met in byte order: `by` is judged before `descending`.
                                 {R"({"sort":{"descending":"yes","by":"Net"}})", "sort",
                                  "unknown variant `Net`, " + sorts},
                                 {R"({"sort":{"by":"cheapest","descending":true}})", "sort",
                                  "unknown variant `cheapest`, " + sorts},
                                 {R"({"sort":{"by":"net","descending":1}})", "sort",
                                  "invalid type: integer `1`, expected a boolean"},
                                 {R"({"sort":[]})", "sort",
                                  "invalid length 0, expected struct CrateSort with 2 elements"},
                                 {R"({"sort":["net"]})", "sort",
                                  "invalid length 1, expected struct CrateSort with 2 elements"},
                                 {R"({"sort":["net",true,false]})", "sort",
                                  "invalid length 3, expected fewer elements in array"},
                                 {R"({"sort":"net"})", "sort",
                                  "invalid type: string \"net\", expected struct CrateSort"},
                             });
}

TEST_F(CrateBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    // The empty sample is already canonical, so it must pass through unchanged.
    const auto empty = sample("crates.empty");
    open();
    expect_answers(
        kCrates,
        {
            {test_file("farms/answers/crates.noncanonical.json"), ok(sample("crates"))},
            {empty, ok(empty)},
            {R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]},"extra":1})",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {R"(["empty",["t","b",["s"]]])"
             " \n",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":["s"]}})")},
            {R"({"kind":"full","board":{}})",
             unreadable("unknown variant `full`, expected `ready` or `empty` at line 1 column 14")},
            {R"({"kind":1,"empty":{"title":"t","body":"b","steps":[]}})",
             unreadable(
                 "invalid type: integer `1`, expected variant identifier at line 1 column 9")},
            {R"({"kind":"ready","empty":{"title":"t","body":"b","steps":[]}})",
             unreadable("missing field `board`")},
            {R"(["ready"])",
             unreadable(
                 "invalid length 0, expected struct variant CrateAnswer::Ready with 1 element")},
            {R"(["empty",{"title":"t","body":"b","steps":[]},1])",
             unreadable("invalid length 2, expected 1 element in sequence")},
            {"null", unreadable("invalid type: null, expected internally tagged enum CrateAnswer "
                                "at line 1 column 4")},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
        });
}

TEST_F(CrateBoardCommand, RefusalsAndAnEndedSignInBecomeTheirErrors) {
    open();
    // Uses the same status-class helper as the standing screen, here with a POST.
    expect_status_classes(kCrates);
}

TEST_F(CrateBoardCommand, AnUnreadableSortIsReportedEvenWhenNobodyIsSignedIn) {
    // Even with no token, a malformed sort is still reported as a rejection.
    open(std::nullopt);
    expect_rejected(kCrates, {{R"({"sort":{"by":"net"}})", "sort", "missing field `descending`"}});
    EXPECT_EQ(call(kCrates), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
}  // namespace tavik::testing
