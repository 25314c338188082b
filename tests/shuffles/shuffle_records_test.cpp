// The shuffle boards' records against the codec: the particulars their declarations carry (word
// orders, names in messages, field orders, which fields are words and which are texts, numbered
// tags only below an answer's own tag).

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/arguments.hpp"
#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/shuffle_batch.hpp"
#include "market/screens/shuffle_board.hpp"
#include "market/screens/shuffle_profession.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the shuffle answers hold them.
struct InProfession {
    Profession profession;
};
// TAVIK_RECORD names the one field of each wrapper, and that name is the key the cases put beside
// the answer's tag, as in {"kind":"profession","profession":...}.
TAVIK_RECORD(InProfession, profession)
struct InSort {
    ProfessionSort sort;
};
TAVIK_RECORD(InSort, sort)
struct InLine {
    ReceiptLine line;
};
TAVIK_RECORD(InLine, line)
struct InBatch {
    Batch batch;
};
TAVIK_RECORD(InBatch, batch)
struct InTakes {
    // A vector, so under the takes tag the cases give a JSON array of Take records, and a map
    // there is refused as not a sequence.
    std::vector<Take> takes;
};
TAVIK_RECORD(InTakes, takes)
struct InLane {
    Lane lane;
};
TAVIK_RECORD(InLane, lane)
struct InNote {
    Note note;
};
TAVIK_RECORD(InNote, note)
struct InCard {
    ShuffleCard card;
};
TAVIK_RECORD(InCard, card)
struct InList {
    ShuffleList shuffles;
};
TAVIK_RECORD(InList, shuffles)
struct InChoice {
    SortChoice choice;
};
TAVIK_RECORD(InChoice, choice)
struct InPage {
    ProfessionPage page;
};
TAVIK_RECORD(InPage, page)
struct InRow {
    TopRow row;
};
TAVIK_RECORD(InRow, row)
struct InTile {
    ProfessionCard tile;
};
TAVIK_RECORD(InTile, tile)
struct InBoard {
    ShuffleBoard board;
};
TAVIK_RECORD(InBoard, board)

struct Probe : std::variant<InProfession, InSort, InLine, InBatch, InTakes, InLane, InNote, InCard,
                            InList, InChoice, InPage, InRow, InTile, InBoard> {
    using variant::variant;
};
// Probe is the answer the cases read. kind is its tag field, and each listed name picks the
// alternative at the same position, so "profession" reads InProfession and "board" reads InBoard.
// Each wrapper's field carries the same name as its tag.
TAVIK_UNION(Probe, kind, profession, sort, line, batch, takes, lane, note, card, shuffles, choice,
            page, row, tile, board)

