// crate_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>
#include <vector>

#include "json/write.hpp"
#include "sample_files.hpp"
#include "support/desk_fixture.hpp"

namespace {

using farms_test::answer;
using farms_test::sample;
using CrateBoardCommand = tavik::testing::DeskFixture;

constexpr std::string_view kFirstAsk = R"({"sort":{"by":"per_coin","descending":false}})";

std::string refused(std::string_view reason) {
    return R"({"err":)" +
           tavik::json::write("invalid args `sort` for command `crate_board`: " +
                              std::string(reason)) +
           "}";
}

TEST_F(CrateBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)), R"({"ok":)" + sample("crates") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/crates");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, kFirstAsk);
}

TEST_F(CrateBoardCommand, SortsInAnyFormAreSentInTheOneForm) {
    struct Case {
        std::string arguments;
        std::string body;
    };
    const std::vector<Case> cases = {
        {R"({"sort":{"descending":true,"by":"net","page":2}})",
         R"({"sort":{"by":"net","descending":true}})"},
        {R"({"sort":["fill_cost",true],"page":1})",
         R"({"sort":{"by":"fill_cost","descending":true}})"},
        {R"({"sort":{"by":{"coins":null},"descending":false}})",
         R"({"sort":{"by":"coins","descending":false}})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_TRUE(invoke("crate_board", c.arguments).starts_with(R"({"ok":{"kind":"ready")"));
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u) << c.arguments;
        EXPECT_EQ(requests[0].body, c.body) << c.arguments;
    }
}

TEST_F(CrateBoardCommand, UnreadableSortsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string arguments;
        std::string page;
    };
    const std::vector<Case> cases = {
        {"{}", refused("command crate_board missing required key sort")},
        {R"([{"by":"net","descending":true}])", refused("command crate_board missing required key sort")},
        {R"({"sort":{"by":{"coins":{}},"descending":false}})",
         refused("invalid type: map, expected unit")},
        {R"({"sort":{}})", refused("missing field `by`")},
        {R"({"sort":{"descending":true}})", refused("missing field `by`")},
        {R"({"sort":{"by":"net"}})", refused("missing field `descending`")},
        // Keys are met in byte order: `by` is judged before `descending`.
        {R"({"sort":{"descending":"yes","by":"Net"}})",
         refused("unknown variant `Net`, expected one of `crate`, `coins`, `price`, `fill`, "
                 "`fill_cost`, `net`, `per_coin`, `for_sale`")},
        {R"({"sort":{"by":"cheapest","descending":true}})",
         refused("unknown variant `cheapest`, expected one of `crate`, `coins`, `price`, `fill`, "
                 "`fill_cost`, `net`, `per_coin`, `for_sale`")},
        {R"({"sort":{"by":"net","descending":1}})",
         refused("invalid type: integer `1`, expected a boolean")},
        {R"({"sort":[]})", refused("invalid length 0, expected struct CrateSort with 2 elements")},
        {R"({"sort":["net"]})",
         refused("invalid length 1, expected struct CrateSort with 2 elements")},
        {R"({"sort":["net",true,false]})",
         refused("invalid length 3, expected fewer elements in array")},
        {R"({"sort":"net"})", refused("invalid type: string \"net\", expected struct CrateSort")},
    };
    open();
    for (const auto& c : cases)
        EXPECT_EQ(invoke("crate_board", c.arguments), c.page) << c.arguments;
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(CrateBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto empty = sample("crates.empty");
    const std::string unknown_shape =
        R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: )";
    const std::vector<Case> cases = {
        {answer("crates.noncanonical"), R"({"ok":)" + sample("crates") + "}"},
        {empty, R"({"ok":)" + empty + "}"},
        {R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]},"extra":1})",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {R"(["empty",["t","b",["s"]]])"
         " \n",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":["s"]}}})"},
        {R"({"kind":"full","board":{}})",
         unknown_shape +
             R"(unknown variant `full`, expected `ready` or `empty` at line 1 column 14"}})"},
        {R"({"kind":1,"empty":{"title":"t","body":"b","steps":[]}})",
         unknown_shape +
             R"(invalid type: integer `1`, expected variant identifier at line 1 column 9"}})"},
        {R"({"kind":"ready","empty":{"title":"t","body":"b","steps":[]}})",
         unknown_shape + R"(missing field `board`"}})"},
        {R"(["ready"])",
         unknown_shape +
             R"(invalid length 0, expected struct variant CrateAnswer::Ready with 1 element"}})"},
        {R"(["empty",{"title":"t","body":"b","steps":[]},1])",
         unknown_shape + R"(invalid length 2, expected 1 element in sequence"}})"},
        {"null",
         unknown_shape +
             R"(invalid type: null, expected internally tagged enum CrateAnswer at line 1 column 4"}})"},
        {"", unknown_shape + R"(EOF while parsing a value at line 1 column 0"}})"},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/crates", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)), c.page) << c.answer;
    }
}

TEST_F(CrateBoardCommand, RefusalsAndAnEndedSignInBecomeTheirErrors) {
    open();
    standin.script(
        "POST", "/v1/views/crates",
        {.status = 503,
         .body = R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":30})"},
        1);
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)),
              R"({"err":{"kind":"server","detail":"Down for upkeep."}})");
    EXPECT_TRUE(logs.with("WARN").empty());

    const std::string html = "<html>" + std::string(400, 'x') + "</html>";
    standin.script("POST", "/v1/views/crates", {.status = 404, .body = html}, 1);
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)),
              R"({"err":{"kind":"server","detail":")" + html.substr(0, 300) + R"("}})");
    EXPECT_EQ(logs.with("WARN market::account::client: Tavik's server refused in a shape").size(),
              1u);
    EXPECT_EQ(logs.with("WARN market::account::gate: Tavik's server refused a screen").size(), 1u);

    standin.script(
        "POST", "/v1/views/crates",
        {.status = 401, .body = R"({"kind":"unknown","says":"Who?","retry_after_seconds":null})"},
        1);
    const std::string signed_out =
        R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})";
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)), signed_out);
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)), signed_out);
    EXPECT_EQ(requests_to("/v1/views/crates"), 3u);
}

TEST_F(CrateBoardCommand, AnUnreadableSortIsReportedEvenWhenNobodyIsSignedIn) {
    open(std::nullopt);
    EXPECT_EQ(invoke("crate_board", R"({"sort":{"by":"net"}})"),
              refused("missing field `descending`"));
    EXPECT_EQ(invoke("crate_board", std::string(kFirstAsk)),
              R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})");
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
