// shuffle_board, shuffle_profession and shuffle_batch through the dispatcher, as the page calls
// them, against the stand-in service.

#include <string>
#include <variant>

#include "platform/bridge_call.hpp"
#include "support/screen_command_fixture.hpp"

namespace tavik::testing {
namespace {

using ShuffleCommands = ScreenCommandFixture;

// The board is asked with GET and empty arguments, while the profession and batch views POST
// theirs.
const ScreenCommand kShuffles{.command = "shuffle_board",
                              .method = "GET",
                              .path = "/v1/views/shuffles",
                              .first_ask = "{}",
                              .sample = "shuffles"};
// The profession ask in the form the service receives: a string profession and a string sort.
const ScreenCommand kProfession{.command = "shuffle_profession",
                                .method = "POST",
                                .path = "/v1/views/profession",
                                .first_ask = R"({"profession":"fishing","sort":"most_each"})",
                                .sample = "profession"};
// crafts is read as an unsigned 32-bit count, as the refusals further down show.
const ScreenCommand kBatch{.command = "shuffle_batch",
                           .method = "POST",
                           .path = "/v1/views/batch",
                           .first_ask = R"({"key":"enchanting:essence","crafts":3})",
                           .sample = "batch"};

// The canonical empty answer, with fields in title, body, steps order; several cases below expect
// it nested under kind empty.
const std::string kEmpty = R"({"title":"t","body":"b","steps":["one","two"]})";

TEST_F(ShuffleCommands, TheBoardIsAskedWithoutABodyAndComesBackAsItStands) {
    open();
    // Whatever the page passes is not read.
    expect_asks(kShuffles, {{"{}", ""}, {R"({"sort":"nonsense","profession":7})", ""}});
    // Both samples pass through unchanged.
    expect_answers(kShuffles, {{sample("shuffles"), ok(sample("shuffles"))},
                               {sample("shuffles.none"), ok(sample("shuffles.none"))}});
}

// Answers in another key order, with unknown fields, or as an array of variant name and contents
// all come out as one canonical object. Wrong length, type, case, duplication, missing fields or
// trailing text is refused with the parser's message.
TEST_F(ShuffleCommands, EveryFormOfTheBoardReachesThePageInTheOneForm) {
    // The page form of a board; ready wraps it with kind first, which is the order every ok result
    // here expects.
    const std::string board =
        R"({"title":"t","says":"s","top":{"title":"Best","headings":["Shuffle"],"rows":[],"none":"None pay."},"cards":[{"profession":"mining","name":"Mining","holds":"2","pays":"no"}]})";
    const std::string ready = R"({"kind":"ready","board":)" + board + "}";
    open();
    // Worked columns: in the answer with no kind, {"board": is 9 characters, then the board, then
    // the closing brace, giving board.size() + 10. The duplicate kind ends at 1 + 6 + 1 + 7 + 1 +
    // 6 = 22. In ready + " {}", the '{' sits at ready.size() + 2.
    expect_answers(
        kShuffles,
        {
            {test_file("shuffles/answers/board.noncanonical.json"), ok(sample("shuffles"))},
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
            {R"({"board":)" + board + "}", unreadable("missing field `kind` at line 1 column " +
                                                      std::to_string(board.size() + 10))},
            {R"({"kind":"ready","kind":"ready","board":)" + board + "}",
             unreadable("duplicate field `kind` at line 1 column 22")},
            {R"({"kind":0,"board":)" + board + "}",
             unreadable(
                 "invalid type: integer `0`, expected variant identifier at line 1 column 9")},
            {R"({"kind":"Ready","board":)" + board + "}",
             unreadable(
                 "unknown variant `Ready`, expected `ready` or `empty` at line 1 column 15")},
            {R"({"kind":"ready"})", unreadable("missing field `board`")},
            {R"({"kind":"ready","board":)" + board + R"(,"board":)" + board + "}",
             unreadable("duplicate field `board`")},
            {"", unreadable("EOF while parsing a value at line 1 column 0")},
            {ready + " {}", unreadable("trailing characters at line 1 column " +
                                       std::to_string(ready.size() + 2))},
        });
}

TEST_F(ShuffleCommands, RefusalsOfTheService) {
    for (const auto& screen : {kShuffles, kBatch, kProfession}) {
        // Each screen gets a fresh open() before its checks of the service's status classes.
        open();
        expect_status_classes(screen);
    }
    // The ended sign-in is the Desk's: the other commands ask nothing either.
    EXPECT_EQ(call(kShuffles), kSignedOut);
    EXPECT_EQ(call(kBatch), kSignedOut);
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ShuffleCommands, AProfessionIsAskedInTheOneFormWhateverThePageSent) {
    open();
    // The page's arguments are rewritten into one form: keys are reordered, variants given as
    // single-key maps with null become strings, and unknown keys such as page are dropped.
    expect_asks(kProfession,
                {
                    {R"({"profession":"fishing","sort":"most_each"})",
                     R"({"profession":"fishing","sort":"most_each"})"},
                    {R"({"sort":{"fewest_steps":null},"profession":{"first_aid":null},"page":3})",
                     R"({"profession":"first_aid","sort":"fewest_steps"})"},
                });
}

TEST_F(ShuffleCommands, UnreadableProfessionArgumentsAreRefusedBeforeAnythingIsSent) {
    const std::string missing = "command shuffle_profession missing required key ";
    open();
    // Missing keys are reported in profession-then-sort order, even for a non-object like [].
    // Variant names are case-sensitive. A single-key map is accepted only with a unit value, an
    // empty map is refused, and numbers are refused.
    expect_rejected(
        kProfession,
        {
            {"{}", "profession", missing + "profession"},
            {"[]", "profession", missing + "profession"},
            {R"({"profession":"fishing"})", "sort", missing + "sort"},
            {R"({"profession":"Fishing","sort":"MOST_EACH"})", "profession",
             "unknown variant `Fishing`, expected one of `alchemy`, `blacksmithing`, `cooking`, "
             "`enchanting`, `engineering`, `first_aid`, `fishing`, `herbalism`, "
             "`leatherworking`, `mining`, `skinning`, `tailoring`"},
            {R"({"profession":"fishing","sort":"MOST_EACH"})", "sort",
             "unknown variant `MOST_EACH`, expected `most_each` or `fewest_steps`"},
            {R"({"profession":{"fishing":{}},"sort":"most_each"})", "profession",
             "invalid type: map, expected unit"},
            {R"({"profession":{},"sort":"most_each"})", "profession",
             "invalid value: map, expected map with a single key"},
            {R"({"profession":6,"sort":"most_each"})", "profession",
             "invalid type: integer `6`, expected string or map"},
        });
}

TEST_F(ShuffleCommands, EveryFormOfAProfessionPageReachesThePageInTheOneForm) {
    const std::string page = sample("profession.none");
    // Strips the leading {"kind":"ready","page": (23 characters) and the final closing brace, so
    // the count page.size() - 24 leaves only the page object. This needs the sample to end in
    // exactly that one brace.
    const std::string body =
        page.substr(std::string_view(R"({"kind":"ready","page":)").size(), page.size() - 24);
    open();
    // The trailing-text column comes from {"kind":"empty","empty": (24 characters), then kEmpty,
    // then '}', which puts the stray '{' at kEmpty.size() + 26.
    expect_answers(
        kProfession,
        {
            {test_file("shuffles/answers/profession.noncanonical.json"), ok(sample("profession"))},
            {R"({"page":)" + body + R"(,"kind":"ready","more":[1]})" + "\n", ok(page)},
            {R"(["empty",{"steps":["one","two"],"body":"b","title":"t"}])",
             ok(R"({"kind":"empty","empty":)" + kEmpty + "}")},
            {R"({"kind":"empty","empty":)" + kEmpty + "}{}",
             unreadable("trailing characters at line 1 column " +
                        std::to_string(kEmpty.size() + 26))},
            {R"({"kind":"ready","page":{"profession":"fishing","name":"n","back":"b","says":"s","sort_label":"l","sorts":[],"shuffles":["none","x"]}})",
             unreadable("missing field `how`")},
            {R"(["ready"])",
             unreadable("invalid length 0, expected struct variant ProfessionAnswer::Ready with "
                        "1 element")},
            {R"("ready")", unreadable("invalid type: string \"ready\", expected internally tagged "
                                      "enum ProfessionAnswer at line 1 column 7")},
        });
}

TEST_F(ShuffleCommands, ABatchIsAskedWithTheKeyAndCountAsThePagePassedThem) {
    open();
    // Key and count pass through as given, including an empty key, a zero count, escapes,
    // non-ASCII text and the largest u32, 4294967295; only the key order is made canonical.
    expect_asks(kBatch, {
                            {R"({"key":"enchanting:essence","crafts":3})",
                             R"({"key":"enchanting:essence","crafts":3})"},
                            {R"({"crafts":0,"key":""})", R"({"key":"","crafts":0})"},
                            {R"({"key":"a\"b\\c\u0001 ½","crafts":4294967295})",
                             R"({"key":"a\"b\\c\u0001 ½","crafts":4294967295})"},
                        });
}

