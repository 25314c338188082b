// Numbers: how the text classes them, the ranges of each width, and the float layout of the
// writer and of the messages.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "json/detail/float_text.hpp"
#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// Builds an `in_game` answer with `upload` before `counts`, and every count at 0 or `false` except
// `field`, which gets `value` verbatim. For example, `counts("level","-1")` gives
// `..."flips":0,"places":0,"level":-1,"change":0,...`.
std::string counts(std::string_view field, std::string_view value) {
    std::string text = R"({"kind":"in_game","upload":{"new":false,"shuffle":"long"},"counts":{)";
    for (const std::string_view name : {"flips", "places", "level", "change", "chars", "on"}) {
        if (name != "flips") text += ",";
        text += "\"" + std::string(name) + "\":";
        text += name == field ? std::string(value) : name == "on" ? "false" : "0";
    }
    return text + "}}";
}

// Holds the same values in the writer's order, which puts `counts` before `upload` whatever order
// the input used. So the two helpers differ in layout even for equal values.
std::string written_counts(std::string_view field, std::string_view value) {
    std::string text = R"({"kind":"in_game","counts":{)";
    for (const std::string_view name : {"flips", "places", "level", "change", "chars", "on"}) {
        if (name != "flips") text += ",";
        text += "\"" + std::string(name) + "\":";
        text += name == field ? std::string(value) : name == "on" ? "false" : "0";
    }
    return text + R"(},"upload":{"new":false,"shuffle":"long"}})";
}

// From the messages below: `flips` is u32, `places` u64, `level` i32, `change` i64, `chars` usize
// and `on` a boolean. Each accepted row sits at the edge of its range.
TEST(Integers, EachWidthTakesItsRangeExactly) {
    struct Accepted {
        std::string_view field;
        std::string_view input;
        std::string_view written;
    };
    const Accepted accepted[] = {
        {"flips", "4294967295", "4294967295"},
        {"places", "18446744073709551615", "18446744073709551615"},
        {"level", "-2147483648", "-2147483648"},
        {"change", "-9223372036854775808", "-9223372036854775808"},
        {"change", "9223372036854775807", "9223372036854775807"},
        {"chars", "0", "0"},
        {"chars", "18446744073709551615", "18446744073709551615"},
        {"on", "true", "true"},
    };
    for (const Accepted& a : accepted) {
        EXPECT_EQ(outcome<Answer>(counts(a.field, a.input)), written_counts(a.field, a.written))
            << a.field << " " << a.input;
    }
    struct Refused {
        std::string_view field;
        std::string_view input;
        std::string_view message;
    };
    // A number that fits no 64-bit integer is read as a float, so it is refused as a type and not
    // as a value. For example, -9223372036854775809 becomes `-9.223372036854776e18`. By contrast,
    // 9223372036854775808 still fits u64 and is refused as an out-of-range integer. `-0`, `12.0`
    // and `1e2` count as floats, and messages write the exponent without a plus.
    const Refused refused[] = {
        {"flips", "4294967296", "invalid value: integer `4294967296`, expected u32"},
        {"flips", "-1", "invalid value: integer `-1`, expected u32"},
        {"flips", "1.5", "invalid type: floating point `1.5`, expected u32"},
        {"flips", "\"1\"", "invalid type: string \"1\", expected u32"},
        {"places", "-0", "invalid type: floating point `-0.0`, expected u64"},
        {"level", "2147483648", "invalid value: integer `2147483648`, expected i32"},
        {"level", "-2147483649", "invalid value: integer `-2147483649`, expected i32"},
        {"change", "9223372036854775808",
         "invalid value: integer `9223372036854775808`, expected i64"},
        {"change", "-9223372036854775809",
         "invalid type: floating point `-9.223372036854776e18`, expected i64"},
        {"chars", "18446744073709551616",
         "invalid type: floating point `1.8446744073709552e19`, expected usize"},
        {"chars", "-1", "invalid value: integer `-1`, expected usize"},
        {"chars", "-9223372036854775808",
         "invalid value: integer `-9223372036854775808`, expected usize"},
        {"chars", "12.5", "invalid type: floating point `12.5`, expected usize"},
        {"chars", "12.0", "invalid type: floating point `12.0`, expected usize"},
        {"chars", "1e2", "invalid type: floating point `100.0`, expected usize"},
        {"chars", "1e20", "invalid type: floating point `1e20`, expected usize"},
        {"chars", "null", "invalid type: null, expected usize"},
        {"chars", "\"12\"", "invalid type: string \"12\", expected usize"},
        {"on", "1", "invalid type: integer `1`, expected a boolean"},
        {"on", "\"true\"", "invalid type: string \"true\", expected a boolean"},
    };
    for (const Refused& r : refused) {
        EXPECT_EQ(outcome<Answer>(counts(r.field, r.input)), r.message)
            << r.field << " " << r.input;
    }
}

