// flip_board through the dispatcher, as the page calls it, against the stand-in service.

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "json/write.hpp"
#include "support/desk_fixture.hpp"

namespace {

using tavik::test::StandinAnswer;
using FlipBoardCommand = tavik::testing::DeskFixture;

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

constexpr std::string_view kFirstAsk =
    R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}})";

TEST_F(FlipBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    EXPECT_EQ(invoke("flip_board", std::string(kFirstAsk)), R"({"ok":)" + sample("flips") + "}");
    const auto requests = standin.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/v1/views/flips");
    EXPECT_EQ(requests[0].header("content-type"), "application/json");
    EXPECT_EQ(requests[0].header("authorization"), "Bearer token-1");
    EXPECT_EQ(requests[0].body, kFirstAsk);
}

TEST_F(FlipBoardCommand, AsksInAnyFormAreSentInTheOneForm) {
    struct Case {
        std::string arguments;
        std::string body;
    };
    const std::vector<Case> cases = {
        {R"({"filters":{"pace":"ten","on":["only_profitable","only_profitable"],"kind":"set"},"within":{"within":"day","kind":"set"},"show":["tactic","cure_hide"],"page":1})",
         R"({"show":{"kind":"tactic","tactic":"cure_hide"},"within":{"kind":"set","within":"day"},"filters":{"kind":"set","on":["only_profitable","only_profitable"],"pace":"ten","price":"any","stock":"any"}})"},
        {R"({"show":{"profession":{"first_aid":null},"kind":"profession"},"within":["set","hour"],"filters":["set",[],"one"]})",
         R"({"show":{"kind":"profession","profession":"first_aid"},"within":{"kind":"set","within":"hour"},"filters":{"kind":"set","on":[],"pace":"one","price":"any","stock":"any"}})"},
        {R"({"show":{"kind":"auction_house","tactic":"nonsense"},"within":{"kind":"kept","within":"fortnight"},"filters":{"kind":"defaults","on":"half","pace":17}})",
         R"({"show":{"kind":"auction_house"},"within":{"kind":"kept"},"filters":{"kind":"defaults"}})"},
        {R"({"show":["all"],"within":["kept"],"filters":{"kind":"set","on":[],"stock":{"hundred":null},"price":"fifty_gold"}})",
         R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"set","on":[],"pace":"any","price":"fifty_gold","stock":"hundred"}})"},
    };
    open();
    for (const auto& c : cases) {
        standin.reset();
        EXPECT_TRUE(invoke("flip_board", c.arguments).starts_with(R"({"ok":{"kind":"ready")"));
        const auto requests = standin.requests();
        ASSERT_EQ(requests.size(), 1u) << c.arguments;
        EXPECT_EQ(requests[0].body, c.body) << c.arguments;
    }
}

TEST_F(FlipBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    struct Case {
        std::string arguments;
        std::string refusal;
    };
    const std::string all = R"("show":{"kind":"all"})";
    const std::string kept = R"("within":{"kind":"kept"})";
    const std::string defaults = R"("filters":{"kind":"defaults"})";
    const std::vector<Case> cases = {
        {"{}", "invalid args `show` for command `flip_board`: command flip_board missing required key show"},
        {"{" + all + "}",
         "invalid args `within` for command `flip_board`: command flip_board missing required key within"},
        {"{" + all + "," + kept + "}",
         "invalid args `filters` for command `flip_board`: command flip_board missing required key filters"},
        {R"({"show":"all",)" + kept + "," + defaults + "}",
         "invalid args `show` for command `flip_board`: invalid type: string \"all\", expected "
         "internally tagged enum Show"},
        // Only the answer may number a tag; the page's arguments carry words.
        {R"({"show":{"kind":3,"tactic":"price_gap"},)" + kept + "," + defaults + "}",
         "invalid args `show` for command `flip_board`: invalid type: integer `3`, expected "
         "variant "
         "identifier"},
        {"{" + all + R"(,"within":"kept",)" + defaults + "}",
         "invalid args `within` for command `flip_board`: invalid type: string \"kept\", expected "
         "internally tagged enum WithinAsk"},
        {"{" + all + R"(,"within":{"kind":"set","within":"Day"},)" + defaults + "}",
         "invalid args `within` for command `flip_board`: unknown variant `Day`, expected one of "
         "`hour`, `two_hours`, `four_hours`, `eight_hours`, `twelve_hours`, `day`"},
        {"{" + all + "," + kept + R"(,"filters":{"kind":1,"on":[]}})",
         "invalid args `filters` for command `flip_board`: invalid type: integer `1`, expected "
         "variant identifier"},
        {"{" + all + "," + kept + R"(,"filters":{"kind":"set"}})",
         "invalid args `filters` for command `flip_board`: missing field `on`"},
        // The first argument that fails is the one named.
        {R"({"show":7,"within":7,"filters":7})",
         "invalid args `show` for command `flip_board`: invalid type: integer `7`, expected "
         "internally tagged enum Show"},
    };
    open();
    for (const auto& c : cases) {
        EXPECT_EQ(invoke("flip_board", c.arguments),
                  R"({"err":)" + tavik::json::write(c.refusal) + "}")
            << c.arguments;
    }
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FlipBoardCommand, AnUnreadableArgumentIsReportedEvenWhenNobodyIsSignedIn) {
    open(std::nullopt);
    EXPECT_EQ(
        invoke(
            "flip_board",
            R"({"show":{"kind":"all"},"within":{"kind":"kept"},"filters":{"kind":"set","on":[],"pace":"Half"}})"),
        R"({"err":"invalid args `filters` for command `flip_board`: unknown variant `Half`, expected one of `any`, `half`, `one`, `two`, `five`, `ten`"})");
    EXPECT_EQ(invoke("flip_board", std::string(kFirstAsk)),
              R"({"err":{"kind":"server","detail":"Sign in to Tavik to see the market."}})");
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(FlipBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    struct Case {
        std::string answer;
        std::string page;
    };
    const auto empty = sample("flips.empty");
    const std::string_view head = R"({"kind":"empty","empty":)";
    const std::string state = empty.substr(head.size(), empty.size() - head.size() - 1);
    const std::vector<Case> cases = {
        {read_whole(TAVIK_SOURCE_DIR "/tests/flips/answers/board.noncanonical.json"),
         R"({"ok":)" + sample("flips") + "}"},
        {sample("flips.none"), R"({"ok":)" + sample("flips.none") + "}"},
        // The tag last, and a member of the other variant that is never read.
        {R"({"board":7,"empty":)" + state + R"(,"kind":"empty"})", R"({"ok":)" + empty + "}"},
        {R"(["empty",{"steps":[],"body":"b","title":"t"}])"
         "\r\n",
         R"({"ok":{"kind":"empty","empty":{"title":"t","body":"b","steps":[]}}})"},
        {R"({"kind":0,"empty":{"title":"t","body":"b","steps":[]}})",
         R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: invalid type: integer `0`, expected variant identifier at line 1 column 9"}})"},
        {R"({"kind":"ready"})",
         R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: missing field `board`"}})"},
        {empty + " x",
         R"({"err":{"kind":"account","detail":"Tavik's server answered in a shape the companion does not know: trailing characters at line 1 column )" +
             std::to_string(empty.size() + 2) + R"("}})"},
    };
    open();
    for (const auto& c : cases) {
        standin.script("POST", "/v1/views/flips", {.body = c.answer}, 1);
        EXPECT_EQ(invoke("flip_board", std::string(kFirstAsk)), c.page) << c.answer;
    }
}

}  // namespace
