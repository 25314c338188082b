// The faults of the text itself: each message with the position where the reader stood.

#include <gtest/gtest.h>

#include <string>

#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// Each column counts the characters the reader had consumed on its line when it stopped, so it
// includes the offending character. In `{"kind":tru}` the `}` read in place of `e` is the twelfth
// character, giving column 12, and empty input stops at column 0. A number that is too large is
// reported at its end: `1e400` after the 20-character prefix ends at column 25. The cases with
// twenty plain characters before the fault check that positions stay exact after a longer run,
// where 21 plus 20 plus one gives column 42.
TEST(Syntax, MessagesCarryTheirPositions) {
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {R"({"kind":"empty")", "EOF while parsing an object at line 1 column 15"},
        {R"({"kind":"empty",)", "EOF while parsing a value at line 1 column 16"},
        {R"({"kind":"empty",})", "trailing comma at line 1 column 17"},
        {R"({"kind" "empty"})", "expected `:` at line 1 column 9"},
        {R"({"kind":"empty" "x":1})", "expected `,` or `}` at line 1 column 17"},
        {R"({1:2})", "key must be a string at line 1 column 2"},
        {R"({,})", "key must be a string at line 1 column 2"},
        {R"({"kind":"ready","tiles":[1 2]})", "expected `,` or `]` at line 1 column 28"},
        {R"({"kind":"empty","x":[1,]})", "trailing comma at line 1 column 24"},
        {R"({"kind":"empty","x":[1,2],})", "trailing comma at line 1 column 27"},
        {R"({"kind":"empty","x":[1})", "expected `,` or `]` at line 1 column 23"},
        {R"({"kind":"empty","x":[)", "EOF while parsing a list at line 1 column 21"},
        {R"({"kind":"empty","x":{"a")", "EOF while parsing an object at line 1 column 24"},
        {R"({"kind":"empty","x":nul})", "expected ident at line 1 column 24"},
        {R"({"kind":"empty","x":nul)", "EOF while parsing a value at line 1 column 23"},
        {R"({"kind":tru})", "expected ident at line 1 column 12"},
        {R"({"kind":"empty","x":@})", "expected value at line 1 column 21"},
        {R"({"kind":"empty","x":NaN})", "expected value at line 1 column 21"},
        {R"({"kind":"empty","x":Infinity})", "expected value at line 1 column 21"},
        {R"({"kind":"empty","x":+1})", "expected value at line 1 column 21"},
        {R"({"kind":"empty","x":/*c*/1})", "expected value at line 1 column 21"},
        {R"({"kind":"empty","x":01})", "invalid number at line 1 column 22"},
        {R"({"kind":"empty","x":-})", "invalid number at line 1 column 22"},
        {R"({"kind":"empty","x":-)", "EOF while parsing a value at line 1 column 21"},
        {R"({"kind":"empty","x":1.})", "invalid number at line 1 column 23"},
        {R"({"kind":"empty","x":1.)", "EOF while parsing a value at line 1 column 22"},
        {R"({"kind":"empty","x":1e})", "invalid number at line 1 column 23"},
        {R"({"kind":"empty","x":1e+)", "EOF while parsing a value at line 1 column 23"},
        {R"({"kind":"empty","x":1e400})", "number out of range at line 1 column 25"},
        {R"({"kind":"empty","x":-1.5e309})", "number out of range at line 1 column 28"},
        {R"({"kind":"empty","x":1e9999999999})", "number out of range at line 1 column 32"},
        {R"({"kind":"empty","x":"\q"})", "invalid escape at line 1 column 23"},
        {R"({"kind":"empty","x":"\u12"})", "invalid escape at line 1 column 26"},
        {R"({"kind":"empty","x":"\u12)", "EOF while parsing a string at line 1 column 25"},
        {R"({"kind":"empty","x":"\uDC00"})",
         "lone leading surrogate in hex escape at line 1 column 27"},
        {R"({"kind":"empty","x":"\uD800"})", "unexpected end of hex escape at line 1 column 28"},
        {R"({"kind":"empty","x":"\uD800\n"})", "unexpected end of hex escape at line 1 column 29"},
        {R"({"kind":"empty","x":"\uD800\u0041"})",
         "lone leading surrogate in hex escape at line 1 column 33"},
        {R"({"kind":"empty","x":"abc)", "EOF while parsing a string at line 1 column 24"},
        {"{\"kind\":\"empty\",\"x\":\"a\tb\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 23"},
        {"{\"kind\":\"empty\",\"x\":\"\xff\"}", "invalid unicode code point at line 1 column 23"},
        {"{\"kind\":\"empty\",\"x\":\"0123456789abcdefghij\tb\"}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 42"},
        {"{\"kind\":\"empty\",\"x\":\"0123456789abcdefghij\xff\"}",
         "invalid unicode code point at line 1 column 43"},
        {R"({"kind":"empty","x":"0123456789abcdefghijklmn)",
         "EOF while parsing a string at line 1 column 45"},
        {"{\n  \"kind\": \"empty\",\n  \"x\": tru\n}", "expected ident at line 4 column 0"},
        {"{\n  \"kind\": \"empty\",\n  \"x\": [1,\n  ]}", "trailing comma at line 4 column 3"},
    };
    // outcome yields either the written answer or the error text, so one comparison covers both
    // success and refusal, and streaming the input names a failing case.
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Answer>(c.input), c.expected) << c.input;
    }
}

