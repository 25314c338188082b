// An object's members with each value's text as it stands: the text is checked whole, names are
// unescaped, values are never read and written again.

#include <gtest/gtest.h>

#include "json/members.hpp"

namespace codec_test {
namespace {

using tavik::json::RawMember;

TEST(RawMembers, EachValueIsTheTextAsItStands) {
    struct Case {
        std::string_view text;
        std::vector<RawMember> members;
    };
    const Case cases[] = {
        {"{}", {}},
        {R"( { "a" : 18446744073709551615 , "b":9007199254740993,"c" : 0.10 } )",
         {{"a", "18446744073709551615"}, {"b", "9007199254740993"}, {"c", "0.10"}}},
        {R"({"n":{ "x" : [1, -0, 1E2, "\u00fc"] },"s":"a\"b"})",
         {{"n", R"({ "x" : [1, -0, 1E2, "\u00fc"] })"}, {"s", R"("a\"b")"}}},
        {R"({"c\u006dd":1,"\u0000":null,"cmd":true})",
         {{"cmd", "1"}, {std::string(1, '\0'), "null"}, {"cmd", "true"}}},
        {R"({"k\"ey":"v\n","next":{}})", {{"k\"ey", R"("v\n")"}, {"next", "{}"}}},
    };
    for (const Case& c : cases) {
        const auto members = tavik::json::raw_members(c.text);
        // `ASSERT` ends the case on failure, since `*members` would not hold a value.
        ASSERT_TRUE(members) << c.text << ": " << members.error().text();
        EXPECT_EQ(*members, c.members) << c.text;
    }
}

// The whole text is checked even though values are not read. A number beyond double range and a
// lone surrogate escape are refused. The NUL case gives its length explicitly, because the literal
// would otherwise end at the NUL.
TEST(RawMembers, RefusesATextThatIsNoObject) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"[1]", "invalid type: sequence, expected a map at line 1 column 0"},
        {R"("{}")", "invalid type: string \"{}\", expected a map at line 1 column 4"},
        {"", "EOF while parsing a value at line 1 column 0"},
        {R"({"a":1} {})", "trailing characters at line 1 column 9"},
        {R"({"a":1,})", "trailing comma at line 1 column 8"},
        {R"({"a":1e400})", "number out of range at line 1 column 10"},
        {R"({"a":"\ud800"})", "unexpected end of hex escape at line 1 column 13"},
        {std::string_view("{\"a\":\"x\0\"}", 10),
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 8"},
    };
    for (const auto& [text, error] : cases) {
        const auto members = tavik::json::raw_members(text);
        // `ASSERT_FALSE` ensures `error()` is only taken when there is an error.
        ASSERT_FALSE(members) << text;
        EXPECT_EQ(members.error().text(), error) << text;
    }
}

}  // namespace
}  // namespace codec_test
