// A union variant declared as a unit looks at nothing beside its tag, in answers and in a
// command's arguments alike; an empty variant record without that declaration still refuses
// elements after the tag.

#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "json/declare.hpp"
#include "outcome.hpp"

namespace codec_test {
namespace {

struct SwitchOn {};
TAVIK_RECORD(SwitchOn)
TAVIK_UNIT(SwitchOn)

struct SwitchOff {};
TAVIK_RECORD(SwitchOff)

struct Switch : std::variant<SwitchOn, SwitchOff> {
    using variant::variant;
};
TAVIK_UNION(Switch, kind, on, off)

struct Held {
    Switch at;
    std::string after;
};
TAVIK_RECORD(Held, at, after)

TEST(UnitVariant, SkipsWhateverStandsBesideItsTag) {
    const Case answers[] = {
        {R"({"at":["on",1,{"kind":"off"},[[]]],"after":"a"})",
         R"({"at":{"kind":"on"},"after":"a"})"},
        {R"({"at":{"x":{"y":[1]},"kind":"on","on":7},"after":"a"})",
         R"({"at":{"kind":"on"},"after":"a"})"},
        {R"({"at":["on"],"after":7})",
         "invalid type: integer `7`, expected a string at line 1 column 22"},
        {R"({"at":["off",1],"after":"a"})",
         "invalid length 1, expected 0 elements in sequence at line 1 column 15"},
    };
    for (const auto& [input, expected] : answers)
        EXPECT_EQ(outcome<Held>(input), expected) << input;

    EXPECT_EQ(argument_outcome<Switch>(R"({"at":["on",{"kind":"off"},2]})", "at"),
              R"({"kind":"on"})");
    EXPECT_EQ(argument_outcome<Switch>(R"({"at":{"kind":"on","z":null}})", "at"),
              R"({"kind":"on"})");
    EXPECT_EQ(argument_outcome<Switch>(R"({"at":["off",2]})", "at"),
              "invalid length 1, expected 0 elements in sequence");
}

}  // namespace
}  // namespace codec_test