// Space, tab, carriage return and line feed are all accepted both before and after the answer.
TEST(Syntax, OnlyWhiteSpaceMayFollowTheValue) {
    const std::string answer = R"({"kind":"empty","empty":{"title":"","body":"","steps":[]}})";
    EXPECT_EQ(outcome<Answer>(" \t\r\n" + answer + " \t\r\n"),
              R"({"kind":"empty","empty":{"title":"","body":"","steps":[]}})");
    // The answer is 58 characters long, so the `x` after the space is the 60th character.
    EXPECT_EQ(outcome<Answer>(answer + " x"), "trailing characters at line 1 column 60");
    // A second copy is refused at its opening brace, the 59th character.
    EXPECT_EQ(outcome<Answer>(answer + answer), "trailing characters at line 1 column 59");
    // A fault of the variant is met before what follows the value.
    EXPECT_EQ(outcome<Answer>(R"({"kind":"empty"} x)"), "missing field `empty`");
}

// The answer's own object or array is the first level; 127 levels pass and the 128th is refused,
// also in a member that no record reads.
TEST(Syntax, NestingStopsAtTheHundredAndTwentyEighthLevel) {
    // Builds an answer whose extra member `deep` holds levels minus one nested empty arrays, so
    // together with the outer object the deepest array sits at the given level.
    const auto answer = [](int levels) {
        return R"({"kind":"empty","empty":{"title":"","body":"","steps":[]},"deep":)" +
               std::string(levels - 1, '[') + std::string(levels - 1, ']') + "}";
    };
    EXPECT_EQ(outcome<Answer>(answer(127)),
              R"({"kind":"empty","empty":{"title":"","body":"","steps":[]}})");
    // The 65-character prefix before the brackets puts the 127th `[`, which is the 128th level, at
    // column 65 + 127 = 192.
    EXPECT_EQ(outcome<Answer>(answer(128)), "recursion limit exceeded at line 1 column 192");
    // Unclosed input is refused by depth before it runs out, and the 20-character prefix puts the
    // 128th level at column 147.
    EXPECT_EQ(outcome<Answer>(R"({"kind":"empty","x":)" + std::string(100000, '[')),
              "recursion limit exceeded at line 1 column 147");
    // When the answer itself is an array, its first element is read as the tag, so a nested array
    // there is a type fault before depth matters.
    EXPECT_EQ(outcome<Answer>(std::string(100000, '[')),
              "invalid type: sequence, expected variant identifier at line 1 column 1");
    // A run of open braces fails at the second brace, column 22, because an object's first member
    // must begin with a string key.
    EXPECT_EQ(outcome<Answer>(R"({"kind":"empty","x":)" + std::string(100000, '{')),
              "key must be a string at line 1 column 22");
}

TEST(Syntax, EscapesAreUndoneBeforeNamesAreCompared) {
    // The key and tag match `kind` and `empty` only after their escapes are undone. The written
    // title shows the surrogate pair joined into one four-byte sequence, `\/` as a plain slash,
    // and the quote still escaped.
    EXPECT_EQ(
        outcome<Answer>(
            R"({"\u006bind":"\u0065mpty","empty":{"title":"\ud83d\ude00\/\"","body":"","steps":[]}})"),
        "{\"kind\":\"empty\",\"empty\":{\"title\":\"\xF0\x9F\x98\x80/\\\"\",\"body\":\"\","
        "\"steps\":[]}}");
}

}  // namespace
}  // namespace codec_test
