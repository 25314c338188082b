// item_list through the dispatcher, as the page calls it, against the stand-in service.

#include <string>

#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using ItemListCommand = ScreenCommandFixture;

const ScreenCommand kItems{.command = "item_list",
                           .method = "POST",
                           .path = "/v1/views/items",
                           .first_ask = R"({"sort":"sales","asked":""})",
                           .sample = "items"};

TEST_F(ItemListCommand, TheFirstAskIsSentAsItStandsAndTheListComesBack) {
    open();
    // Each pair gives what the page passes and the body the service should receive. The opening
    // search is already in the canonical form, so it is sent unchanged.
    expect_asks(kItems, {{kItems.first_ask, kItems.first_ask}});
}

// The search text goes out exactly as typed; only JSON's own escapes change it.
TEST_F(ItemListCommand, AsksInAnyFormAreSentInTheOneForm) {
    open();
    expect_asks(kItems, {
                            {R"({"asked":"  Rune\"cloth\\ ","sort":{"price":null},"page":3})",
                             R"({"sort":"price","asked":"  Rune\"cloth\\ "})"},
                            {R"({"sort":"name","asked":"Ärger\u0001\t/é"})",
                             "{\"sort\":\"name\",\"asked\":\"Ärger\\u0001\\t/é\"}"},
                            {R"({"sort":"demand","asked":"THORIUM"})",
                             R"({"sort":"demand","asked":"THORIUM"})"},
                        });
}

TEST_F(ItemListCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    const std::string sorts =
        "expected one of `sales`, `profit`, `stock`, `demand`, `price`, `name`";
    // An array of arguments is refused as if sort were absent, so arguments must come as an
    // object.
    const std::string missing = "command item_list missing required key ";
    open();
    // Each triple holds the arguments, the key the refusal names and its message. {"asked":5} is
    // refused for the absent sort, not for the number in asked. A sort given as a map is taken
    // only with a null value, so {} as that value is refused as not a unit. Variant names must
    // match exactly: case and a trailing space both count.
    expect_rejected(
        kItems,
        {
            {"{}", "sort", missing + "sort"},
            {R"({"asked":5})", "sort", missing + "sort"},
            {R"(["sales",""])", "sort", missing + "sort"},
            {R"({"sort":"sales"})", "asked", missing + "asked"},
            {R"({"sort":7,"asked":""})", "sort",
             "invalid type: integer `7`, expected string or map"},
            {R"({"sort":{},"asked":""})", "sort",
             "invalid value: map, expected map with a single key"},
            {R"({"sort":{"price":null,"name":null},"asked":""})", "sort",
             "invalid value: map, expected map with a single key"},
            {R"({"sort":{"price":1},"asked":""})", "sort",
             "invalid type: integer `1`, expected unit"},
            {R"({"sort":{"price":{}},"asked":""})", "sort", "invalid type: map, expected unit"},
            {R"({"sort":"Price","asked":""})", "sort", "unknown variant `Price`, " + sorts},
            {R"({"sort":{"Price":1},"asked":""})", "sort", "unknown variant `Price`, " + sorts},
            {R"({"sort":"price ","asked":""})", "sort", "unknown variant `price `, " + sorts},
            {R"({"sort":"sales","asked":null})", "asked", "invalid type: null, expected a string"},
            {R"({"sort":"sales","asked":5})", "asked",
             "invalid type: integer `5`, expected a string"},
            // The first argument that fails is the one named.
            {R"({"sort":"Sales","asked":5})", "sort", "unknown variant `Sales`, " + sorts},
        });
}

TEST_F(ItemListCommand, EveryFormOfTheListReachesThePageInTheOneForm) {
    const std::string state = R"({"title":"No scan yet","body":"b","steps":["one","two"]})";
    open();
    // Each pair holds a service body and what the page gets. Array forms, members out of order and
    // extra keys such as tip all reach the page as the one canonical object. Errors at the
    // answer's own tag end with a line and a column. For `{"kind":"full"`, column 14 is the last
    // character of the bad tag. Errors inside the list, such as a bad column sort, carry no
    // position.
    expect_answers(
        kItems,
        {
            {test_file("market_board/answers/items.noncanonical.json"), ok(sample("items"))},
            {R"({"empty":{"steps":["one","two"],"body":"b","title":"No scan yet","tip":1},"kind":"empty"})",
             ok(R"({"kind":"empty","empty":)" + state + "}")},
            {R"(["empty",)" + state + "]", ok(R"({"kind":"empty","empty":)" + state + "}")},
            {R"(["ready",["Nothing matches",[],[]]])",
             ok(R"({"kind":"ready","list":{"shown":"Nothing matches","columns":[],"rows":[]}})")},
            {R"(["ready",["Nothing matches",[]]])",
             unreadable("invalid length 2, expected struct ItemList with 3 elements")},
            {R"({"kind":"full","list":{}})",
             unreadable("unknown variant `full`, expected `ready` or `empty` at line 1 column 14")},
            {R"({"list":{"shown":"s","columns":[],"rows":[]}})",
             unreadable("missing field `kind` at line 1 column 45")},
            {"null", unreadable("invalid type: null, expected internally tagged enum "
                                "ItemListAnswer at line 1 column 4")},
            {R"({"kind":"ready","list":{"shown":"s","columns":[{"kind":"sortable","label":"P","hint":"h","sort":"Price","state":"other"}],"rows":[]}})",
             unreadable("unknown variant `Price`, expected one of `sales`, `profit`, `stock`, "
                        "`demand`, `price`, `name`")},
        });
}

TEST_F(ItemListCommand, FailuresOfTheScreenReachThePageAsCommandErrors) {
    // Without a sign-in the call fails with kSignedOut, and no request reaches the service.
    open(std::nullopt);
    EXPECT_EQ(call(kItems), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());

    open();
    // expect_status_classes is the shared check of how the service's status answers reach the page
    // for this command.
    expect_status_classes(kItems);
}

}  // namespace
}  // namespace tavik::testing