TEST_F(ShuffleCommands, UnreadableBatchArgumentsAreRefusedBeforeAnythingIsSent) {
    open();
    // Counts must be JSON integers from 0 to 4294967295. One past that, negatives, any float (even
    // 3.0 or 1e2), strings, null and booleans are all refused. When both arguments are bad, the
    // key's type is reported ahead of the count.
    expect_rejected(
        kBatch,
        {
            {R"({"crafts":3})", "key", "command shuffle_batch missing required key key"},
            {R"({"key":"k"})", "crafts", "command shuffle_batch missing required key crafts"},
            {R"({"key":7,"crafts":-1})", "key", "invalid type: integer `7`, expected a string"},
            {R"({"key":"k","crafts":4294967296})", "crafts",
             "invalid value: integer `4294967296`, expected u32"},
            {R"({"key":"k","crafts":-1})", "crafts", "invalid value: integer `-1`, expected u32"},
            {R"({"key":"k","crafts":2.5})", "crafts",
             "invalid type: floating point `2.5`, expected u32"},
            {R"({"key":"k","crafts":3.0})", "crafts",
             "invalid type: floating point `3.0`, expected u32"},
            {R"({"key":"k","crafts":1e2})", "crafts",
             "invalid type: floating point `100.0`, expected u32"},
            {R"({"key":"k","crafts":"3"})", "crafts", "invalid type: string \"3\", expected u32"},
            {R"({"key":"k","crafts":null})", "crafts", "invalid type: null, expected u32"},
            {R"({"key":"k","crafts":true})", "crafts",
             "invalid type: boolean `true`, expected u32"},
        });
}

