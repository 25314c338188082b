// turnin_board and turnin_sources through the dispatcher, as the page calls them, against the
// stand-in service.

#include <string>
#include <variant>
#include <vector>

#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/turnin_board.hpp"
#include "samples.hpp"
#include "support/desk_fixture.hpp"

namespace {

using writs_test::sample;
using TurnInCommands = tavik::testing::DeskFixture;

constexpr std::string_view kFirstAsk = R"({"sort":"most_traded","show":"listed"})";
const std::string kShape = "Tavik's server answered in a shape the companion does not know: ";

std::string refused(std::string_view command, std::string_view key, std::string_view inner) {
    return R"({"err":)" +
           tavik::json::write("invalid args `" + std::string(key) + "` for command `" +
                              std::string(command) + "`: " + std::string(inner)) +
           "}";
}

std::string failed(std::string_view kind, std::string_view detail) {
    return R"({"err":{"kind":")" + std::string(kind) + R"(","detail":)" +
           tavik::json::write(std::string(detail)) + "}}";
}

TEST_F(TurnInCommands, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    EXPECT_EQ(invoke("turnin_board", std::string(kFirstAsk)),
              R"({"ok":)" + sample("turnins") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/turnins");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, kFirstAsk);
}

TEST_F(TurnInCommands, WordsInEitherFormAreSentAsPlainStrings) {
    open();
    EXPECT_TRUE(invoke("turnin_board", R"({"show":"every","sort":{"cheapest":null}})")
                    .starts_with(R"({"ok":)"));
    EXPECT_TRUE(invoke("turnin_board", R"({"sort":"level","show":{"repeatable":null}})")
                    .starts_with(R"({"ok":)"));
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].body, R"({"sort":"cheapest","show":"every"})");
    EXPECT_EQ(requests[1].body, R"({"sort":"level","show":"repeatable"})");
}

// The board's own buttons, and its rows' quests, hand back what the commands take.
TEST_F(TurnInCommands, EveryWordAndQuestOfTheBoardIsTakenBack) {
    const auto answer = tavik::json::read_answer<market::screens::TurnInAnswer>(sample("turnins"));
    const auto& board = std::get<market::screens::TurnInAnswerReady>(*answer).board;
    open();
    for (const auto& sort : board.sorts) {
        for (const auto& show : board.shows) {
            const auto arguments = R"({"sort":)" + tavik::json::write(sort.sort) + R"(,"show":)" +
                                   tavik::json::write(show.show) + "}";
            EXPECT_TRUE(invoke("turnin_board", arguments).starts_with(R"({"ok":)")) << arguments;
        }
    }
    for (const auto& row : board.table.rows) {
        const auto arguments = R"({"quest":)" + tavik::json::write(row.quest) + "}";
        EXPECT_TRUE(invoke("turnin_sources", arguments).starts_with(R"({"ok":)")) << arguments;
    }
    EXPECT_EQ(standin.requests().size(),
              board.sorts.size() * board.shows.size() + board.table.rows.size());
}