// A tick's `at` takes any number and is written in the float layout.
TEST(Floats, AnyNumberReadsAndIsWrittenInTheFloatLayout) {
    // Whole values gain `.0`. From 1e16 up the writer switches to an exponent with `+`, as 1e15 is
    // still written in full. Below 0.00001 it also uses an exponent, so 0.000001 becomes `1e-6`.
    // Underflow keeps the sign as a zero, and a huge exponent on zero reads as `0.0`.
    const Case cases[] = {
        {"5", "5.0"},
        {"50", "50.0"},
        {"-3", "-3.0"},
        {"250", "250.0"},
        {"12.5", "12.5"},
        {"12.34", "12.34"},
        {"0.1", "0.1"},
        {"0", "0.0"},
        {"-0", "-0.0"},
        {"-0.0", "-0.0"},
        {"1e15", "1000000000000000.0"},
        {"999999999999999.9", "999999999999999.9"},
        {"10000000000000000", "1e+16"},
        {"1e16", "1e+16"},
        {"12345678901234567890123", "1.2345678901234568e+22"},
        {"1.2345e20", "1.2345e+20"},
        {"0.00001", "0.00001"},
        {"0.000012", "0.000012"},
        {"0.000001", "1e-6"},
        {"0.0000015", "1.5e-6"},
        {"1E-7", "1e-7"},
        {"18446744073709551615", "1.8446744073709552e+19"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
        {"5e-324", "5e-324"},
        {"1e-400", "0.0"},
        {"-1e-400", "-0.0"},
        {"0e999999999999", "0.0"},
        {"1e-999999999999", "0.0"},
    };
    for (const Case& c : cases) {
        // The input gives `marks` and `lane` in array form. The expected text has them as the
        // objects the writer makes, so only `at` differs between cases.
        const std::string answer = std::string(R"({"kind":"ready","tiles":[],"ticks":[{"at":)") +
                                   std::string(c.input) +
                                   R"(,"label":""}],"marks":["blank"],"lane":["","poor"]})";
        const std::string expected = std::string(R"({"kind":"ready","tiles":[],"ticks":[{"at":)") +
                                     std::string(c.expected) +
                                     R"(,"label":""}],"marks":{"kind":"blank"},)"
                                     R"("lane":{"kind":"","quality":"poor"}})";
        EXPECT_EQ(outcome<Answer>(answer), expected) << c.input;
    }
}

TEST(Floats, NotANumberAndInfinityAreWrittenAsNull) {
    // NaN and infinity have no JSON number, so `at` is written as `null` instead.
    EXPECT_EQ(tavik::json::write(Tick{std::numeric_limits<double>::quiet_NaN(), ""}),
              R"({"at":null,"label":""})");
    EXPECT_EQ(tavik::json::write(Tick{-std::numeric_limits<double>::infinity(), ""}),
              R"({"at":null,"label":""})");
}

TEST(Floats, MessagesWriteTheExponentWithoutPlus) {
    using tavik::json::detail::append_float;
    using tavik::json::detail::ExponentSign;
    // `ExponentSign::bare` is the message layout. It drops the plus of the exponent, but 1e15
    // still comes out in full with `.0`, like the writer's output.
    const std::pair<double, std::string_view> cases[] = {
        {1e20, "1e20"}, {1.5e-6, "1.5e-6"}, {1e15, "1000000000000000.0"}, {-2.5e300, "-2.5e300"}};
    for (const auto& [value, text] : cases) {
        std::string out;
        append_float(out, value, ExponentSign::bare);
        EXPECT_EQ(out, text);
    }
}

}  // namespace
}  // namespace codec_test
