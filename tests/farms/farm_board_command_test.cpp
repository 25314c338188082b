// farm_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>
#include <vector>

#include "json/write.hpp"
#include "sample_files.hpp"
#include "support/desk_fixture.hpp"

namespace {

using farms_test::answer;
using farms_test::sample;
using FarmBoardCommand = tavik::testing::DeskFixture;

constexpr std::string_view kFirstFilter =
    R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":"per_kill","descending":true}})";

// The arguments of an ask with this filter and keep word, as the page writes them.
std::string ask(std::string_view filter, std::string_view keep = R"({"kind":"saved"})") {
    return R"({"filter":)" + std::string(filter) + R"(,"keep":)" + std::string(keep) + "}";
}

std::string refused(std::string_view argument, std::string_view reason) {
    return R"({"err":)" +
           tavik::json::write("invalid args `" + std::string(argument) +
                              "` for command `farm_board`: " + std::string(reason)) +
           "}";
}

TEST_F(FarmBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    EXPECT_EQ(invoke("farm_board", ask(kFirstFilter)), R"({"ok":)" + sample("farming") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/farming");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, ask(kFirstFilter));
}

TEST_F(FarmBoardCommand, AsksInAnyFormAreSentInTheOneForm) {
    struct Case {
        std::string arguments;
        std::string body;
    };
    const std::vector<Case> cases = {
        {R"({"keep":{"kind":"asked"},"filter":{"sort":{"descending":false,"by":"level"},"item":"x","bounds":[["level","10","20"]],"mob":"y","kind":{"elite":null},"zone":"z","page":2}})",
         R"({"filter":{"zone":"z","kind":"elite","mob":"y","item":"x","bounds":[{"field":"level","from":"10","to":"20"}],"sort":{"by":"level","descending":false}},"keep":{"kind":"asked"}})"},
        // Texts go byte for byte, repeated bound fields stay, in their order.
        {ask(R"([" Duskwood","rare_elite","Wolf \"Alpha\"","é",[{"field":"kills","from":"abc","to":""},["kills","","1e3"]],["kills_for",true]])",
             R"({"note":1,"kind":"save"})"),
         R"({"filter":{"zone":" Duskwood","kind":"rare_elite","mob":"Wolf \"Alpha\"","item":"é","bounds":[{"field":"kills","from":"abc","to":""},{"field":"kills","from":"","to":"1e3"}],"sort":{"by":"kills_for","descending":true}},"keep":{"kind":"save"}})"},
        {ask(kFirstFilter, R"(["asked",{"kind":"save"},3])"),
         ask(kFirstFilter, R"({"kind":"asked"})")},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_TRUE(invoke("farm_board", c.arguments).starts_with(R"({"ok":{"kind":"ready")"));
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u) << c.arguments;
        EXPECT_EQ(requests[0].body, c.body) << c.arguments;
    }
}

