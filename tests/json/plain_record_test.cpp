// A plain record that is a whole answer is read straight from the text: every fault has a
// position, and an array form longer than the record meets the end of the text's array.

#include <gtest/gtest.h>

#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// Puts a tagged union inside a plain record, so that a fault of the union is placed by the
// record's reading.
struct Panel {
    PanelMarks marks;
    std::string note;

    bool operator==(const Panel&) const = default;
};
// Fields are written in this order, so `marks` comes before `note` whatever the input order.
TAVIK_RECORD(Panel, marks, note)

TEST(PlainRecord, ReadsEveryFormWithAnOptionalField) {
    // An absent optional `retry_after_seconds` is written as `null`, and an unknown member with a
    // nested value is skipped. The tag also reads from a one-member object with a `null` value.
    // The array form needs all three elements, and whitespace around the text is accepted.
    const Case cases[] = {
        {R"({"kind":"busy","says":"x"})",
         R"({"kind":"busy","says":"x","retry_after_seconds":null})"},
        {R"({"says":"x","retry_after_seconds":null,"kind":"sign_in","other":[1,{}]})",
         R"({"kind":"sign_in","says":"x","retry_after_seconds":null})"},
        {R"({"kind":{"busy":null},"says":"x","retry_after_seconds":30})",
         R"({"kind":"busy","says":"x","retry_after_seconds":30})"},
        {R"(["busy","x",30])", R"({"kind":"busy","says":"x","retry_after_seconds":30})"},
        {R"( ["busy","x",null] )", R"({"kind":"busy","says":"x","retry_after_seconds":null})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Refusal>(c.input), c.expected) << c.input;
    }
}

// Each column is the character where the reader stopped. A missing `says` shows at the closing
// brace, column 15, and a duplicate at the closing quote of the second name, column 32. A fourth
// array element is reported as trailing characters at its own column 18, not as a wrong length.
TEST(PlainRecord, EveryFaultHasAPosition) {
    const Case cases[] = {
        {R"({"kind":"busy"})", "missing field `says` at line 1 column 15"},
        {R"({"kind":"busy","says":"x","says":"y"})", "duplicate field `says` at line 1 column 32"},
        {R"({"kind":"nope","says":"x"})",
         "unknown variant `nope`, expected `sign_in` or `busy` at line 1 column 14"},
        {R"({"kind":{"busy":1},"says":"x"})",
         "invalid type: integer `1`, expected unit at line 1 column 18"},
        {R"({"kind":"busy","says":5})",
         "invalid type: integer `5`, expected a string at line 1 column 23"},
        {R"({"kind":"busy","says":[]})",
         "invalid type: sequence, expected a string at line 1 column 22"},
        {R"({"kind":"busy","says":"x","retry_after_seconds":-1})",
         "invalid value: integer `-1`, expected u64 at line 1 column 50"},
        {R"({"kind":"busy","says":"x","retry_after_seconds":1.5})",
         "invalid type: floating point `1.5`, expected u64 at line 1 column 51"},
        {R"(["busy","x"])",
         "invalid length 2, expected struct Refusal with 3 elements at line 1 column 12"},
        {R"(["busy","x",null,1])", "trailing characters at line 1 column 18"},
        {R"(["busy","x",null,])", "trailing comma at line 1 column 18"},
        {R"("busy")", "invalid type: string \"busy\", expected struct Refusal at line 1 column 6"},
        {R"(<html>)", "expected value at line 1 column 1"},
        {R"({"kind":"busy","says":"x"} {})", "trailing characters at line 1 column 28"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Refusal>(c.input), c.expected) << c.input;
    }
}

// A union inside the record is held as a tree; its faults take the place where the record's
// member ends.
TEST(PlainRecord, FaultsOfANestedUnionTakeThePlaceOfTheRecord) {
    // Column 35 is the space just after the member's closing brace at 34. In the next call, 46 is
    // the outer brace just after the member's end at 45.
    EXPECT_EQ(outcome<Panel>(R"({"marks":{"kind":"bars","keys":[]} ,"note":"x"})"),
              "missing field `width` at line 1 column 35");
    EXPECT_EQ(outcome<Panel>(R"({"note":"x","marks":{"kind":"bars","keys":[]}})"),
              "missing field `width` at line 1 column 46");
    // The unknown tag is placed at column 23, the closing quote of `"nope"`.
    EXPECT_EQ(
        outcome<Panel>(R"({"marks":{"kind":"nope"},"note":"x"})"),
        "unknown variant `nope`, expected one of `lines`, `bars`, `blank` at line 1 column 23");
    // The array form of the union reads inside the record too, and is written back as a tagged
    // object.
    EXPECT_EQ(outcome<Panel>(R"({"marks":["lines",[]],"note":"x"})"),
              R"({"marks":{"kind":"lines","keys":[]},"note":"x"})");
}

}  // namespace
}  // namespace codec_test
