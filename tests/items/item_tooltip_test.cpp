#include "service_desk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace items_test {
namespace {

constexpr std::string_view kTooltip = "/v1/views/tooltip";
// Every refusal reaches the page as this account-kind prefix followed by the exact reader message.
constexpr std::string_view kShape =
    "account: Tavik's server answered in a shape the companion does not know: ";

TEST(ItemTooltip, SamplesReachThePageUnchanged) {
    ServiceDesk desk;
    EXPECT_EQ(shown(desk.call("item_tooltip", "item:14047")), sample("tooltip"));
    for (const auto name : {"tooltip", "tooltip.missing"}) {
        SCOPED_TRACE(name);
        desk.answer(kTooltip, sample(name));
        EXPECT_EQ(shown(desk.call("item_tooltip", "item:14047")), sample(name));
    }
}

TEST(ItemTooltip, AnyAcceptedFormReachesThePageCanonical) {
    struct Case {
        std::string_view sent;
        std::string_view written;
    };
    const Case cases[] = {
        {R"({"tooltip":{"source":"S","lines":[],"quality":{"unknown":{}},"name":"N","sheen":1},"kind":"shown"})",
         R"({"kind":"shown","tooltip":{"name":"N","quality":"unknown","lines":[],"source":"S"}})"},
        {R"(["shown",["N","epic",[[0,"L","R",{"rare":null}],{"money":[[["3","gold"]],"3 gold"],"label":"P","kind":1}],"S"]])",
         R"({"kind":"shown","tooltip":{"name":"N","quality":"epic","lines":[{"kind":"text","left":"L","right":"R","tone":"rare"},)"
         R"({"kind":"money","label":"P","money":{"coins":[{"amount":"3","unit":"gold"}],"said":"3 gold"}}],"source":"S"}})"},
        {" [\"missing\", \"No tooltip \\\"yet\\\"\\u0021\"]\r\n",
         R"({"kind":"missing","says":"No tooltip \"yet\"!"})"},
    };
    ServiceDesk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        desk.answer(kTooltip, std::string(c.sent));
        EXPECT_EQ(shown(desk.call("item_tooltip", "k")), c.written);
    }
}

// The line tone set has no unknown word, unlike the tooltip quality set used above.
TEST(ItemTooltip, RefusalsNameTheirFaultExactly) {
    struct Case {
        std::string_view sent;
        std::string_view message;
    };
    const Case cases[] = {
        {R"({"kind":"shown","tooltip":{"quality":"rare","lines":[],"source":"s"}})",
         "missing field `name`"},
        {R"({"kind":"shown","tooltip":{"name":"n","quality":"rare","lines":[{"kind":"text","left":"l","right":"r","tone":"unknown"}],"source":"s"}})",
         "unknown variant `unknown`, expected one of `plain`, `flavor`, `poor`, `common`, "
         "`uncommon`, `rare`, `epic`, "
         "`legendary`"},
        {R"({"kind":"shown","tooltip":{"name":"n","quality":"rare","lines":[{"kind":2}],"source":"s"}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"shown","tooltip":{"name":"n","quality":"rare","lines":[["money","l"]],"source":"s"}})",
         "invalid length 1, expected struct variant TooltipLine::Money with 2 elements"},
        {R"({"kind":"shown","tooltip":["n","rare",[]]})",
         "invalid length 3, expected struct Tooltip with 4 elements"},
        {R"({"kind":"missing","says":null})", "invalid type: null, expected a string"},
        {R"({"kind":1,"says":"s"})",
         "invalid type: integer `1`, expected variant identifier at line 1 column 9"},
        {R"({"kind":"shown"})", "missing field `tooltip`"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    ServiceDesk desk;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sent);
        desk.answer(kTooltip, std::string(c.sent));
        EXPECT_EQ(shown(desk.call("item_tooltip", "k")),
                  std::string(kShape) + std::string(c.message));
    }
}

}  // namespace
}  // namespace items_test