TEST_F(FarmBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string arguments;
        std::string page;
    };
    const std::string keep = R"("keep":{"kind":"saved"})";
    const std::vector<Case> cases = {
        {"{" + keep + "}", refused("filter", "command farm_board missing required key filter")},
        {"7", refused("filter", "command farm_board missing required key filter")},
        {"[]", refused("filter", "command farm_board missing required key filter")},
        {R"({"filter":)" + std::string(kFirstFilter) + "}",
         refused("keep", "command farm_board missing required key keep")},
        {R"({"filter":{"sort":{"by":"mob","descending":true}},)" + keep + "}",
         refused("filter", "missing field `zone`")},
        // Present keys are read, in byte order, before a missing one is named.
        {R"({"filter":{"sort":7},)" + keep + "}",
         refused("filter", "invalid type: integer `7`, expected struct FarmSort")},
        {R"({"filter":{"mob":1,"bounds":"level"},)" + keep + "}",
         refused("filter", "invalid type: string \"level\", expected a sequence")},
        {ask(R"({"zone":"","kind":{"boss":{}},"mob":"","item":"","bounds":[],"sort":["mob",true]})"),
         refused("filter", "invalid type: map, expected unit")},
        {ask(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[["Level","",""]],"sort":["mob",true]})"),
         refused("filter",
                 "unknown variant `Level`, expected one of `level`, `spawns`, `respawn`, "
                 "`per_kill`, `chance`, `kills`, `sold`")},
        {ask(R"(["","any","","",[],["mob",true],7])"),
         refused("filter", "invalid length 7, expected fewer elements in array")},
        {ask(kFirstFilter, R"("saved")"),
         refused("keep",
                 "invalid type: string \"saved\", expected internally tagged enum FarmKeep")},
        {ask(kFirstFilter, R"({"kind":"Save"})"),
         refused("keep", "unknown variant `Save`, expected one of `saved`, `asked`, `save`")},
        {ask(kFirstFilter, R"({"kind":0})"),
         refused("keep", "invalid type: integer `0`, expected variant identifier")},
        {ask(kFirstFilter, R"({"keep":"saved"})"), refused("keep", "missing field `kind`")},
        {ask(kFirstFilter, "[]"), refused("keep", "missing field `kind`")},
        // The first argument that fails is the one named.
        {R"({"filter":null,"keep":null})",
         refused("filter", "invalid type: null, expected struct FarmFilter")},
    };
    open();
    for (const auto& c : cases) EXPECT_EQ(invoke("farm_board", c.arguments), c.page) << c.arguments;
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FarmBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto board = sample("farming");
    const auto empty = sample("farming.empty");
    const std::string head = R"({"kind":"ready","board":)";
    const std::string inner = board.substr(head.size(), board.size() - head.size() - 1);
    const std::string unknown_shape =
        R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: )";
    const std::vector<Case> cases = {
        {answer("farming.noncanonical"), R"({"ok":)" + board + "}"},
        {sample("farming.none"), R"({"ok":)" + sample("farming.none") + "}"},
        {R"({"board":)" + inner + R"(,"kind":"ready"})" + "\t\r\n ", R"({"ok":)" + board + "}"},
        {R"({"kind":"empty","board":)" + inner + R"(,"empty":{"title":"t","body":"b","steps":[]}})",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {empty, R"({"ok":)" + empty + "}"},
        {R"({"kind":"Ready","board":)" + inner + "}",
         unknown_shape +
             R"(unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15"}})"},
        {R"({"kind":"ready","kind":"ready","board":)" + inner + "}",
         unknown_shape + R"(duplicate field `kind` at line 1 column 22"}})"},
        {R"({"kind":0,"board":)" + inner + "}",
         unknown_shape +
             R"(invalid type: integer `0`, expected variant identifier at line 1 column 9"}})"},
        {R"({"board":)" + inner + "}", unknown_shape + R"(missing field `kind` at line 1 column )" +
                                           std::to_string(inner.size() + 10) + R"("}})"},
        {"[]", unknown_shape + R"(missing field `kind` at line 1 column 2"}})"},
        {R"(["ready"])",
         unknown_shape +
             R"(invalid length 0, expected struct variant FarmAnswer::Ready with 1 element"}})"},
        {R"({"kind":"ready","board":{"title":"t","says":"s","filters":[],"zone_heading":"","zones":[],"kind_heading":"","kinds":[],"mob_heading":"","item_heading":"","filter":["","any","","",[],["mob",true]]}})",
         unknown_shape + R"(missing field `list`"}})"},
        // The whole object is taken before its fields are typed, and typed before what follows.
        {R"({"kind":"ready","board":{"title":7,"says":}})",
         unknown_shape + R"(expected value at line 1 column 43"}})"},
        {R"({"kind":"ready","board":{"title":7}} x)",
         unknown_shape + R"(invalid type: integer `7`, expected a string"}})"},
        {empty + " x", unknown_shape + "trailing characters at line 1 column " +
                           std::to_string(empty.size() + 2) + R"("}})"},
        {" \n ", unknown_shape + R"(EOF while parsing a value at line 2 column 1"}})"},
        {R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":null})",
         unknown_shape +
             R"(unknown variant `busy`, expected `ready` or `empty` at line 1 column 14"}})"},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/farming", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("farm_board", ask(kFirstFilter)), c.page) << c.answer;
    }
}

TEST_F(FarmBoardCommand, OnlyStatus200IsReadAsABoard) {
    open();
    const auto board = sample("farming");
    standin.script("POST", "/v1/views/farming", {.status = 201, .body = board}, 1);
    EXPECT_EQ(
        invoke("farm_board", ask(kFirstFilter)),
        R"({"err":{"kind":"server","detail":)" + tavik::json::write(board.substr(0, 300)) + "}}");
    EXPECT_EQ(logs.with("WARN market::account::client: Tavik's server refused in a shape").size(),
              1u);
    const auto refused = logs.with("WARN market::account::gate: Tavik's server refused a screen");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("201"), std::string::npos) << refused[0];
}

TEST_F(FarmBoardCommand, NobodySignedInSendsNothing) {
    open(std::nullopt);
    EXPECT_EQ(invoke("farm_board", ask(kFirstFilter, R"({"kind":"Saved"})")),
              refused("keep", "unknown variant `Saved`, expected one of `saved`, `asked`, `save`"));
    EXPECT_EQ(invoke("farm_board", ask(kFirstFilter)),
              R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})");
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
