// shuffle_board, shuffle_profession and shuffle_batch through the dispatcher, as the page calls
// them, against the stand-in service.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "support/desk_fixture.hpp"

namespace {

using ShuffleCommands = tavik::testing::DeskFixture;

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

std::string ok(const std::string& answer) {
    return R"({"ok":)" + answer + "}";
}

std::string unreadable(const std::string& reason) {
    return R"({"err":{"kind":"account","detail":)" +
           tavik::json::write("Tavik's server answered in a shape the companion does not know: " +
                              reason) +
           "}}";
}

std::string refused(const std::string& text) {
    return R"({"err":)" + tavik::json::write(text) + "}";
}

constexpr std::string_view kSignIn =
    R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})";

const std::string kEmpty = R"({"title":"t","body":"b","steps":["one","two"]})";

struct Case {
    std::string answer;
    std::string page;
};

TEST_F(ShuffleCommands, TheBoardIsAskedWithoutABodyAndComesBackAsItStands) {
    open();
    for (const auto* name : {"shuffles", "shuffles.none"}) {
        standin.reset();
        standin.script("GET", "/v1/views/shuffles", {.body = sample(name)}, 1);
        EXPECT_EQ(invoke("shuffle_board"), ok(sample(name))) << name;
    }
    // Whatever the page passes is not read.
    EXPECT_EQ(invoke("shuffle_board", R"({"sort":"nonsense","profession":7})"),
              ok(sample("shuffles")));
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].target, "/v1/views/shuffles");
    EXPECT_EQ(requests[1].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[1].body, "");
}

TEST_F(ShuffleCommands, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    const std::string board =
        R"({"title":"t","says":"s","top":{"title":"Best","headings":["Shuffle"],"rows":[],"none":"None pay."},"cards":[{"profession":"mining","name":"Mining","holds":"2","pays":"no"}]})";
    const std::string ready = R"({"kind":"ready","board":)" + board + "}";
    const std::vector<Case> cases = {
        {read_whole(TAVIK_SOURCE_DIR "/tests/shuffles/answers/board.noncanonical.json"),
         ok(sample("shuffles"))},
        {R"({"board":{"cards":[{"pays":{"no":{}},"holds":"2","name":"Mining","profession":"mining","x":1}],"top":["Best",["Shuffle"],[],"None pay."],"says":"s","title":"t","y":[]},"z":null,"kind":"ready"})",
         ok(ready)},
        {R"(["ready",)" + board + "]\n", ok(ready)},
        {R"({"empty":{"steps":["one","two"],"body":"b","title":"t"},"kind":"empty"})",
         ok(R"({"kind":"empty","empty":)" + kEmpty + "}")},
        {R"(["ready",)" + board + ",1]",
         unreadable("invalid length 2, expected 1 element in sequence")},
        {R"(["ready"])",
         unreadable(
             "invalid length 0, expected struct variant ShuffleAnswer::Ready with 1 element")},
        {R"({"board":)" + board + "}",
         unreadable("missing field `kind` at line 1 column " + std::to_string(board.size() + 10))},
        {R"({"kind":"ready","kind":"ready","board":)" + board + "}",
         unreadable("duplicate field `kind` at line 1 column 22")},
        {R"({"kind":0,"board":)" + board + "}",
         unreadable("invalid type: integer `0`, expected variant identifier at line 1 column 9")},
        {R"({"kind":"Ready","board":)" + board + "}",
         unreadable("unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15")},
        {R"({"kind":"ready"})", unreadable("missing field `board`")},
        {R"({"kind":"ready","board":)" + board + R"(,"board":)" + board + "}",
         unreadable("duplicate field `board`")},
        {"", unreadable("EOF while parsing a value at line 1 column 0")},
        {ready + " {}",
         unreadable("trailing characters at line 1 column " + std::to_string(ready.size() + 2))},
    };
    open();
    for (const auto& c : cases) {
        standin.script("GET", "/v1/views/shuffles", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("shuffle_board"), c.page) << c.answer;
    }
}

