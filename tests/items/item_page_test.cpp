#include "service_desk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace items_test {
namespace {

constexpr std::string_view kItem = "/v1/views/item";
constexpr std::string_view kShape =
    "account: Tavik's server answered in a shape the companion does not know: ";

// The stand-in's own samples are canonical, so the page receives them byte for byte: the whole
// page with every pane, every pane's short variant, and an item the service does not know.
TEST(ItemPage, SamplesReachThePageUnchanged) {
    ServiceDesk desk;
    // Unscripted, the stand-in answers from its samples, as it does when the companion is run
    // against it for a look.
    EXPECT_EQ(shown(desk.call("item_page", "item:14047")), sample("item"));
    for (const auto name : {"item", "item.short", "item.unknown"}) {
        SCOPED_TRACE(name);
        desk.answer(kItem, sample(name));
        EXPECT_EQ(shown(desk.call("item_page", "item:14047")), sample(name));
    }
}

// Keys in another order, tags last or as numbers below the answer's own tag, records and unions
// as arrays, words as one-member objects, members no record declares, escapes of every kind,
// integers where floats stand, line breaks around the value: the page gets the canonical text.
TEST(ItemPage, AnyAcceptedFormReachesThePageCanonical) {
    ServiceDesk desk;
    desk.answer(kItem, answer_file("item-odd.json"));
    EXPECT_EQ(shown(desk.call("item_page", "item:14047")), answer_file("item-odd.expected.json"));
}

// A drawn chart whose one y tick stands at `at`, in the text the service sent.
std::string page_with_tick(std::string_view at) {
    return R"({"kind":"ready","page":{"key":"k","name":"n","quality":"rare","category":"c","tiles":[],)"
           R"("flip":{"kind":"none","says":"s"},"disenchant":{"kind":"hidden"},)"
           R"("market":{"kind":"drawn","chart":{"title":"t","verdict":{"says":"v","tone":"up"},)"
           R"("panels":[{"title":"p","legend":[],"y_ticks":[{"at":)" +
           std::string(at) +
           R"(,"place":"50%","label":"l"}],"end_labels":[],"marks":{"kind":"lines","series":[]}}],)"
           R"("x_ticks":[],"columns":[],"table":{"head":[],"rows":[]}}},)"
           R"("book":{"kind":"none","says":"b"}}})";
}

TEST(ItemPage, ChartPositionsAreWrittenInTheFloatLayout) {
    struct Case {
        std::string_view sent;
        std::string_view written;
    };
    const Case cases[] = {
        {"50", "50.0"},
        {"12.5", "12.5"},
        {"0", "0.0"},
        {"-0", "-0.0"},
        {"-3", "-3.0"},
        {"250", "250.0"},
        {"0.1", "0.1"},
        {"1e2", "100.0"},
        {"0.00001", "0.00001"},
        {"0.000001", "1e-6"},
        {"0.0000015", "1.5e-6"},
        {"1e15", "1000000000000000.0"},
        {"10000000000000000", "1e+16"},
        {"123456789012345678901234567890", "1.2345678901234568e+29"},
        {"33.333333333333336", "33.333333333333336"},
    };
    ServiceDesk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        desk.answer(kItem, page_with_tick(c.sent));
        const auto page = shown(desk.call("item_page", "k"));
        const auto written = page_with_tick(c.written);
        EXPECT_EQ(page, written);
    }
}

// The short sample with one piece of its text replaced.
std::string short_page_with(std::string_view from, std::string_view to) {
    auto text = sample("item.short");
    const auto at = text.find(from);
    if (at == std::string::npos) throw std::logic_error("not in the sample: " + std::string(from));
    return text.replace(at, from.size(), to);
}

