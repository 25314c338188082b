// writ_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>
#include <variant>
#include <vector>

#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/writ_board.hpp"
#include "samples.hpp"
#include "support/desk_fixture.hpp"

namespace {

using writs_test::sample;
using WritBoardCommand = tavik::testing::DeskFixture;

constexpr std::string_view kFirstAsk = R"({"keep":"cheaper_half","detour":"fifty"})";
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

TEST_F(WritBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)), R"({"ok":)" + sample("writs") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/writs");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, kFirstAsk);
}

TEST_F(WritBoardCommand, WordsInEitherFormAreSentAsPlainStrings) {
    struct Case {
        std::string arguments;
        std::string body;
    };
    const std::vector<Case> cases = {
        {R"({"detour":"every","keep":{"cheapest_quarter":null},"page":1})",
         R"({"keep":"cheapest_quarter","detour":"every"})"},
        {R"({"keep":"every","detour":{"hundred":null}})", R"({"keep":"every","detour":"hundred"})"},
        {R"({"keep":"cheaper_half","detour":"twenty_five"})",
         R"({"keep":"cheaper_half","detour":"twenty_five"})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_TRUE(invoke("writ_board", c.arguments).starts_with(R"({"ok":{"kind":"ready")"));
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u) << c.arguments;
        EXPECT_EQ(requests[0].body, c.body) << c.arguments;
    }
}

// The board's own buttons hand back words that the command takes.
TEST_F(WritBoardCommand, EveryWordOfTheBoardIsTakenBack) {
    const auto answer = tavik::json::read_answer<market::screens::WritAnswer>(sample("writs"));
    const auto& board = std::get<market::screens::WritAnswerReady>(*answer).board;
    open();
    for (const auto& keep : board.keeps) {
        for (const auto& detour : board.detours) {
            const auto arguments = R"({"keep":)" + tavik::json::write(keep.keep) + R"(,"detour":)" +
                                   tavik::json::write(detour.detour) + "}";
            EXPECT_TRUE(invoke("writ_board", arguments).starts_with(R"({"ok":)")) << arguments;
        }
    }
    EXPECT_EQ(standin.requests().size(), board.keeps.size() * board.detours.size());
}

TEST_F(WritBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    constexpr std::string_view keeps = "one of `cheapest_quarter`, `cheaper_half`, `every`";
    constexpr std::string_view detours = "one of `every`, `twenty_five`, `fifty`, `hundred`";
    struct Case {
        std::string arguments;
        std::string key;
        std::string inner;
    };
    const std::vector<Case> cases = {
        {R"({"keep":{"every":{}},"detour":"fifty"})", "keep", "invalid type: map, expected unit"},
        {R"({"keep":"Every","detour":"fifty"})", "keep",
         "unknown variant `Every`, expected " + std::string(keeps)},
        {R"({"keep":"every","detour":"cheaper_half"})", "detour",
         "unknown variant `cheaper_half`, expected " + std::string(detours)},
        {R"({"keep":"every","detour":{"ninety":1}})", "detour",
         "unknown variant `ninety`, expected " + std::string(detours)},
        {R"({"keep":"every","detour":50})", "detour",
         "invalid type: integer `50`, expected string or map"},
        {R"({"keep":"every","detour":{}})", "detour",
         "invalid value: map, expected map with a single key"},
        {R"({"keep":"every","detour":{"fifty":null,"every":null}})", "detour",
         "invalid value: map, expected map with a single key"},
        {R"({"keep":"every","detour":null})", "detour",
         "invalid type: null, expected string or map"},
        {R"({"keep":" every","detour":7})", "keep",
         "unknown variant ` every`, expected " + std::string(keeps)},
    };
    open();
    for (const std::string command : {"writ_board", "send_writs"}) {
        for (const auto& c : cases) {
            EXPECT_EQ(invoke(command, c.arguments), refused(command, c.key, c.inner))
                << command << " " << c.arguments;
        }
        for (const auto& [arguments, key] : {std::pair{"{}", "keep"}, std::pair{"[]", "keep"},
                                             std::pair{R"({"keep":"every"})", "detour"}}) {
            EXPECT_EQ(invoke(command, arguments),
                      refused(command, key, "command " + command + " missing required key " + key))
                << command << " " << arguments;
        }
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(WritBoardCommand, NobodySignedInSendsNothing) {
    open(std::nullopt);
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(WritBoardCommand, EveryFormOfTheAnswerReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto board = sample("writs");
    const std::string_view head = R"({"kind":"ready","board":)";
    const std::string inner = board.substr(head.size(), board.size() - head.size() - 1);
    const auto empty = sample("writs.empty");
    const std::vector<Case> cases = {
        {writs_test::read_whole(TAVIK_SOURCE_DIR "/tests/writs/answers/board.noncanonical.json"),
         R"({"ok":)" + board + "}"},
        {R"({"board":)" + inner + R"(,"kind":"ready"})", R"({"ok":)" + board + "}"},
        {R"(["ready",)" + inner + "]", R"({"ok":)" + board + "}"},
        {R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]},"extra":1})",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {" [\"empty\",[\"t\",\"b\",[]]]\r\n",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {empty, R"({"ok":)" + empty + "}"},
        {R"({"kind":"full"})",
         failed("account", kShape + "unknown variant `full`, expected `ready` or `empty` at line 1 "
                                    "column 14")},
        {R"({"kind":"ready"})", failed("account", kShape + "missing field `board`")},
        {R"({"kind":"ready","empty":{"title":"t","body":"b","steps":[]}})",
         failed("account", kShape + "missing field `board`")},
        {empty + " x", failed("account", kShape + "trailing characters at line 1 column " +
                                             std::to_string(empty.size() + 2))},
        {"", failed("account", kShape + "EOF while parsing a value at line 1 column 0")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/writs", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)), c.page) << c.answer;
    }
}

TEST_F(WritBoardCommand, RefusalsAndTheirEvents) {
    const std::string refusal =
        R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":null})";
    open();
    standin.script("POST", "/v1/views/writs", {.status = 500, .body = refusal}, 1);
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)), failed("server", "Down for upkeep."));
    EXPECT_TRUE(logs.with("WARN").empty());

    standin.script("POST", "/v1/views/writs", {.status = 501, .body = refusal}, 1);
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)), failed("server", "Down for upkeep."));
    const auto refused = logs.with("WARN market::account::gate: Tavik's server refused a screen");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("501 Not Implemented"), std::string::npos) << refused[0];

    standin.script("POST", "/v1/views/writs", {.status = 401, .body = refusal}, 1);
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_EQ(invoke("writ_board", std::string(kFirstAsk)),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_EQ(requests_to("/v1/views/writs"), 3u);
}

}  // namespace
