/*
 * Tests the logging module through its public calls: parsing filter directives and matching them
 * by target prefix and level, the shape of a written line, colouring, dropping refused levels, and
 * quoting of field values. `Captured` installs a writer that collects each finished line, so each
 * line test installs it first and then logs. The filter table is checked through
 * `Filter::parse(...).passes(...)` alone, without installing anything.
 */
#include "base/log.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik::log {
namespace {

// One row of the filter table: the directive text to parse, the level and target of a message, and
// whether that message is expected to pass.
struct FilterCase {
    std::string directives;
    Level level;
    std::string target;
    bool passes;
};

TEST(LogFilter, ChoosesByTargetPrefixAndLevel) {
    // The rows expect the following. Empty or malformed directives leave a default that passes
    // info and refuses debug. A bare level sets the default for targets no prefix names. A prefix
    // matches only whole `::` segments, so `market::account` covers `market::account::outbox` but
    // not `market::accounts`. The longest matching prefix decides whatever its position. `off`
    // refuses even errors. Spaces and letter case are ignored.
    const std::vector<FilterCase> cases = {
        {"", Level::info, "market::account::outbox", true},
        {"", Level::debug, "market::account::outbox", false},
        {"nonsense=", Level::debug, "a", false},
        {"!!,=debug", Level::info, "a", true},
        {"debug", Level::debug, "tavik_lib::commands", true},
        {"warn", Level::info, "tavik_lib::commands", false},
        {"market::account=debug", Level::debug, "market::account::outbox", true},
        {"market::account=debug", Level::debug, "market::account", true},
        {"market::account=debug", Level::debug, "market::accounts", false},
        {"market::account=debug", Level::info, "tavik_lib::following", true},
        {"market::account=debug,warn", Level::info, "tavik_lib::following", false},
        {"market::account=debug,warn", Level::debug, "market::account::vault", true},
        {"market=error,market::account::gate=trace", Level::trace, "market::account::gate", true},
        {"market=error,market::account::gate=trace", Level::warn, "market::account::vault", false},
        {"market::account::gate=trace,market=error", Level::warn, "market::account::outbox", false},
        {"off", Level::error, "a", false},
        {" INFO , market = Debug ", Level::debug, "market::folders", true},
    };
    for (const auto& c : cases) {
        // The streamed text names the failing row, since the loop runs every case inside a single
        // test.
        EXPECT_EQ(Filter::parse(c.directives).passes(c.level, c.target), c.passes)
            << "directives '" << c.directives << "' level " << level_name(c.level) << " target " << c.target;
    }
}

// The installed writer captures `this`, so a `Captured` must outlive every log call made while it
// is installed.
struct Captured {
    std::vector<std::string> lines;
    void install_with(bool color) {
        // The empty filter passes info and warn but not debug, which `DropsWhatTheFilterRefuses`
        // relies on.
        install({.filter = Filter::parse(""),
                 .color = color,
                 .write = [this](std::string_view line) { lines.emplace_back(line); }});
    }
};

TEST(LogLine, HoldsTimeLevelTargetMessageAndFields) {
    Captured captured;
    captured.install_with(false);
    info("market::account::outbox", "a saved file was sent", {{"upload", "u-1"}, {"seconds", 3}});
    ASSERT_EQ(captured.lines.size(), 1u);
    const auto& line = captured.lines[0];
    // Only the end is compared because the line starts with a time stamp that changes on each run.
    EXPECT_TRUE(line.ends_with(" INFO market::account::outbox: a saved file was sent upload=u-1 seconds=3\n"))
        << line;
    // The fifth character is expected to be a dash, which pins the shape of the leading time
    // stamp.
    EXPECT_EQ(line[4], '-');
    // With colour off, no escape byte may appear anywhere in the line.
    EXPECT_EQ(line.find('\x1b'), std::string::npos);
}

TEST(LogLine, ColoursOnlyWhenAsked) {
    Captured captured;
    captured.install_with(true);
    warn("t", "m");
    ASSERT_EQ(captured.lines.size(), 1u);
    EXPECT_NE(captured.lines[0].find("\x1b["), std::string::npos);
}

TEST(LogLine, DropsWhatTheFilterRefuses) {
    Captured captured;
    captured.install_with(false);
    debug("t", "m");
    EXPECT_TRUE(captured.lines.empty());
}

TEST(LogValue, QuotesWhatCouldForgeALine) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"", "\"\""},
        {"two words", "\"two words\""},
        {"a\nINFO x: forged", "\"a\\nINFO x: forged\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"back\\slash", "\"back\\\\slash\""},
        {"k=v", "\"k=v\""},
        {"bell\x07", "\"bell\\u{7}\""},
        {"tab\there\r", "\"tab\\there\\r\""},
        {"café", "café"},
    };
    for (const auto& [value, written] : cases) {
        std::string out;
        append_value(out, value);
        EXPECT_EQ(out, written);
    }
}

}  // namespace
}  // namespace tavik::log
