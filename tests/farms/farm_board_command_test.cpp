// farm_board through the dispatcher, as the page calls it, against the stand-in service.

#include <string>

#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using FarmBoardCommand = ScreenCommandFixture;

// The filter of the first ask: empty texts, kind any, no bounds, and sorted by per_kill
// descending.
constexpr std::string_view kFirstFilter =
    R"({"zone":"","kind":"any","mob":"","item":"","bounds":[],"sort":{"by":"per_kill","descending":true}})";

// The arguments of an ask with this filter and keep word, as the page writes them.
std::string ask(std::string_view filter, std::string_view keep = R"({"kind":"saved"})") {
    // Joins the texts without checking them, so malformed filter or keep text reaches the command
    // as written; keep defaults to saved.
    return R"({"filter":)" + std::string(filter) + R"(,"keep":)" + std::string(keep) + "}";
}

// first_ask is built with ask(kFirstFilter), so it matches the pair checked below.
const ScreenCommand kFarming{.command = "farm_board",
                             .method = "POST",
                             .path = "/v1/views/farming",
                             .first_ask = ask(kFirstFilter),
                             .sample = "farming"};

TEST_F(FarmBoardCommand, TheFirstAskIsSentAsItStandsAndTheBoardComesBack) {
    open();
    expect_asks(kFarming, {{kFarming.first_ask, kFarming.first_ask}});
}

TEST_F(FarmBoardCommand, AsksInAnyFormAreSentInTheOneForm) {
    open();
    // In the first case, keys in any order become the declared order, the page key drops,
    // {"elite":null} becomes the word, and an array bound becomes an object. In the last case,
    // keep given as an array keeps only its leading tag.
    expect_asks(
        kFarming,
        {
            {R"({"keep":{"kind":"asked"},"filter":{"sort":{"descending":false,"by":"level"},"item":"x","bounds":[["level","10","20"]],"mob":"y","kind":{"elite":null},"zone":"z","page":2}})",
             R"({"filter":{"zone":"z","kind":"elite","mob":"y","item":"x","bounds":[{"field":"level","from":"10","to":"20"}],"sort":{"by":"level","descending":false}},"keep":{"kind":"asked"}})"},
            // Texts go byte for byte, repeated bound fields stay, in their order.
            {ask(R"([" Duskwood","rare_elite","Wolf \"Alpha\"","é",[{"field":"kills","from":"abc","to":""},["kills","","1e3"]],["kills_for",true]])",
                 R"({"note":1,"kind":"save"})"),
             R"({"filter":{"zone":" Duskwood","kind":"rare_elite","mob":"Wolf \"Alpha\"","item":"é","bounds":[{"field":"kills","from":"abc","to":""},{"field":"kills","from":"","to":"1e3"}],"sort":{"by":"kills_for","descending":true}},"keep":{"kind":"save"}})"},
            {ask(kFirstFilter, R"(["asked",{"kind":"save"},3])"),
             ask(kFirstFilter, R"({"kind":"asked"})")},
        });
}

TEST_F(FarmBoardCommand, UnreadableArgumentsAreRefusedBeforeAnythingIsSent) {
    // The keep argument in canonical form, joined to filters that are incomplete.
    const std::string keep = R"("keep":{"kind":"saved"})";
    const std::string missing = "command farm_board missing required key ";
    open();
    // Argument objects without filter, and a number or an array in place of the object, all name
    // filter as the missing key. A filter without keep names keep. Inside keep, a bare string, a
    // capitalised tag, an integer tag and an object without kind are each refused.
    expect_rejected(
        kFarming,
        {
            {"{" + keep + "}", "filter", missing + "filter"},
            {"7", "filter", missing + "filter"},
            {"[]", "filter", missing + "filter"},
            {R"({"filter":)" + std::string(kFirstFilter) + "}", "keep", missing + "keep"},
            {R"({"filter":{"sort":{"by":"mob","descending":true}},)" + keep + "}", "filter",
             "missing field `zone`"},
            // Present keys are read, in byte order, before a missing one is named.
            {R"({"filter":{"sort":7},)" + keep + "}", "filter",
             "invalid type: integer `7`, expected struct FarmSort"},
            {R"({"filter":{"mob":1,"bounds":"level"},)" + keep + "}", "filter",
             "invalid type: string \"level\", expected a sequence"},
            {ask(R"({"zone":"","kind":{"boss":{}},"mob":"","item":"","bounds":[],"sort":["mob",true]})"),
             "filter", "invalid type: map, expected unit"},
            {ask(R"({"zone":"","kind":"any","mob":"","item":"","bounds":[["Level","",""]],"sort":["mob",true]})"),
             "filter",
             "unknown variant `Level`, expected one of `level`, `spawns`, `respawn`, `per_kill`, "
             "`chance`, `kills`, `sold`"},
            {ask(R"(["","any","","",[],["mob",true],7])"), "filter",
             "invalid length 7, expected fewer elements in array"},
            {ask(kFirstFilter, R"("saved")"), "keep",
             "invalid type: string \"saved\", expected internally tagged enum FarmKeep"},
            {ask(kFirstFilter, R"({"kind":"Save"})"), "keep",
             "unknown variant `Save`, expected one of `saved`, `asked`, `save`"},
            {ask(kFirstFilter, R"({"kind":0})"), "keep",
             "invalid type: integer `0`, expected variant identifier"},
            {ask(kFirstFilter, R"({"keep":"saved"})"), "keep", "missing field `kind`"},
            {ask(kFirstFilter, "[]"), "keep", "missing field `kind`"},
            // The first argument that fails is the one named.
            {R"({"filter":null,"keep":null})", "filter",
             "invalid type: null, expected struct FarmFilter"},
        });
}