TEST_F(ShuffleCommands, RefusalsOfTheService) {
    open();
    standin.script("GET", "/v1/views/shuffles",
                   {.status = 503, .body = R"({"kind":"busy","says":"Down for upkeep."})"}, 1);
    EXPECT_EQ(invoke("shuffle_board"), R"({"err":{"kind":"server","detail":"Down for upkeep."}})");
    EXPECT_TRUE(logs.with("refused a screen").empty());
    standin.script("POST", "/v1/views/batch",
                   {.status = 501, .body = R"({"kind":"broken","says":"Not built."})"}, 1);
    EXPECT_EQ(invoke("shuffle_batch", R"({"key":"k","crafts":9})"),
              R"({"err":{"kind":"server","detail":"Not built."}})");
    EXPECT_EQ(logs.with("refused a screen").size(), 1u);

    standin.script("POST", "/v1/views/profession",
                   {.status = 401, .body = R"({"kind":"sign_in","says":"Who are you?"})"}, 1);
    EXPECT_EQ(invoke("shuffle_profession", R"({"profession":"fishing","sort":"most_each"})"),
              kSignIn);
    standin.reset();
    EXPECT_EQ(invoke("shuffle_board"), kSignIn);
    EXPECT_EQ(invoke("shuffle_profession", R"({"profession":"fishing","sort":"most_each"})"),
              kSignIn);
    EXPECT_EQ(invoke("shuffle_batch", R"({"key":"k","crafts":9})"), kSignIn);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ShuffleCommands, AProfessionIsAskedInTheOneFormWhateverThePageSent) {
    const std::vector<Case> cases = {
        {R"({"profession":"fishing","sort":"most_each"})",
         R"({"profession":"fishing","sort":"most_each"})"},
        {R"({"sort":{"fewest_steps":null},"profession":{"first_aid":null},"page":3})",
         R"({"profession":"first_aid","sort":"fewest_steps"})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_EQ(invoke("shuffle_profession", c.answer), ok(sample("profession"))) << c.answer;
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].target, "/v1/views/profession");
        EXPECT_EQ(requests[0].header("content-type"), "application/json");
        EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
        EXPECT_EQ(requests[0].body, c.page);
    }
}

TEST_F(ShuffleCommands, UnreadableProfessionArgumentsAreRefusedBeforeAnythingIsSent) {
    const std::string prefix = "invalid args `profession` for command `shuffle_profession`: ";
    const std::string sort = "invalid args `sort` for command `shuffle_profession`: ";
    const std::vector<Case> cases = {
        {"{}", prefix + "command shuffle_profession missing required key profession"},
        {"[]", prefix + "command shuffle_profession missing required key profession"},
        {R"({"profession":"fishing"})", sort + "command shuffle_profession missing required key sort"},
        {R"({"profession":"Fishing","sort":"MOST_EACH"})",
         prefix + "unknown variant `Fishing`, expected one of `alchemy`, `blacksmithing`, "
                  "`cooking`, `enchanting`, `engineering`, `first_aid`, `fishing`, `herbalism`, "
                  "`leatherworking`, `mining`, `skinning`, `tailoring`"},
        {R"({"profession":"fishing","sort":"MOST_EACH"})",
         sort + "unknown variant `MOST_EACH`, expected `most_each` or `fewest_steps`"},
        {R"({"profession":{"fishing":{}},"sort":"most_each"})",
         prefix + "invalid type: map, expected unit"},
        {R"({"profession":{},"sort":"most_each"})",
         prefix + "invalid value: map, expected map with a single key"},
        {R"({"profession":6,"sort":"most_each"})",
         prefix + "invalid type: integer `6`, expected string or map"},
    };
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke("shuffle_profession", c.answer), refused(c.page)) << c.answer;
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ShuffleCommands, EveryFormOfAProfessionPageReachesThePageInTheOneForm) {
    const std::string page = sample("profession.none");
    const std::string body =
        page.substr(std::string_view(R"({"kind":"ready","page":)").size(), page.size() - 24);
    const std::vector<Case> cases = {
        {read_whole(TAVIK_SOURCE_DIR "/tests/shuffles/answers/profession.noncanonical.json"),
         ok(sample("profession"))},
        {R"({"page":)" + body + R"(,"kind":"ready","more":[1]})" + "\n", ok(page)},
        {R"(["empty",{"steps":["one","two"],"body":"b","title":"t"}])",
         ok(R"({"kind":"empty","empty":)" + kEmpty + "}")},
        {R"({"kind":"empty","empty":)" + kEmpty + "}{}",
         unreadable("trailing characters at line 1 column " + std::to_string(kEmpty.size() + 26))},
        {R"({"kind":"ready","page":{"profession":"fishing","name":"n","back":"b","says":"s","sort_label":"l","sorts":[],"shuffles":["none","x"]}})",
         unreadable("missing field `how`")},
        {R"(["ready"])",
         unreadable(
             "invalid length 0, expected struct variant ProfessionAnswer::Ready with 1 element")},
        {R"("ready")", unreadable("invalid type: string \"ready\", expected internally tagged enum "
                                  "ProfessionAnswer at line 1 column 7")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/profession", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("shuffle_profession", R"({"profession":"enchanting","sort":"most_each"})"),
                  c.page)
            << c.answer;
    }
}

