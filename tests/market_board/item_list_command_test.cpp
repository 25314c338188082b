// item_list through the dispatcher, as the page calls it, against the stand-in service.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "support/desk_fixture.hpp"

namespace {

using ItemListCommand = tavik::testing::DeskFixture;

std::string read_whole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot open " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A sample answer of the stand-in, without its closing line break.
std::string sample(const std::string& name) {
    auto text = read_whole(TAVIK_SOURCE_DIR "/tests/standin/samples/v1/views/" + name + ".json");
    if (text.ends_with('\n')) text.pop_back();
    return text;
}

std::string failed(std::string_view kind, std::string_view detail) {
    return R"({"err":{"kind":")" + std::string(kind) + R"(","detail":)" +
           tavik::json::write(std::string(detail)) + "}}";
}

std::string refused(std::string_view refusal) {
    return R"({"err":)" + tavik::json::write(std::string(refusal)) + "}";
}

const std::string kShape = "Tavik's server answered in a shape the companion does not know: ";
const std::string kFirstAsk = R"({"sort":"sales","asked":""})";

TEST_F(ItemListCommand, TheFirstAskIsSentAsItStandsAndTheListComesBack) {
    open();
    EXPECT_EQ(invoke("item_list", kFirstAsk), R"({"ok":)" + sample("items") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/items");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, kFirstAsk);
}

// The search text goes out exactly as typed; only JSON's own escapes change it.
TEST_F(ItemListCommand, AsksInAnyFormAreSentInTheOneForm) {
    struct Case {
        std::string arguments;
        std::string body;
    };
    const std::vector<Case> cases = {
        {R"({"asked":"  Rune\"cloth\\ ","sort":{"price":null},"page":3})",
         R"({"sort":"price","asked":"  Rune\"cloth\\ "})"},
        {R"({"sort":"name","asked":"Ärger\u0001\t/é"})",
         "{\"sort\":\"name\",\"asked\":\"Ärger\\u0001\\t/é\"}"},
        {R"({"sort":"demand","asked":"THORIUM"})", R"({"sort":"demand","asked":"THORIUM"})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_EQ(invoke("item_list", c.arguments), R"({"ok":)" + sample("items") + "}");
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u) << c.arguments;
        EXPECT_EQ(requests[0].body, c.body) << c.arguments;
    }
}

TEST_F(ItemListCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string arguments;
        std::string refusal;
    };
    const std::string sorts =
        "expected one of `sales`, `profit`, `stock`, `demand`, `price`, `name`";
    const std::string sort = "invalid args `sort` for command `item_list`: ";
    const std::vector<Case> cases = {
        {"{}", sort + "command item_list missing required key sort"},
        {R"({"asked":5})", sort + "command item_list missing required key sort"},
        {R"(["sales",""])", sort + "command item_list missing required key sort"},
        {R"({"sort":"sales"})",
         "invalid args `asked` for command `item_list`: command item_list missing required key asked"},
        {R"({"sort":7,"asked":""})", sort + "invalid type: integer `7`, expected string or map"},
        {R"({"sort":{},"asked":""})", sort + "invalid value: map, expected map with a single key"},
        {R"({"sort":{"price":null,"name":null},"asked":""})",
         sort + "invalid value: map, expected map with a single key"},
        {R"({"sort":{"price":1},"asked":""})", sort + "invalid type: integer `1`, expected unit"},
        {R"({"sort":{"price":{}},"asked":""})", sort + "invalid type: map, expected unit"},
        {R"({"sort":"Price","asked":""})", sort + "unknown variant `Price`, " + sorts},
        {R"({"sort":{"Price":1},"asked":""})", sort + "unknown variant `Price`, " + sorts},
        {R"({"sort":"price ","asked":""})", sort + "unknown variant `price `, " + sorts},
        {R"({"sort":"sales","asked":null})",
         "invalid args `asked` for command `item_list`: invalid type: null, expected a string"},
        {R"({"sort":"sales","asked":5})",
         "invalid args `asked` for command `item_list`: invalid type: integer `5`, expected a "
         "string"},
        // The first argument that fails is the one named.
        {R"({"sort":"Sales","asked":5})", sort + "unknown variant `Sales`, " + sorts},
    };
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke("item_list", c.arguments), refused(c.refusal)) << c.arguments;
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ItemListCommand, EveryFormOfTheListReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const std::string state = R"({"title":"No scan yet","body":"b","steps":["one","two"]})";
    const std::vector<Case> cases = {
        {read_whole(TAVIK_SOURCE_DIR "/tests/market_board/answers/items.noncanonical.json"),
         R"({"ok":)" + sample("items") + "}"},
        {R"({"empty":{"steps":["one","two"],"body":"b","title":"No scan yet","tip":1},"kind":"empty"})",
         R"({"ok":{"kind":"empty","empty":)" + state + "}}"},
        {R"(["empty",)" + state + "]", R"({"ok":{"kind":"empty","empty":)" + state + "}}"},
        {R"(["ready",["Nothing matches",[],[]]])",
         R"({"ok":{"kind":"ready","list":{"shown":"Nothing matches","columns":[],"rows":[]}}})"},
        {R"(["ready",["Nothing matches",[]]])",
         failed("account", kShape + "invalid length 2, expected struct ItemList with 3 elements")},
        {R"({"kind":"full","list":{}})",
         failed(
             "account",
             kShape + "unknown variant `full`, expected `ready` or `empty` at line 1 column 14")},
        {R"({"list":{"shown":"s","columns":[],"rows":[]}})",
         failed("account", kShape + "missing field `kind` at line 1 column 45")},
        {"null", failed("account", kShape + "invalid type: null, expected internally tagged enum "
                                            "ItemListAnswer at line 1 column 4")},
        {R"({"kind":"ready","list":{"shown":"s","columns":[{"kind":"sortable","label":"P","hint":"h","sort":"Price","state":"other"}],"rows":[]}})",
         failed("account", kShape + "unknown variant `Price`, expected one of `sales`, `profit`, "
                                    "`stock`, `demand`, `price`, `name`")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/items", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("item_list", kFirstAsk), c.page) << c.answer;
    }
}

TEST_F(ItemListCommand, FailuresOfTheScreenReachThePageAsCommandErrors) {
    open(std::nullopt);
    EXPECT_EQ(invoke("item_list", kFirstAsk),
              failed("server", "Sign in to Tavik to see the market."));
    EXPECT_TRUE(standin.requests().empty());

    open();
    standin.script("POST", "/v1/views/items",
                   {.status = 503, .body = R"({"kind":"busy","says":"Down for upkeep."})"}, 1);
    EXPECT_EQ(invoke("item_list", kFirstAsk), failed("server", "Down for upkeep."));
    tavik::test::StandinAnswer closed;
    closed.act = tavik::test::StandinAnswer::Act::close;
    standin.script("POST", "/v1/views/items", closed, 1);
    EXPECT_EQ(invoke("item_list", kFirstAsk),
              failed("server",
                     "Tavik's server cannot be reached. Check your internet connection; Tavik "
                     "tries again by itself."));
}

}  // namespace
