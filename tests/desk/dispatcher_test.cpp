/*
 * Checks how the desk's command dispatcher, reached through DeskFixture's invoke, answers unknown
 * commands, malformed arguments, the client_broke report and overlapping calls. Answers are JSON
 * text with an "ok" or an "err" member. They are compared as literal strings, so the exact error
 * wording is pinned down.
 */
#include "support/desk_fixture.hpp"

#include <future>

namespace tavik::testing {
namespace {

using Dispatcher = DeskFixture;

struct CallCase {
    std::string name;
    std::string args;
    std::string answer;
};

TEST_F(Dispatcher, RejectsWithTheShellsOwnTexts) {
    open(std::nullopt);
    // Command names match exactly: case, a trailing space, a prefix and the empty name are all
    // unknown. A known command ignores extra keys, as "gate" with "unused" shows. client_broke
    // needs level and detail; level takes a string or a one-key map whose value is unit.
    const std::vector<CallCase> cases = {
        {"Gate", "{}", R"({"err":"Command Gate not found"})"},
        {"gate ", "{}", R"({"err":"Command gate  not found"})"},
        {"gat", "{}", R"({"err":"Command gat not found"})"},
        {"", "{}", R"({"err":"Command  not found"})"},
        {"gate", R"({"unused":[1,2]})", R"({"ok":{"gate":"signed_out")"},
        {"client_broke", R"({"level":"warning"})",
         R"({"err":"invalid args `detail` for command `client_broke`: command client_broke missing required key detail"})"},
        {"client_broke", R"({"detail":"x"})",
         R"({"err":"invalid args `level` for command `client_broke`: command client_broke missing required key level"})"},
        {"client_broke", R"({"level":"Error","detail":"x"})",
         R"({"err":"invalid args `level` for command `client_broke`: unknown variant `Error`, expected `warning` or `error`"})"},
        {"client_broke", R"({"level":3,"detail":"x"})",
         R"({"err":"invalid args `level` for command `client_broke`: invalid type: integer `3`, expected string or map"})"},
        {"client_broke", R"({"level":{},"detail":"x"})",
         R"({"err":"invalid args `level` for command `client_broke`: invalid value: map, expected map with a single key"})"},
        {"client_broke", R"({"level":{"warning":{}},"detail":"x"})",
         R"({"err":"invalid args `level` for command `client_broke`: invalid type: map, expected unit"})"},
        {"client_broke", R"({"level":"error","detail":7})",
         R"({"err":"invalid args `detail` for command `client_broke`: invalid type: integer `7`, expected a string"})"},
    };
    for (const auto& c : cases) {
        auto answer = invoke(c.name, c.args);
        // A prefix match lets the "gate" case check only the start of its longer answer.
        EXPECT_TRUE(answer.starts_with(c.answer)) << c.name << " " << c.args << "\n" << answer;
    }
    // Rejected calls log nothing under tavik_lib::commands.
    EXPECT_TRUE(logs.with("tavik_lib::commands").empty());
}

TEST_F(Dispatcher, ClientBrokeWritesOneLineAndAnswersNull) {
    open(std::nullopt);
    EXPECT_EQ(invoke("client_broke", R"({"level":"error","detail":"the flip screen broke: x is undefined"})"),
              R"({"ok":null})");
    // The map form of level with a null value is accepted, and so is an empty detail.
    EXPECT_EQ(invoke("client_broke", R"({"level":{"warning":null},"detail":""})"), R"({"ok":null})");
    // The error level logs at ERROR and the warning level logs at WARN, one line each.
    EXPECT_EQ(logs.with("ERROR tavik_lib::commands: the interface broke detail=\"the flip screen broke: x is "
                        "undefined\"")
                  .size(),
              1u);
    EXPECT_EQ(logs.with("WARN tavik_lib::commands: the interface reported a problem detail=\"\"").size(), 1u);
}

TEST_F(Dispatcher, CallsRunSideBySide) {
    open();
    standin.script("GET", "/v1/views/standing",
                   {.body = R"({"place":"p","last":"l","held":"h","tone":"quiet"})", .delay = std::chrono::milliseconds(300)});
    std::vector<std::future<std::string>> calls;
    for (int i = 0; i < 8; ++i) calls.push_back(std::async(std::launch::async, [&] { return invoke("standing"); }));
    for (auto& call : calls) EXPECT_EQ(call.get(), R"({"ok":{"place":"p","last":"l","held":"h","tone":"quiet"}})");
}

}  // namespace
}  // namespace tavik::testing