TEST_F(FarmBoardCommand, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    // The canonical board sample; its inner object is cut out below.
    const auto board = sample("farming");
    const auto empty = sample("farming.empty");
    const std::string head = R"({"kind":"ready","board":)";
    // head is 24 characters, so for a sample of length N this takes the N-25 characters between
    // head and the final brace. It relies on the sample starting with exactly head.
    const std::string inner = board.substr(head.size(), board.size() - head.size() - 1);
    open();
    expect_answers(
        kFarming,
        {
            {test_file("farms/answers/farming.noncanonical.json"), ok(board)},
            {sample("farming.none"), ok(sample("farming.none"))},
            {R"({"board":)" + inner + R"(,"kind":"ready"})" + "\t\r\n ", ok(board)},
            {R"({"kind":"empty","board":)" + inner +
                 R"(,"empty":{"title":"t","body":"b","steps":[]}})",
             ok(R"({"kind":"empty","empty":{"title":"t","body":"b","steps":[]}})")},
            {empty, ok(empty)},
            {R"({"kind":"Ready","board":)" + inner + "}",
             unreadable(
                 "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15")},
            {R"({"kind":"ready","kind":"ready","board":)" + inner + "}",
             unreadable("duplicate field `kind` at line 1 column 22")},
            {R"({"kind":0,"board":)" + inner + "}",
             unreadable(
                 "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
            {R"({"board":)" + inner + "}", unreadable("missing field `kind` at line 1 column " +
                                                      std::to_string(inner.size() + 10))},
            {"[]", unreadable("missing field `kind` at line 1 column 2")},
            {R"(["ready"])",
             unreadable(
                 "invalid length 0, expected struct variant FarmAnswer::Ready with 1 element")},
            {R"({"kind":"ready","board":{"title":"t","says":"s","filters":[],"zone_heading":"","zones":[],"kind_heading":"","kinds":[],"mob_heading":"","item_heading":"","filter":["","any","","",[],["mob",true]]}})",
             unreadable("missing field `list`")},
            // The whole object is taken before its fields are typed, and typed before what follows.
            {R"({"kind":"ready","board":{"title":7,"says":}})",
             unreadable("expected value at line 1 column 43")},
            {R"({"kind":"ready","board":{"title":7}} x)",
             unreadable("invalid type: integer `7`, expected a string")},
            {empty + " x", unreadable("trailing characters at line 1 column " +
                                      std::to_string(empty.size() + 2))},
            {" \n ", unreadable("EOF while parsing a value at line 2 column 1")},
            {R"({"kind":"busy","says":"Down for upkeep.","retry_after_seconds":null})",
             unreadable("unknown variant `busy`, expected `ready` or `empty` at line 1 column 14")},
        });
}

// Every class of refusal, among them a 201 whose body reads as the board.
TEST_F(FarmBoardCommand, OnlyStatus200IsReadAsABoard) {
    open();
    // The same shared status-class helper that the crate and standing screens use.
    expect_status_classes(kFarming);
}

TEST_F(FarmBoardCommand, NobodySignedInSendsNothing) {
    open(std::nullopt);
    // The keep tag is checked case-sensitively even when nobody is signed in, and the rejection
    // comes before the signed-out answer.
    expect_rejected(kFarming,
                    {{ask(kFirstFilter, R"({"kind":"Saved"})"), "keep",
                      "unknown variant `Saved`, expected one of `saved`, `asked`, `save`"}});
    // A well-formed call while signed out gives kSignedOut and sends nothing.
    EXPECT_EQ(call(kFarming), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

}  // namespace
}  // namespace tavik::testing