template <class T>
std::string outcome(std::string_view text) {
    // read_answer parses the whole text as an answer of type T. A success is written straight
    // back, so a passing case shows the written form, not the input as given.
    const auto read = tavik::json::read_answer<T>(text);
    // Folding both outcomes into one string lets each case expect either written JSON or the
    // refusal's exact message, with a single comparison.
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// One probe: the answer text to read and what outcome should give for it.
struct Case {
    std::string input;
    // Either the written form of the input or the text of its refusal.
    std::string expected;
};

// Reads every case as a Probe. EXPECT_EQ rather than ASSERT_EQ lets the remaining cases run after
// a mismatch.
void expect_cases(const std::vector<Case>& cases) {
    for (const auto& [input, expected] : cases) {
        // Streaming the input onto the failure names which case broke, since many expected strings
        // repeat across cases.
        EXPECT_EQ(outcome<Probe>(input), expected) << input;
    }
}

// The tail of the refusal for an unknown profession word, listing all twelve words. It holds no
// '%', which the placeholder swap below relies on.
constexpr std::string_view kProfessions =
    "one of `alchemy`, `blacksmithing`, `cooking`, `enchanting`, `engineering`, `first_aid`, "
    "`fishing`, `herbalism`, `leatherworking`, `mining`, `skinning`, `tailoring`";

// A money Figure spliced into records wherever a figure is needed. The passing cases expect it
// written back byte for byte, so its keys already stand in written order.
const std::string kMoney =
    R"({"kind":"money","money":{"coins":[{"amount":"3","unit":"gold"}],"said":"3g"}})";
// The plain kind of Figure, the second form the cases use for a figure value.
const std::string kPlain = R"({"kind":"plain","text":"—"})";

// A profession word may come as a bare string or as a one-key object whose value is null or an
// empty object, and all three write back as the bare string. Spelling is matched exactly, case,
// hyphen and leading space included.
TEST(ProfessionWords, InsideAnAnswer) {
    // The '%' marks where the refused word goes.
    const std::string unknown = "unknown variant `%`, expected " + std::string(kProfessions);
    auto refused = [&](std::string word) {
        std::string text = unknown;
        // find gives the first '%', the placeholder's only occurrence. For example,
        // refused("First_aid") yields "unknown variant `First_aid`, expected one of `alchemy`,
        // ..." through to `tailoring`.
        return text.replace(text.find('%'), 1, word);
    };
    // An empty map and a two-key map both fail the single-key rule. Any value other than null or
    // an empty object fails as not a unit, and a number or null in the word's place fails as
    // neither string nor map.
    expect_cases({
        {R"({"kind":"profession","profession":"first_aid"})",
         R"({"kind":"profession","profession":"first_aid"})"},
        {R"({"kind":"profession","profession":{"tailoring":null}})",
         R"({"kind":"profession","profession":"tailoring"})"},
        {R"({"kind":"profession","profession":{"mining":{}}})",
         R"({"kind":"profession","profession":"mining"})"},
        {R"({"kind":"profession","profession":"First_aid"})", refused("First_aid")},
        {R"({"kind":"profession","profession":"first-aid"})", refused("first-aid")},
        {R"({"kind":"profession","profession":" mining"})", refused(" mining")},
        // The word is judged before its value.
        {R"({"kind":"profession","profession":{"Mining":7}})", refused("Mining")},
        {R"({"kind":"profession","profession":{"mining":7}})",
         "invalid type: integer `7`, expected unit"},
        {R"({"kind":"profession","profession":{"mining":"x"}})",
         "invalid type: string \"x\", expected unit"},
        {R"({"kind":"profession","profession":{"mining":[]}})",
         "invalid type: sequence, expected unit"},
        {R"({"kind":"profession","profession":{"mining":{"a":null}}})",
         "invalid type: map, expected unit"},
        {R"({"kind":"profession","profession":{}})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"profession","profession":{"mining":null,"fishing":null}})",
         "invalid value: map, expected map with a single key"},
        // A word is never read from its position.
        {R"({"kind":"profession","profession":9})",
         "invalid type: integer `9`, expected string or map"},
        {R"({"kind":"profession","profession":null})",
         "invalid type: null, expected string or map"},

        {R"({"kind":"sort","sort":"fewest_steps"})", R"({"kind":"sort","sort":"fewest_steps"})"},
        {R"({"kind":"sort","sort":{"most_each":{}}})", R"({"kind":"sort","sort":"most_each"})"},
        {R"({"kind":"sort","sort":"MOST_EACH"})",
         "unknown variant `MOST_EACH`, expected `most_each` or `fewest_steps`"},
        {R"({"kind":"sort","sort":1})", "invalid type: integer `1`, expected string or map"},
    });
}

// The same two words read as named arguments rather than inside an answer. This path is stricter:
// an empty object is refused as a word's value.
TEST(ProfessionWords, AsArguments) {
    // Gives "unparsed" when the payload cannot be parsed at all, otherwise the message of the
    // first failing argument, otherwise the pair written back as a ProfessionAsk.
    auto read = [](std::string_view payload) -> std::string {
        auto arguments = tavik::json::Arguments::parse(payload);
        if (!arguments) return "unparsed";
        // profession is read before sort, so when both are bad, profession's message is the one
        // returned.
        auto profession = arguments->read<Profession>("profession");
        if (!profession) return profession.error().message;
        auto sort = arguments->read<ProfessionSort>("sort");
        if (!sort) return sort.error().message;
        // The written form puts profession before sort, whatever order the payload used.
        return tavik::json::write(ProfessionAsk{*profession, *sort});
    };
    // Keys in the payload may come in any order, and the word may still be a one-key object
    // holding null.
    EXPECT_EQ(read(R"({"sort":"fewest_steps","profession":{"fishing":null}})"),
              R"({"profession":"fishing","sort":"fewest_steps"})");
    // Only an answer may give a word's value as an empty object.
    EXPECT_EQ(read(R"({"profession":{"fishing":{}},"sort":"most_each"})"),
              "invalid type: map, expected unit");
    // Sort words are matched with case too, and the refusal lists both sort words.
    EXPECT_EQ(read(R"({"profession":"fishing","sort":"Most_each"})"),
              "unknown variant `Most_each`, expected `most_each` or `fewest_steps`");
}

// ReceiptLine is tagged by its own kind key, with row at index 0 and sum at index 1. The cases
// read it from an object with the tag anywhere, from an array with the tag first, and from a
// numeric tag.
TEST(ReceiptLines, RowsSumsAndBatches) {
    // The written row: kind first, then the fields in the order the writer gives them, with each
    // and total last.
    const std::string row =
        R"({"kind":"row","step":"1","count":"3","name":"Dust","quality":"common","at":"Buy","tone":"plain","each":)" +
        kMoney + R"(,"total":)" + kPlain + "}";
    // The written sum: kind, label, total and tone. A step given to a sum is dropped on the way
    // back, as the numeric-tag case shows.
    const std::string sum =
        R"({"kind":"sum","label":"Profit","total":)" + kMoney + R"(,"tone":"gold"})";
    // Array lengths count only the fields after the tag. A row array with seven fields reports
    // length 7 against the variant's 8, while one with nine reports the plain sequence limit, so
    // only a short array names the variant. A Batch reads from [crafts, receipt] or from an object
    // whose unknown keys are dropped, and its receipt keeps lines in the given order.
    expect_cases({
        // The tag last; written back first, the fields in their order.
        {R"({"kind":"line","line":{"total":)" + kPlain + R"(,"each":)" + kMoney +
             R"(,"tone":"plain","at":"Buy","quality":"common","name":"Dust","count":"3","step":"1","kind":"row"}})",
         R"({"kind":"line","line":)" + row + "}"},
        {R"({"kind":"line","line":["sum","Profit",)" + kMoney + R"(,{"gold":null}]})",
         R"({"kind":"line","line":)" + sum + "}"},
        {R"({"kind":"line","line":[1,"Profit",)" + kMoney + R"(,"gold"]})",
         R"({"kind":"line","line":)" + sum + "}"},
        {R"({"kind":"line","line":{"kind":1,"label":"Profit","total":)" + kMoney +
             R"(,"tone":"gold","step":"9"}})",
         R"({"kind":"line","line":)" + sum + "}"},
        {R"({"kind":"line","line":["row","1","3","Dust","common","Buy","plain",)" + kMoney +
             R"(,)" + kPlain + "]}",
         R"({"kind":"line","line":)" + row + "}"},
        {R"({"kind":"line","line":{"kind":2}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"line","line":{"kind":"Sum"}})",
         "unknown variant `Sum`, expected `row` or `sum`"},
        {R"({"kind":"line","line":{"kind":{"sum":null},"label":"x"}})",
         "invalid type: map, expected variant identifier"},
        {R"({"kind":"line","line":"sum"})",
         "invalid type: string \"sum\", expected internally tagged enum ReceiptLine"},
        {R"({"kind":"line","line":["row","1","3","Dust","common","Buy","plain",)" + kMoney + "]}",
         "invalid length 7, expected struct variant ReceiptLine::Row with 8 elements"},
        {R"({"kind":"line","line":["row","1","3","Dust","common","Buy","plain",)" + kMoney + "," +
             kPlain + ",1]}",
         "invalid length 9, expected 8 elements in sequence"},
        {R"({"kind":"line","line":["sum"]})",
         "invalid length 0, expected struct variant ReceiptLine::Sum with 3 elements"},
        {R"({"kind":"line","line":{"kind":"row","step":"1","count":"3","name":"Dust","quality":"common","tone":"plain","each":)" +
             kMoney + "}}",
         "missing field `at`"},
        {R"({"kind":"line","line":{"kind":"row","step":"1","count":3}})",
         "invalid type: integer `3`, expected a string"},
        {R"({"kind":"line","line":{"kind":"sum","label":"a","label":"b"}})",
         "duplicate field `label`"},

        {R"({"kind":"batch","batch":["2",[]]})",
         R"({"kind":"batch","batch":{"crafts":"2","receipt":[]}})"},
        {R"({"kind":"batch","batch":{"receipt":[)" + sum + "," + row + "," + sum +
             R"(],"crafts":"1","x":0}})",
         R"({"kind":"batch","batch":{"crafts":"1","receipt":[)" + sum + "," + row + "," + sum +
             "]}}"},
        {R"({"kind":"batch","batch":{"crafts":2,"receipt":[]}})",
         "invalid type: integer `2`, expected a string"},
        {R"({"kind":"batch","batch":"2"})", "invalid type: string \"2\", expected struct Batch"},
        {R"({"kind":"batch","batch":["2"]})",
         "invalid length 1, expected struct Batch with 2 elements"},
        {R"({"kind":"batch","batch":{"crafts":"2","receipt":{}}})",
         "invalid type: map, expected a sequence"},
    });
}

// A Take reads as [label, figure, tone] or as an object whose unknown keys are dropped. A Note
// writes tone before says even when given the other way. A Lane's kind word takes the same string
// or one-key forms as a profession, and each LaneLine array needs four elements.
TEST(CardPieces, TakesLanesAndNotes) {
    expect_cases({
        {R"({"kind":"takes","takes":[["Each",)" + kMoney +
             R"(,"gold"],{"tone":"quiet","x":1,"figure":)" + kPlain + R"(,"label":"Sold"}]})",
         R"({"kind":"takes","takes":[{"label":"Each","figure":)" + kMoney +
             R"(,"tone":"gold"},{"label":"Sold","figure":)" + kPlain + R"(,"tone":"quiet"}]})"},
        {R"({"kind":"takes","takes":[["Each",)" + kMoney + "]]}",
         "invalid length 2, expected struct Take with 3 elements"},
        {R"({"kind":"takes","takes":{}})", "invalid type: map, expected a sequence"},
        {R"({"kind":"takes","takes":[7]})", "invalid type: integer `7`, expected struct Take"},

        {R"({"kind":"note","note":{"says":"Fast","tone":"up"}})",
         R"({"kind":"note","note":{"tone":"up","says":"Fast"}})"},
        {R"({"kind":"note","note":{}})", "missing field `tone`"},
        {R"({"kind":"note","note":["up"]})",
         "invalid length 1, expected struct Note with 2 elements"},

        {R"({"kind":"lane","lane":["1","Sell","You",{"sell":{}},[["2","Dust","rare",[]]]]})",
         R"({"kind":"lane","lane":{"number":"1","verb":"Sell","who":"You","kind":"sell","lines":[{"count":"2","name":"Dust","quality":"rare","says":[]}]}})"},
        {R"({"kind":"lane","lane":{"number":"1","verb":"v","who":"w","kind":"buy","lines":[]}})",
         R"({"kind":"lane","lane":{"number":"1","verb":"v","who":"w","kind":"buy","lines":[]}})"},
        {R"({"kind":"lane","lane":["1","v","w","Sell",[]]})",
         "unknown variant `Sell`, expected one of `buy`, `make`, `disenchant`, `sell`"},
        {R"({"kind":"lane","lane":["1","v","w",{"sell":null,"buy":null},[]]})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"lane","lane":["1","v","w",{"craft":1},[]]})",
         "unknown variant `craft`, expected one of `buy`, `make`, `disenchant`, `sell`"},
        {R"({"kind":"lane","lane":["1","v","w",3,[]]})",
         "invalid type: integer `3`, expected string or map"},
        {R"({"kind":"lane","lane":["1","v","w","buy"]})",
         "invalid length 4, expected struct Lane with 5 elements"},
        {R"({"kind":"lane","lane":["1","v","w","buy",[],0]})",
         "invalid length 6, expected 5 elements in sequence"},
        {R"({"kind":"lane","lane":["1","v","w","buy",[["2","Dust","rare"]]]})",
         "invalid length 3, expected struct LaneLine with 4 elements"},
    });
}

// A card with every field filled, in the written form.
std::string card_text() {
    // The card as written: all eighteen fields in written order from key through tags. facts and
    // receipt are empty lists, and the other lists hold one entry each.
    return R"({"key":"k","name":"Essence","quality":"uncommon","steps":"2","ending":"Sell","needs":["Enchanting"],"start_label":"Start","start":["Dust"],"take":[{"label":"Each","figure":)" +
           kMoney +
           R"(,"tone":"gold"}],"lanes":[{"number":"1","verb":"Buy","who":"House","kind":"buy","lines":[]}],"foot":[)" +
           kPlain +
           R"(],"notes":[{"tone":"caution","says":"Moved"}],"facts":[],"receipt":[],"batches":[{"crafts":"1","receipt":[]}],"batches_end":"More","batches_more":"ask","tags":[{"tone":"up","says":"Fast"}]})";
}

// The same card as the array of its fields.
std::string card_array(std::string_view tail) {
    // The first seventeen values in field order, with each nested record also given as an array.
    // tail supplies what follows batches_more: the tags list makes eighteen, an empty tail
    // seventeen, and two empty lists nineteen.
    return R"(["k","Essence","uncommon","2","Sell",["Enchanting"],"Start",["Dust"],[["Each",)" +
           kMoney + R"(,"gold"]],[["1","Buy","House","buy",[]]],[)" + kPlain +
           R"(],[["caution","Moved"]],[],[],[["1",[]]],"More","ask")" + std::string(tail) + "]";
}

// Three spellings of one card all write back as card_text: the written object, the reversed object
// with an unknown key, and the positional array.
TEST(ShuffleCards, EveryFormIsWrittenInTheOne) {
    const std::string card = card_text();
    // The same card with its keys reversed, an undeclared key and the word as a one-key object.
    const std::string reversed =
        R"({"tags":[{"tone":"up","says":"Fast"}],"batches_more":{"ask":null},"batches_end":"More","batches":[{"crafts":"1","receipt":[]}],"receipt":[],"facts":[],"notes":[{"tone":"caution","says":"Moved"}],"foot":[)" +
        kPlain +
        R"(],"lanes":[{"number":"1","verb":"Buy","who":"House","kind":"buy","lines":[]}],"take":[{"label":"Each","figure":)" +
        kMoney +
        R"(,"tone":"gold"}],"start":["Dust"],"start_label":"Start","needs":["Enchanting"],"ending":"Sell","steps":"2","quality":"uncommon","name":"Essence","extra":{"a":[1]},"key":"k"})";
    // {"batches_more":"more"} lacks seventeen fields yet is refused for its word, and the
    // duplicate needs is refused before the missing name is reported. So a field's own error comes
    // as it is read, ahead of the check for missing fields.
    expect_cases({
        {R"({"kind":"card","card":)" + card + "}", R"({"kind":"card","card":)" + card + "}"},
        {R"({"kind":"card","card":)" + reversed + "}", R"({"kind":"card","card":)" + card + "}"},
        {R"({"kind":"card","card":)" + card_array(R"(,[["up","Fast"]])") + "}",
         R"({"kind":"card","card":)" + card + "}"},
        {R"({"kind":"card","card":)" + card_array("") + "}",
         "invalid length 17, expected struct ShuffleCard with 18 elements"},
        {R"({"kind":"card","card":)" + card_array(R"(,[],[])") + "}",
         "invalid length 19, expected 18 elements in sequence"},
        {R"({"kind":"card","card":"k"})",
         "invalid type: string \"k\", expected struct ShuffleCard"},
        {R"({"kind":"card","card":{"key":"k","name":"n","quality":"common"}})",
         "missing field `steps`"},
        {R"({"kind":"card","card":{"needs":[],"key":"k","needs":[]}})", "duplicate field `needs`"},
        {R"({"kind":"card","card":{"batches_more":"more"}})",
         "unknown variant `more`, expected `ask` or `end`"},
        {R"({"kind":"card","card":{"batches_more":{"end":1}}})",
         "invalid type: integer `1`, expected unit"},
    });
}

// ShuffleList is tagged by kind, with cards at index 0 and none at index 1, and can be read from
// an object, an array with the tag first, or a numeric tag. Each variant checks only its own
// field, so none given a cards key still lacks says.
TEST(ProfessionPages, ListsChoicesAndSections) {
    const std::string card = card_text();
    // The opening of a written page, with its five leading fields and no closing brace, so cases
    // append the rest. substr(1) drops its '{' so the same fields can be spliced after other keys.
    const std::string page_head =
        R"({"profession":"fishing","name":"Fishing","back":"Shuffles","says":"s","sort_label":"Sort")";
    // An empty array is refused for the missing kind. Array lengths count after the tag, so
    // ["cards"] is length 0 against one element. A page writes sorts, shuffles and how after its
    // head, and a HowSection reads as [title, lines].
    expect_cases({
        {R"({"kind":"shuffles","shuffles":{"says":"None pay.","kind":"none"}})",
         R"({"kind":"shuffles","shuffles":{"kind":"none","says":"None pay."}})"},
        {R"({"kind":"shuffles","shuffles":["none","None pay."]})",
         R"({"kind":"shuffles","shuffles":{"kind":"none","says":"None pay."}})"},
        {R"({"kind":"shuffles","shuffles":{"kind":1,"says":"None pay."}})",
         R"({"kind":"shuffles","shuffles":{"kind":"none","says":"None pay."}})"},
        {R"({"kind":"shuffles","shuffles":[0,[)" + card + "]]}",
         R"({"kind":"shuffles","shuffles":{"kind":"cards","cards":[)" + card + "]}}"},
        {R"({"kind":"shuffles","shuffles":{"kind":2}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"shuffles","shuffles":{"kind":"cards"}})", "missing field `cards`"},
        {R"({"kind":"shuffles","shuffles":{"kind":"none","cards":[]}})", "missing field `says`"},
        {R"({"kind":"shuffles","shuffles":{"kind":"some"}})",
         "unknown variant `some`, expected `cards` or `none`"},
        {R"({"kind":"shuffles","shuffles":["cards"]})",
         "invalid length 0, expected struct variant ShuffleList::Cards with 1 element"},
        {R"({"kind":"shuffles","shuffles":["none"]})",
         "invalid length 0, expected struct variant ShuffleList::None with 1 element"},
        {R"({"kind":"shuffles","shuffles":[]})", "missing field `kind`"},
        {R"({"kind":"shuffles","shuffles":true})",
         "invalid type: boolean `true`, expected internally tagged enum ShuffleList"},

        {R"({"kind":"choice","choice":["fewest_steps","Fewest",{"current":null}]})",
         R"({"kind":"choice","choice":{"sort":"fewest_steps","label":"Fewest","state":"current"}})"},
        {R"({"kind":"choice","choice":["fewest_steps","Fewest"]})",
         "invalid length 2, expected struct SortChoice with 3 elements"},
        {R"({"kind":"choice","choice":{"sort":"most_each","label":"Most","state":"chosen"}})",
         "unknown variant `chosen`, expected `current` or `other`"},
        {R"({"kind":"choice","choice":null})", "invalid type: null, expected struct SortChoice"},

        {R"({"kind":"page","page":{"how":[["Prices",["a","b"]]],"shuffles":["none","x"],"sorts":[],"x":1,)" +
             page_head.substr(1) + "}}",
         R"({"kind":"page","page":)" + page_head +
             R"(,"sorts":[],"shuffles":{"kind":"none","says":"x"},"how":[{"title":"Prices","lines":["a","b"]}]}})"},
        {R"({"kind":"page","page":["fishing","Fishing","Shuffles","s","Sort",[],["none","x"]]})",
         "invalid length 7, expected struct ProfessionPage with 8 elements"},
        {R"({"kind":"page","page":)" + page_head +
             R"(,"sorts":[],"shuffles":["none","x"],"how":[["Prices"]]}})",
         "invalid length 1, expected struct HowSection with 2 elements"},
        {R"({"kind":"page","page":)" + page_head +
             R"(,"sorts":[],"shuffles":["none","x"],"how":["Prices"]}})",
         "invalid type: string \"Prices\", expected struct HowSection"},
        {R"({"kind":"page","page":7})",
         "invalid type: integer `7`, expected struct ProfessionPage"},
    });
}

// A TopRow has twelve fields and a ProfessionCard four, whose pays word is yes or no in the string
// or one-key forms. A ShuffleBoard's top is a TopShuffles of title, headings, rows and none.
TEST(ShuffleBoards, RowsAndTiles) {
    // The written TopRow: recipe_price is plain, the three money figures follow, and sold comes
    // last.
    const std::string row =
        R"({"key":"k","profession":"tailoring","name":"Bag","quality":"common","needs":["Tailoring"],"recipe_from":"Vendor","recipe_tone":"caution","recipe_price":)" +
        kPlain + R"(,"materials":)" + kMoney + R"(,"keep":)" + kMoney + R"(,"profit":)" + kMoney +
        R"(,"sold":"9 / day"})";
    // The first eleven positional values of a TopRow, all but sold. Appending "9 / day" completes
    // the twelve.
    const std::string values =
        R"("k","tailoring","Bag","common",["Tailoring"],"Vendor","caution",)" + kPlain + "," +
        kMoney + "," + kMoney + "," + kMoney;
    // kPlain holds no copy of kMoney, so values.find(kMoney) stops at materials and the substring
    // keeps eight values. The integer 3 then takes materials' place, and the refusal names Figure,
    // the type expected there.
    expect_cases({
        {R"({"kind":"row","row":{"sold":"9 / day","profit":)" + kMoney + R"(,"keep":)" + kMoney +
             R"(,"materials":)" + kMoney + R"(,"recipe_price":)" + kPlain +
             R"(,"recipe_tone":"caution","recipe_from":"Vendor","needs":["Tailoring"],"quality":"common","name":"Bag","profession":"tailoring","key":"k","x":[1,2]}})",
         R"({"kind":"row","row":)" + row + "}"},
        {R"({"kind":"row","row":[)" + values + R"(,"9 / day"]})",
         R"({"kind":"row","row":)" + row + "}"},
        {R"({"kind":"row","row":[)" + values + "]}",
         "invalid length 11, expected struct TopRow with 12 elements"},
        {R"({"kind":"row","row":[)" + values + R"(,"9 / day",1]})",
         "invalid length 13, expected 12 elements in sequence"},
        {R"({"kind":"row","row":{"keep":)" + kMoney + R"(,"keep":)" + kMoney + "}}",
         "duplicate field `keep`"},
        {R"({"kind":"row","row":[)" + values.substr(0, values.find(kMoney)) + R"(3,)" + kMoney +
             "," + kMoney + R"(,"s"]})",
         "invalid type: integer `3`, expected internally tagged enum Figure"},
        {R"({"kind":"row","row":{"key":"k","profession":"tailoring","name":"Bag","quality":"common","needs":"Tailoring"}})",
         "invalid type: string \"Tailoring\", expected a sequence"},
        {R"({"kind":"row","row":{"key":"k","profession":"tailoring","name":"Bag","quality":"common","needs":[],"recipe_from":"Vendor","recipe_tone":"caution","recipe_price":)" +
             kPlain + R"(,"materials":)" + kMoney + R"(,"keep":)" + kMoney + R"(,"profit":)" +
             kMoney + "}}",
         "missing field `sold`"},

        {R"({"kind":"tile","tile":["first_aid","First aid","None",{"no":null}]})",
         R"({"kind":"tile","tile":{"profession":"first_aid","name":"First aid","holds":"None","pays":"no"}})"},
        {R"({"kind":"tile","tile":{"pays":{"no":{}},"holds":"h","name":"n","profession":"mining"}})",
         R"({"kind":"tile","tile":{"profession":"mining","name":"n","holds":"h","pays":"no"}})"},
        {R"({"kind":"tile","tile":["mining","n","h","Yes"]})",
         "unknown variant `Yes`, expected `yes` or `no`"},
        {R"({"kind":"tile","tile":["mining","n","h",{"yes":null,"no":null}]})",
         "invalid value: map, expected map with a single key"},
        {R"({"kind":"tile","tile":["mining","n","h",true]})",
         "invalid type: boolean `true`, expected string or map"},
        {R"({"kind":"tile","tile":["mining","n","h"]})",
         "invalid length 3, expected struct ProfessionCard with 4 elements"},
        {R"({"kind":"tile","tile":["smithing","n","h","yes"]})",
         "unknown variant `smithing`, expected " + std::string(kProfessions)},

        {R"({"kind":"board","board":{"cards":[],"top":["Best",[],[],"None pay."],"says":"s","title":"t"}})",
         R"({"kind":"board","board":{"title":"t","says":"s","top":{"title":"Best","headings":[],"rows":[],"none":"None pay."},"cards":[]}})"},
        {R"({"kind":"board","board":["t","s",["Best",[],[]],[]]})",
         "invalid length 3, expected struct TopShuffles with 4 elements"},
        {R"({"kind":"board","board":["t","s"]})",
         "invalid length 2, expected struct ShuffleBoard with 4 elements"},
        {R"({"kind":"board","board":"t"})",
         "invalid type: string \"t\", expected struct ShuffleBoard"},
        {R"({"kind":"board","board":["t","s",[],[]]})",
         "invalid length 0, expected struct TopShuffles with 4 elements"},
        {R"({"kind":"board","board":["t","s",["Best",[],[1],"n"],[]]})",
         "invalid type: integer `1`, expected struct TopRow"},
    });
}

}  // namespace