TEST_F(TurnInCommands, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    constexpr std::string_view sorts = "one of `most_traded`, `cheapest`, `level`";
    constexpr std::string_view shows = "one of `listed`, `repeatable`, `every`";
    struct Case {
        std::string command;
        std::string arguments;
        std::string key;
        std::string inner;
    };
    const std::vector<Case> cases = {
        {"turnin_board", "{}", "sort", "command turnin_board missing required key sort"},
        {"turnin_board", R"({"sort":"level"})", "show", "command turnin_board missing required key show"},
        {"turnin_sources", R"({"key":"q"})", "quest", "command turnin_sources missing required key quest"},
        {"turnin_board", R"({"sort":{"cheapest":{}},"show":"listed"})", "sort",
         "invalid type: map, expected unit"},
        {"turnin_board", R"({"sort":{"cheapest":1},"show":"listed"})", "sort",
         "invalid type: integer `1`, expected unit"},
        {"turnin_board", R"({"sort":{},"show":"listed"})", "sort",
         "invalid value: map, expected map with a single key"},
        {"turnin_board", R"({"sort":{"level":null,"cheapest":null},"show":"listed"})", "sort",
         "invalid value: map, expected map with a single key"},
        {"turnin_board", R"({"sort":3,"show":"listed"})", "sort",
         "invalid type: integer `3`, expected string or map"},
        {"turnin_board", R"({"sort":{"Cheapest":5},"show":"listed"})", "sort",
         "unknown variant `Cheapest`, expected " + std::string(sorts)},
        {"turnin_board", R"({"sort":"level","show":"hidden"})", "show",
         "unknown variant `hidden`, expected " + std::string(shows)},
        // Only the first failure is told.
        {"turnin_board", R"({"sort":"Level","show":"hidden"})", "sort",
         "unknown variant `Level`, expected " + std::string(sorts)},
        {"turnin_sources", R"({"quest":7})", "quest",
         "invalid type: integer `7`, expected a string"},
        {"turnin_sources", R"({"quest":null})", "quest", "invalid type: null, expected a string"},
        {"turnin_sources", R"({"quest":["q"]})", "quest",
         "invalid type: sequence, expected a string"},
    };
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke(c.command, c.arguments), refused(c.command, c.key, c.inner))
            << c.command << " " << c.arguments;
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(TurnInCommands, NobodySignedInSendsNothing) {
    open(std::nullopt);
    EXPECT_EQ(invoke("turnin_board", std::string(kFirstAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_EQ(invoke("turnin_sources", R"({"quest":"q:7826"})"),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(TurnInCommands, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto board = sample("turnins");
    const auto empty = sample("turnins.empty");
    const std::vector<Case> cases = {
        {writs_test::read_whole(TAVIK_SOURCE_DIR "/tests/writs/answers/turnins.noncanonical.json"),
         R"({"ok":)" + board + "}"},
        {empty, R"({"ok":)" + empty + "}"},
        {R"({"empty":{"title":"t","body":"b","steps":[]},"kind":"empty","board":7})",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {R"({"kind":"ready","board":["\u0054urn-ins","Say \"hi\"","",[],"",[],[["Q","",["fills"]],[],[]]]})",
         R"({"ok":{"kind":"ready","board":{"title":"Turn-ins","says":"Say \"hi\"","sort_label":"","sorts":[],"show_label":"","shows":[],"table":{"quest_heading":{"label":"Q","hint":"","fit":{"kind":"fills"}},"columns":[],"rows":[]}}}})"},
        {R"(["ready"])",
         failed("account",
                kShape + "invalid length 0, expected struct variant TurnInAnswer::Ready with 1 "
                         "element")},
        {R"(["empty",["t","b",[]],["t","b",[]]])",
         failed("account", kShape + "invalid length 2, expected 1 element in sequence")},
        {R"({"kind":"Ready"})",
         failed(
             "account",
             kShape + "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15")},
        {R"({"kind":1})",
         failed(
             "account",
             kShape + "invalid type: integer `1`, expected variant identifier at line 1 column 9")},
        {"", failed("account", kShape + "EOF while parsing a value at line 1 column 0")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/turnins", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("turnin_board", std::string(kFirstAsk)), c.page) << c.answer;
    }
}

TEST_F(TurnInCommands, TheQuestIsSentAsTheBoardGaveIt) {
    open();
    const std::vector<std::string> quests = {"", "q:\"7826\"\\\n", " Ärger ", "Q:7826"};
    for (const auto& quest : quests) {
        EXPECT_EQ(invoke("turnin_sources", R"({"quest":)" + tavik::json::write(quest) + "}"),
                  R"({"ok":)" + sample("turnin-sources") + "}");
    }
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), quests.size());
    EXPECT_EQ(requests[0].target, "/v1/views/turnin-sources");
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].body, R"({"quest":""})");
    EXPECT_EQ(requests[1].body, R"({"quest":"q:\"7826\"\\\n"})");
    EXPECT_EQ(requests[2].body, R"({"quest":" Ärger "})");
    EXPECT_EQ(requests[3].body, R"({"quest":"Q:7826"})");
}

TEST_F(TurnInCommands, EveryFormOfTheSourcesReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto gone = sample("turnin-sources.gone");
    const std::vector<Case> cases = {
        {gone, R"({"ok":)" + gone + "}"},
        {R"(["gone","Gone."])", R"({"ok":{"kind":"gone","says":"Gone."}})"},
        {R"({"sources":{"rows":[],"x":1,"columns":[],"item_heading":["I","",["chars",3]],"says":"s"},"kind":"ready"} )",
         R"({"ok":{"kind":"ready","sources":{"says":"s","item_heading":{"label":"I","hint":"","fit":{"kind":"chars","chars":3}},"columns":[],"rows":[]}}})"},
        {R"({"kind":"gone","says":null})",
         failed("account", kShape + "invalid type: null, expected a string")},
        {R"({"kind":"Gone","says":"x"})",
         failed("account",
                kShape + "unknown variant `Gone`, expected `ready` or `gone` at line 1 column 14")},
        {"", failed("account", kShape + "EOF while parsing a value at line 1 column 0")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/turnin-sources", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("turnin_sources", R"({"quest":"q:7826"})"), c.page) << c.answer;
    }
}

TEST_F(TurnInCommands, RefusalsAndTheEndOfASignIn) {
    const std::string refusal = R"({"kind":"not_found","says":"No such quest."})";
    open();
    standin.script("POST", "/v1/views/turnin-sources", {.status = 404, .body = refusal}, 1);
    EXPECT_EQ(invoke("turnin_sources", R"({"quest":"q"})"), failed("server", "No such quest."));
    const auto refused = logs.with("WARN market::account::gate: Tavik's server refused a screen");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("404 Not Found"), std::string::npos) << refused[0];

    standin.script("POST", "/v1/views/turnins", {.status = 503, .body = refusal}, 1);
    EXPECT_EQ(invoke("turnin_board", std::string(kFirstAsk)), failed("server", "No such quest."));
    EXPECT_EQ(logs.with("WARN").size(), 1u);

    standin.script("POST", "/v1/views/turnins", {.status = 401, .body = refusal}, 1);
    EXPECT_EQ(invoke("turnin_board", std::string(kFirstAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_EQ(invoke("turnin_sources", R"({"quest":"q"})"),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_EQ(standin.requests().size(), 3u);
}

}  // namespace