// Refusals below the answer's tag carry no position; those of the text and of the answer's own
// tag do. Each refuses the whole answer with kind "account".
TEST(ItemPage, RefusalsNameTheirFaultExactly) {
    struct Case {
        std::string_view from;
        std::string_view to;
        std::string_view message;
    };
    const Case cases[] = {
        // missing and duplicate fields
        {R"("name":"Linen Cloth",)", "", "missing field `name`"},
        {R"("tiles":[],"flip")", R"("flip")", "missing field `tiles`"},
        {R"("key":"item:2589",)", R"("key":"item:2589","key":"item:2589",)",
         "duplicate field `key`"},
        {R"({"kind":"none","says")", R"({"kind":"none","kind":"none","says")",
         "duplicate field `kind`"},
        {R"({"kind":"none","says":"Nobody)", R"({"says":"Nobody)", "missing field `kind`"},
        {R"({"kind":"hidden"})", R"({"kind":"card"})", "missing field `card`"},
        // words outside their sets
        {R"("quality":"common")", R"("quality":"Common")",
         "unknown variant `Common`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({"kind":"hidden"})", R"({"kind":"Card"})",
         "unknown variant `Card`, expected `hidden` or `card`"},
        {R"("quality":"common")", R"("quality":{"common":1})",
         "invalid type: integer `1`, expected unit"},
        {R"("quality":"common")", R"("quality":{})",
         "invalid value: map, expected map with a single key"},
        {R"("quality":"common")", R"("quality":1)",
         "invalid type: integer `1`, expected string or map"},
        // tags given as numbers
        {R"({"kind":"none","says":"No flip)", R"({"kind":2,"says":"No flip)",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"none","says":"No flip)", R"({"kind":-1,"says":"No flip)",
         "invalid type: integer `-1`, expected variant identifier"},
        {R"({"kind":"none","says":"No flip)", R"({"kind":true,"says":"No flip)",
         "invalid type: boolean `true`, expected variant identifier"},
        // arrays of the wrong length
        {R"({"kind":"hidden"})", R"(["hidden",null])",
         "invalid length 1, expected 0 elements in sequence"},
        {R"({"kind":"none","says":"Nobody lists this item at the moment."})", R"(["none"])",
         "invalid length 0, expected struct variant BookView::None with 1 element"},
        {R"({"kind":"waiting","title":"Linen Cloth over 14 days","says")",
         R"(["waiting","Linen Cloth over 14 days"],"ignored")",
         "invalid length 1, expected struct variant MarketChartView::Waiting with 2 elements"},
        // values of the wrong type
        {R"("tiles":[])", R"("tiles":{})", "invalid type: map, expected a sequence"},
        {R"("tiles":[])", R"("tiles":[null])", "invalid type: null, expected struct StatTile"},
        {R"("category":"Trade Goods · Cloth")", R"("category":7)",
         "invalid type: integer `7`, expected a string"},
        {R"({"kind":"hidden"})", "null",
         "invalid type: null, expected internally tagged enum DisenchantView"},
        {R"({"kind":"none","says":"No flip pays on this item right now."})", R"("none")",
         "invalid type: string \"none\", expected internally tagged enum FlipCall"},
    };
    ServiceDesk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.to);
        desk.answer(kItem, short_page_with(c.from, c.to));
        EXPECT_EQ(shown(desk.call("item_page", "item:2589")),
                  std::string(kShape) + std::string(c.message));
    }
}

// The answer as a whole: its own tag is read straight from the text, so its faults carry the
// place where they stand.
TEST(ItemPage, RefusalsOfTheAnswerItselfCarryTheirPosition) {
    struct Case {
        std::string body;
        std::string_view message;
    };
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"null",
         "invalid type: null, expected internally tagged enum ItemAnswer at line 1 column 4"},
        {R"({"kind":0,"empty":{"title":"t","body":"b","steps":[]}})",
         "invalid type: integer `0`, expected variant identifier at line 1 column 9"},
        {R"({"kind":"known"})",
         "unknown variant `known`, expected `ready` or `unknown` at line 1 column 15"},
        {"{\n  \"empty\": {\"title\":\"t\",\"body\":\"b\",\"steps\":[]}\n}",
         "missing field `kind` at line 3 column 1"},
        {"[]", "missing field `kind` at line 1 column 2"},
        {sample("item.unknown") + "\n{}", "trailing characters at line 2 column 1"},
        {"{\"kind\":\"unknown\",\"empty\":{\"title\":\"t\x01\"}}",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 38"},
    };
    ServiceDesk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        desk.answer(kItem, c.body);
        EXPECT_EQ(shown(desk.call("item_page", "k")), std::string(kShape) + std::string(c.message));
    }
}

// A page given as the array of its nine fields reads; eight are refused.
TEST(ItemPage, PageAsAnArrayOfItsFields) {
    const std::string fields =
        R"("item:2589","Linen Cloth","common","Trade Goods · Cloth",[],["none","No flip pays on this item right now."],)"
        R"(["hidden"],[1,"Linen Cloth over 14 days","Tavik has seen too few scans of this item to draw its market yet."],)"
        R"({"says":"Nobody lists this item at the moment.","kind":1})";
    ServiceDesk desk;
    desk.answer(kItem, R"({"page":[)" + fields + R"(],"kind":"ready"})");
    EXPECT_EQ(shown(desk.call("item_page", "item:2589")), sample("item.short"));

    desk.answer(
        kItem,
        R"(["ready",["item:2589","Linen Cloth","common","c",[],["none","x"],["hidden"],[1,"t","s"]]])");
    EXPECT_EQ(shown(desk.call("item_page", "item:2589")),
              std::string(kShape) + "invalid length 8, expected struct ItemPage with 9 elements");
}

}  // namespace
}  // namespace items_test
