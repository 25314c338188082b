// market_board through the dispatcher, as the page calls it, against the stand-in service.

#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "json/write.hpp"
#include "support/desk_fixture.hpp"

namespace {

using MarketBoardCommand = tavik::testing::DeskFixture;

std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample answer of the stand-in, without its closing line break.
std::string sample(const std::string& name) {
    auto text = read_whole(TAVIK_SOURCE_DIR "/tests/standin/samples/v1/views/" + name + ".json");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string failed(std::string_view kind, std::string_view detail) {
    return R"({"err":{"kind":")" + std::string(kind) + R"(","detail":)" +
           tavik::json::write(std::string(detail)) + "}}";
}

const std::string kShape = "Tavik's server answered in a shape the companion does not know: ";

TEST_F(MarketBoardCommand, AsksWithAPlainGetAndTheBoardComesBack) {
    open();
    // The command reads no argument, so whatever the page passes is not looked at.
    for (const auto* arguments : {"{}", R"({"sort":7})", "null"}) {
        EXPECT_EQ(invoke("market_board", arguments), R"({"ok":)" + sample("market") + "}")
            << arguments;
    }
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/v1/views/market");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].header("content-type"), std::nullopt);
    EXPECT_EQ(requests[0].body, "");
}

TEST_F(MarketBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto empty = sample("market.empty");
    const std::string_view head = R"({"kind":"empty","empty":)";
    const std::string state = empty.substr(head.size(), empty.size() - head.size() - 1);
    const std::vector<Case> cases = {
        {read_whole(TAVIK_SOURCE_DIR "/tests/market_board/answers/market.noncanonical.json"),
         R"({"ok":)" + sample("market") + "}"},
        // The tag last, and a member of the other variant that is never read.
        {R"({"board":7,"empty":)" + state + R"(,"kind":"empty"})", R"({"ok":)" + empty + "}"},
        {R"(["empty",)" + state + "]\n", R"({"ok":)" + empty + "}"},
        {R"({"kind":"ready","board":{"tiles":[],"fastest":{"kind":1,"says":"Nothing sold yet."},"scans":[]}})",
         R"({"ok":{"kind":"ready","board":{"tiles":[],"fastest":{"kind":"none","says":"Nothing sold yet."},"scans":[]}}})"},
        {empty + empty, failed("account", kShape + "trailing characters at line 1 column " +
                                              std::to_string(empty.size() + 1))},
        {R"({"kind":0,"empty":)" + state + "}",
         failed(
             "account",
             kShape + "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
        {R"({"kind":"ready","board":{"tiles":[],"fastest":{"kind":"none","says":null},"scans":[]}})",
         failed("account", kShape + "invalid type: null, expected a string")},
        {"null", failed("account", kShape + "invalid type: null, expected internally tagged enum "
                                            "MarketAnswer at line 1 column 4")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("GET", "/v1/views/market", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("market_board"), c.page) << c.answer;
    }
}

TEST_F(MarketBoardCommand, WithoutASignInTheServiceIsNotAsked) {
    open(std::nullopt);
    EXPECT_EQ(invoke("market_board"), failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());
    EXPECT_TRUE(logs.with("market::account::gate").empty());
}

TEST_F(MarketBoardCommand, RefusalsAndTheEndOfASignIn) {
    const std::string refusal = R"({"kind":"busy","says":"Down for upkeep."})";
    open();
    standin.script("GET", "/v1/views/market", {.status = 503, .body = refusal}, 1);
    EXPECT_EQ(invoke("market_board"), failed("server", "Down for upkeep."));
    EXPECT_TRUE(logs.with("WARN").empty());

    standin.script("GET", "/v1/views/market", {.status = 404, .body = refusal}, 1);
    EXPECT_EQ(invoke("market_board"), failed("server", "Down for upkeep."));
    const auto refused = logs.with("WARN market::account::gate: Tavik's server refused a screen");
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_NE(refused[0].find("404 Not Found"), std::string::npos) << refused[0];

    const std::string long_body(400, 'x');
    standin.script("GET", "/v1/views/market", {.status = 429, .body = long_body}, 1);
    EXPECT_EQ(invoke("market_board"), failed("server", long_body.substr(0, 300)));

    standin.script("GET", "/v1/views/market", {.status = 401, .body = refusal}, 1);
    EXPECT_EQ(invoke("market_board"), failed("server", "Sign in to Tavik to see the market."));
    EXPECT_NE(invoke("gate").find("Your sign-in has ended. Sign in again to go on."),
              std::string::npos);
    standin.reset();
    EXPECT_EQ(invoke("market_board"), failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(MarketBoardCommand, CallsSideBySideEachGetTheirWholeAnswer) {
    open();
    tavik::test::StandinAnswer slow{.body = sample("market"),
                                    .delay = std::chrono::milliseconds(300)};
    standin.script("GET", "/v1/views/market", slow, 2);
    std::string first;
    std::string second;
    std::thread other([&] { first = invoke("market_board"); });
    second = invoke("market_board");
    other.join();
    EXPECT_EQ(first, R"({"ok":)" + sample("market") + "}");
    EXPECT_EQ(second, first);
    EXPECT_EQ(standin.requests().size(), 2u);
}

}  // namespace