// The count as the page posts it in its message, through the bridge: a number beyond a double's
// exact range is named with every digit.
TEST_F(ShuffleCommands, ABatchCountPostedBeyondItsRangeIsNamedAsThePageWroteIt) {
    open();
    // The first is the largest u64 and the second is 2^53 + 1, which a double cannot hold exactly.
    // Both must reappear in the refusal digit for digit, so the message's number must reach the
    // check as written, not rounded.
    for (const std::string count : {"18446744073709551615", "9007199254740993"}) {
        const auto call = platform::read_bridge_call(
            R"({"cmd":"shuffle_batch","args":{"key":"enchanting:essence","crafts":)" + count +
            "}}");
        // read_bridge_call gives a variant; any other alternative means the message itself did not
        // read as a call.
        ASSERT_TRUE(std::holds_alternative<platform::BridgeCall>(call)) << count;
        const auto& [name, args] = std::get<platform::BridgeCall>(call);
        EXPECT_EQ(invoke(name, args),
                  rejected("shuffle_batch", "crafts",
                           "invalid value: integer `" + count + "`, expected u32"));
    }
    // Both refusals are expected to happen before any request reaches the service.
    EXPECT_TRUE(standin.requests().empty());
}

TEST_F(ShuffleCommands, EveryFormOfABatchAnswerReachesThePageInTheOneForm) {
    open();
    // Extra fields are dropped, and the count text is kept even when it differs from the one
    // asked. short keeps only says and ignores batch, and whitespace after the value is allowed.
    // The array form of empty fills its fields in order. The trailing comma sits at 27, one past
    // the 26-character object.
    expect_answers(
        kBatch,
        {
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
             unreadable(
                 "invalid length 0, expected struct variant BatchAnswer::Gone with 1 element")},
            {R"({"kind":"short"})", unreadable("missing field `says`")},
            {R"({"kind":"none","says":"x"})",
             unreadable("unknown variant `none`, expected one of `ready`, `short`, `gone`, "
                        "`empty` at line 1 column 14")},
            {R"({"kind":"gone","says":"x"},)",
             unreadable("trailing characters at line 1 column 27")},
            {"null", unreadable("invalid type: null, expected internally tagged enum BatchAnswer "
                                "at line 1 column 4")},
            {"[]", unreadable("missing field `kind` at line 1 column 2")},
        });
}

}  // namespace
}  // namespace tavik::testing
