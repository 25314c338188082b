#include "base/shown_text.hpp"
#include "base/log.hpp"
#include "companion/startup/config.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavik {
namespace {

// Characters a terminal or a log reader acts on, or that hide or turn the text around them, with
// the escape each is written as.
struct Hidden {
    std::string bytes;
    std::string escape;
};

const std::vector<Hidden> kHidden = {
    {"\x01", "\\u{1}"},
    {"\x1b", "\\u{1b}"},
    {"\x7f", "\\u{7f}"},
    {"\xc2\x80", "\\u{80}"},
    {"\xc2\x85", "\\u{85}"},  // NEL, a line break to some readers
    {"\xc2\x9b", "\\u{9b}"},  // CSI
    {"\xc2\x9c", "\\u{9c}"},  // ST
    {"\xc2\x9d", "\\u{9d}"},  // OSC
    {"\xc2\x9f", "\\u{9f}"},
    {"\xc2\xad", "\\u{ad}"},             // soft hyphen
    {"\xe2\x80\x8b", "\\u{200b}"},       // zero width space
    {"\xe2\x80\x8f", "\\u{200f}"},       // right-to-left mark
    {"\xe2\x80\xa8", "\\u{2028}"},       // line separator
    {"\xe2\x80\xa9", "\\u{2029}"},       // paragraph separator
    {"\xe2\x80\xae", "\\u{202e}"},       // right-to-left override
    {"\xe2\x81\xa6", "\\u{2066}"},       // left-to-right isolate
    {"\xef\xbb\xbf", "\\u{feff}"},       // byte order mark
    {"\xf3\xa0\x80\x81", "\\u{e0001}"},  // language tag
    {"\xcd\xb8", "\\u{378}"},            // unassigned
    {"\xff", "\\xff"},
    {"\xed\xa0\x80", "\\xed\\xa0\\x80"},  // an encoded surrogate is no UTF-8
};

TEST(ShownText, EveryCharacterThatDoesNotShowIsEscapedInTheLogAndInTheStartupError) {
    std::vector<std::string> lines;
    log::install({.filter = log::Filter::parse(""),
                  .color = false,
                  .write = [&](std::string_view line) { lines.emplace_back(line); }});
    for (const auto& [bytes, escape] : kHidden) {
        lines.clear();
        log::warn("market::account::gate", "Tavik's server refused a screen",
                  {{"says", "a" + bytes + "b"}});
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].ends_with(" says=\"a" + escape + "b\"\n"))
            << escape << ": " << lines[0];
        EXPECT_EQ(lines[0].find(bytes), std::string::npos) << escape;

        // A value the environment holds that is no text always has a byte that is no UTF-8.
        companion::StartupError error{
            companion::StartupError::NotText{"TAVIK_SERVER", "\xfe" + bytes}};
        EXPECT_EQ(error.text(), "TAVIK_SERVER is not valid text: \"\\xfe" + escape + "\"");
    }
}

TEST(ShownText, WhatShowsStandsAsItIs) {
    const std::vector<std::string> shown = {"plain", "café", "Ölstand", "雪",
                                            "🙂",  "a b",  "Ѱ",       "ä"};
    for (const auto& text : shown) {
        EXPECT_TRUE(shows_plainly(text)) << text;
        EXPECT_EQ(tavik::quoted(text), "\"" + text + "\"");
    }
    EXPECT_EQ(tavik::quoted("q\"\\\t\r\n"), R"("q\"\\\t\r\n")");
}

TEST(ShownText, AMessageHandedOnFromALibraryIsQuotedOnlyWhenItDoesNotShow) {
    std::vector<std::string> lines;
    log::install({.filter = log::Filter::parse(""),
                  .color = false,
                  .write = [&](std::string_view line) { lines.emplace_back(line); }});
    log::warn("glib::Gtk", "a \"plain\" message");
    log::warn("glib::Gtk",
              "moved\xc2\x9b"
              "2J\nINFO forged");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].ends_with(" glib::Gtk: a \"plain\" message\n")) << lines[0];
    EXPECT_TRUE(lines[1].ends_with(" glib::Gtk: \"moved\\u{9b}2J\\nINFO forged\"\n")) << lines[1];
}

}  // namespace
}  // namespace tavik
