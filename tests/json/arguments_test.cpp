// A command's arguments: read by key from the parsed object, keys sorted and once, with the four
// differences of this mode and never a position.

#include <gtest/gtest.h>

#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// argument_outcome reads the named key and gives the canonical JSON of the value, the error text,
// or (missing). A key with another case, or an array in place of the object, counts as missing.
// Repeated fields keep the last value, here three.
TEST(Arguments, ReadByKeyWithTheArgumentRules) {
    struct ArgumentCase {
        std::string_view arguments;
        std::string_view expected;
    };
    // A word may come as a one-member object with a null value but not {}. Arrays shorter or
    // longer than the record are refused with different messages. Only the unterminated text
    // carries a position.
    const ArgumentCase sorts[] = {
        {R"({"sort":{"by":"two","descending":true},"other":1})",
         R"({"by":"two","descending":true})"},
        {R"({"sort":["two",true]})", R"({"by":"two","descending":true})"},
        {R"({"sort":{"by":"two","by":"three","descending":true}})",
         R"({"by":"three","descending":true})"},
        {R"({"sort":{"by":{"two":null},"descending":false}})",
         R"({"by":"two","descending":false})"},
        {R"({"sort":{"by":{"two":{}},"descending":false}})", "invalid type: map, expected unit"},
        {R"({"sort":["two"]})", "invalid length 1, expected struct Sort with 2 elements"},
        {R"({"sort":["two",true,false]})", "invalid length 3, expected fewer elements in array"},
        {R"({"sort":{"descending":1,"by":5}})",
         "invalid type: integer `5`, expected string or map"},
        {R"({"sort":{"descending":true}})", "missing field `by`"},
        {R"({"sort":"two"})", "invalid type: string \"two\", expected struct Sort"},
        {R"({"Sort":{}})", "(missing)"},
        {R"([{"sort":{}}])", "(missing)"},
        {R"({"sort":{"by":"two","descending":true})",
         "EOF while parsing an object at line 1 column 38"},
    };
    for (const ArgumentCase& c : sorts) {
        EXPECT_EQ(argument_outcome<Sort>(c.arguments, "sort"), c.expected) << c.arguments;
    }
}

// A union's tag must be its word; its content is then read like a union's content in an answer.
TEST(Arguments, UnionsTakeTheirTagAsAWordOnly) {
    struct ArgumentCase {
        std::string_view arguments;
        std::string_view expected;
    };
    // The repeated kind keeps the last, so defaults wins. Missing pace and price are filled in as
    // any, and a numeric kind is refused.
    const ArgumentCase cases[] = {
        {R"({"filters":{"on":[],"kind":"set"}})",
         R"({"kind":"set","on":[],"pace":"any","price":"any"})"},
        {R"({"filters":["set",[{"one":{}}],"half"]})",
         R"({"kind":"set","on":["one"],"pace":"half","price":"any"})"},
        {R"({"filters":{"kind":1,"on":[]}})",
         "invalid type: integer `1`, expected variant identifier"},
        {R"({"filters":"set"})",
         "invalid type: string \"set\", expected internally tagged enum Filters"},
        {R"({"filters":{"kind":"set","kind":"defaults"}})", R"({"kind":"defaults"})"},
        {R"({"filters":["set",[],"half","one","any"]})",
         "invalid length 4, expected 3 elements in sequence"},
        {R"({"filters":["defaults",1]})", "invalid length 1, expected 0 elements in sequence"},
        {R"({"filters":[]})", "missing field `kind`"},
    };
    for (const ArgumentCase& c : cases) {
        EXPECT_EQ(argument_outcome<Filters>(c.arguments, "filters"), c.expected) << c.arguments;
    }
}

TEST(Arguments, PlainValues) {
    // 5000000000 is past the u32 maximum of 4294967295, so it is refused as a value, not as a
    // type.
    EXPECT_EQ(argument_outcome<std::uint32_t>(R"({"crafts":20})", "crafts"), "20");
    EXPECT_EQ(argument_outcome<std::uint32_t>(R"({"crafts":5000000000})", "crafts"),
              "invalid value: integer `5000000000`, expected u32");
    EXPECT_EQ(argument_outcome<std::string>(R"({"key":"i:19019"})", "key"), R"("i:19019")");
    EXPECT_EQ(argument_outcome<std::string>(R"({"key":null})", "key"),
              "invalid type: null, expected a string");
    // A word given as a one-member object reads when its value is null and is refused when it is
    // {}.
    EXPECT_EQ(argument_outcome<Slot>(R"({"slot":{"four":null}})", "slot"), R"("four")");
    EXPECT_EQ(argument_outcome<Slot>(R"({"slot":{"four":{}}})", "slot"),
              "invalid type: map, expected unit");
    EXPECT_EQ(argument_outcome<Slot>(R"({"slot":"five"})", "slot"),
              "unknown variant `five`, expected one of `one`, `two`, `three`, `four`");
}

}  // namespace
}  // namespace codec_test
