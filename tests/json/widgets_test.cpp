// The shared widget records as the boards meet them: read leniently in the forms the rules allow,
// written back in the one canonical form.

#include <gtest/gtest.h>

#include "outcome.hpp"
#include "test_records.hpp"

namespace codec_test {
namespace {

// A ready answer around one tile.
std::string tile_answer(std::string_view tile) {
    // Wraps one tile in a ready answer whose marks and lane use the array form, so each read also
    // passes through the lenient forms of those members.
    return std::string(R"({"kind":"ready","tiles":[)") + std::string(tile) +
           R"(],"ticks":[],"marks":["blank"],"lane":["","poor"]})";
}

// The same answer as the writer gives it back, with marks and lane as objects and the tile as the
// caller's expected text.
std::string written_tile(std::string_view tile) {
    return std::string(R"({"kind":"ready","tiles":[)") + std::string(tile) +
           R"(],"ticks":[],"marks":{"kind":"blank"},"lane":{"kind":"","quality":"poor"}})";
}

TEST(Widgets, TilesFiguresAndMoneyAreWrittenBackCanonically) {
    // A figure's tag may be a word or the alternative's index, where 0 is money and 1 is plain,
    // matching the word order in the refusals. A figure may be an array with the tag first, or an
    // object with the tag anywhere and unknown members dropped. A tone accepts a word or a
    // one-member map whose value is ignored, as with `{"up":null}` and `{"down":{}}`. Coins keep
    // their order and their repeats.
    const Case cases[] = {
        // Money with no coins, and coins that repeat a unit or come in any order.
        {R"({"label":"L","value":{"kind":"money","money":{"coins":[],"said":"none"}},"delta":"","tone":"plain"})",
         R"({"label":"L","value":{"kind":"money","money":{"coins":[],"said":"none"}},"delta":"","tone":"plain"})"},
        {R"(["L",["money",[[["1","copper"],["2","gold"],["3","gold"]],"s"]],"d","gold"])",
         R"({"label":"L","value":{"kind":"money","money":{"coins":[{"amount":"1","unit":"copper"},)"
         R"({"amount":"2","unit":"gold"},{"amount":"3","unit":"gold"}],"said":"s"}},"delta":"d","tone":"gold"})"},
        // A figure as an array, with its tag last, as a number, and with an extra member.
        {R"(["L",["plain","x"],"d",{"up":null}])",
         R"({"label":"L","value":{"kind":"plain","text":"x"},"delta":"d","tone":"up"})"},
        {R"(["L",{"text":"x","kind":"plain","extra":1},"d",{"down":{}}])",
         R"({"label":"L","value":{"kind":"plain","text":"x"},"delta":"d","tone":"down"})"},
        {R"(["L",{"kind":1,"text":"x"},"d","quiet"])",
         R"({"label":"L","value":{"kind":"plain","text":"x"},"delta":"d","tone":"quiet"})"},
        {R"(["L",[0,{"coins":[],"said":""}],"d","caution"])",
         R"({"label":"L","value":{"kind":"money","money":{"coins":[],"said":""}},"delta":"d","tone":"caution"})"},
    };
    for (const Case& c : cases) {
        // Every read is compared against the canonical object form, never against the input text.
        EXPECT_EQ(outcome<Answer>(tile_answer(c.input)), written_tile(c.expected)) << c.input;
    }
}

TEST(Widgets, RefusalsNameTheWidgets) {
    // An array counts only the elements after its tag, so `["plain"]` has length 0 and
    // `["plain","x","y"]` length 2, against the one field of plain. A figure cannot be a bare
    // string, though a tone can, and tone words are case-sensitive. A StatTile in either form
    // needs all four fields, since tone has no default.
    const Case cases[] = {
        {R"(["L",["plain"],"d","up"])",
         "invalid length 0, expected struct variant Figure::Plain with 1 element"},
        {R"(["L",["money"],"d","up"])",
         "invalid length 0, expected struct variant Figure::Money with 1 element"},
        {R"(["L",["plain","x","y"],"d","up"])", "invalid length 2, expected 1 element in sequence"},
        {R"(["L",{"kind":2,"text":"x"},"d","up"])",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"(["L",{"kind":"text","text":"x"},"d","up"])",
         "unknown variant `text`, expected `money` or `plain`"},
        {R"(["L",{"kind":"money"},"d","up"])", "missing field `money`"},
        {R"(["L","x","d","up"])",
         "invalid type: string \"x\", expected internally tagged enum Figure"},
        {R"(["L",["money",[[],"s",1]],"d","up"])",
         "invalid length 3, expected 2 elements in sequence"},
        {R"(["L",["money",[[]]],"d","up"])",
         "invalid length 1, expected struct Money with 2 elements"},
        {R"(["L",["money",[[[5,"gold"]],"s"]],"d","up"])",
         "invalid type: integer `5`, expected a string"},
        {R"(["L",["money",[[["5"]],"s"]],"d","up"])",
         "invalid length 1, expected struct Coin with 2 elements"},
        {R"(["L",["money",[[["5","platinum"]],"s"]],"d","up"])",
         "unknown variant `platinum`, expected one of `gold`, `silver`, `copper`"},
        {R"(["L",["money",[{},"s"]],"d","up"])", "invalid type: map, expected a sequence"},
        {R"(["L",["money",5],"d","up"])", "invalid type: integer `5`, expected struct Money"},
        {R"(["L",["plain","x"],"d",0])", "invalid type: integer `0`, expected string or map"},
        {R"(["L",["plain","x"],"d","Up"])",
         "unknown variant `Up`, expected one of `plain`, `quiet`, `gold`, `up`, `down`, `caution`"},
        {R"(["L",["plain","x"],"d"])",
         "invalid length 3, expected struct StatTile with 4 elements"},
        {R"({"label":"L","value":["plain","x"],"delta":"d"})", "missing field `tone`"},
        {R"({"value":["plain","x"]})", "missing field `label`"},
        {R"(7)", "invalid type: integer `7`, expected struct StatTile"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outcome<Answer>(tile_answer(c.input)), c.expected) << c.input;
    }
}

// EmptyState is read from a three-element array or from an object with its members in any order,
// and is always written back as title, body, steps.
TEST(Widgets, EmptyState) {
    EXPECT_EQ(outcome<Answer>(R"(["empty",["T","B",[]]])"),
              R"({"kind":"empty","empty":{"title":"T","body":"B","steps":[]}})");
    EXPECT_EQ(outcome<Answer>(R"(["empty",{"steps":["one","two"],"body":"B","title":"T"}])"),
              R"({"kind":"empty","empty":{"title":"T","body":"B","steps":["one","two"]}})");
    // An array must have all three elements, and every step must be a string.
    EXPECT_EQ(outcome<Answer>(R"(["empty",["T","B"]])"),
              "invalid length 2, expected struct EmptyState with 3 elements");
    EXPECT_EQ(outcome<Answer>(R"(["empty",{"body":"B"}])"), "missing field `title`");
    EXPECT_EQ(outcome<Answer>(R"(["empty",["T","B",[1]]])"),
              "invalid type: integer `1`, expected a string");
}

}  // namespace
}  // namespace codec_test