TEST_F(ShuffleCommands, ABatchIsAskedWithTheKeyAndCountAsThePagePassedThem) {
    const std::vector<Case> cases = {
        {R"({"key":"enchanting:essence","crafts":3})",
         R"({"key":"enchanting:essence","crafts":3})"},
        {R"({"crafts":0,"key":""})", R"({"key":"","crafts":0})"},
        {R"({"key":"a\"b\\c\u0001 ½","crafts":4294967295})",
         R"({"key":"a\"b\\c\u0001 ½","crafts":4294967295})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_EQ(invoke("shuffle_batch", c.answer), ok(sample("batch"))) << c.answer;
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].target, "/v1/views/batch");
        EXPECT_EQ(requests[0].header("content-type"), "application/json");
        EXPECT_EQ(requests[0].body, c.page);
    }
}

TEST_F(ShuffleCommands, UnreadableBatchArgumentsAreRefusedBeforeAnythingIsSent) {
    const std::string key = "invalid args `key` for command `shuffle_batch`: ";
    const std::string crafts = "invalid args `crafts` for command `shuffle_batch`: ";
    const std::vector<Case> cases = {
        {R"({"crafts":3})", key + "command shuffle_batch missing required key key"},
        {R"({"key":"k"})", crafts + "command shuffle_batch missing required key crafts"},
        {R"({"key":7,"crafts":-1})", key + "invalid type: integer `7`, expected a string"},
        {R"({"key":"k","crafts":4294967296})",
         crafts + "invalid value: integer `4294967296`, expected u32"},
        {R"({"key":"k","crafts":-1})", crafts + "invalid value: integer `-1`, expected u32"},
        {R"({"key":"k","crafts":2.5})",
         crafts + "invalid type: floating point `2.5`, expected u32"},
        {R"({"key":"k","crafts":3.0})",
         crafts + "invalid type: floating point `3.0`, expected u32"},
        {R"({"key":"k","crafts":1e2})",
         crafts + "invalid type: floating point `100.0`, expected u32"},
        {R"({"key":"k","crafts":"3"})", crafts + "invalid type: string \"3\", expected u32"},
        {R"({"key":"k","crafts":null})", crafts + "invalid type: null, expected u32"},
        {R"({"key":"k","crafts":true})", crafts + "invalid type: boolean `true`, expected u32"},
    };
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke("shuffle_batch", c.answer), refused(c.page)) << c.answer;
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ShuffleCommands, EveryFormOfABatchAnswerReachesThePageInTheOneForm) {
    const std::vector<Case> cases = {
        // Another count than the one asked is the service's to give.
        {R"({"batch":{"receipt":[],"crafts":"12","x":1},"kind":"ready"})",
         ok(R"({"kind":"ready","batch":{"crafts":"12","receipt":[]}})")},
        {R"({"says":"Only 2.","kind":"short","batch":7})",
         ok(R"({"kind":"short","says":"Only 2."})")},
        {R"(["gone","Gone."])"
         " \t\r\n",
         ok(R"({"kind":"gone","says":"Gone."})")},
        {R"(["empty",["t","b",[]]])",
         ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
        {sample("batch.short"), ok(sample("batch.short"))},
        {sample("batch.gone"), ok(sample("batch.gone"))},
        {R"(["gone"])",
         unreadable("invalid length 0, expected struct variant BatchAnswer::Gone with 1 element")},
        {R"({"kind":"short"})", unreadable("missing field `says`")},
        {R"({"kind":"none","says":"x"})",
         unreadable("unknown variant `none`, expected one of `ready`, `short`, `gone`, `empty` at "
                    "line 1 column 14")},
        {R"({"kind":"gone","says":"x"},)", unreadable("trailing characters at line 1 column 27")},
        {"null", unreadable("invalid type: null, expected internally tagged enum BatchAnswer at "
                            "line 1 column 4")},
        {"[]", unreadable("missing field `kind` at line 1 column 2")},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/batch", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("shuffle_batch", R"({"key":"k","crafts":3})"), c.page) << c.answer;
    }
}

}  // namespace
