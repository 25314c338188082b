// The market board's and the item list's records against the codec: the particulars their
// declarations carry (word orders, names in messages, numbered tags only below an answer's own tag,
// the lengths of the array forms).

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "json/declare.hpp"
#include "json/read.hpp"
#include "json/write.hpp"
#include "market/screens/item_list.hpp"
#include "market/screens/market_board.hpp"

namespace {

using namespace market::screens;

// Each record below an answer's own tag, as the board and the list hold them.
struct InFastest {
    FastList fastest;
};
// Each wrapper declares its one field to the codec, so an inner record can be read and written on
// its own under that field's name.
TAVIK_RECORD(InFastest, fastest)
struct InRow {
    FastRow row;
};
TAVIK_RECORD(InRow, row)
struct InScan {
    ScanLine scan;
};
TAVIK_RECORD(InScan, scan)
struct InBoard {
    MarketBoard board;
};
TAVIK_RECORD(InBoard, board)
struct InLine {
    ItemLine line;
};
TAVIK_RECORD(InLine, line)
struct InColumn {
    Column column;
};
TAVIK_RECORD(InColumn, column)
struct InList {
    ItemList list;
};
TAVIK_RECORD(InList, list)

struct Probe : std::variant<InFastest, InRow, InScan, InBoard, InLine, InColumn, InList> {
    using variant::variant;
};
// Probe reads as an internally tagged union on kind. Each name after kind goes with the type in
// the same place, so {"kind":"row","row":...} reads into InRow. One helper can then reach every
// inner record and its errors. In these cases those errors carry no line and column.
TAVIK_UNION(Probe, kind, fastest, row, scan, board, line, column, list)

template <class T>
std::string outcome(std::string_view text) {
    const auto read = tavik::json::read_answer<T>(text);
    // The result is either the canonical write of what was read or the error text. One string
    // comparison thus checks both accepted and refused input, and an accepted case also checks the
    // writer's field order and forms.
    return read.ok() ? tavik::json::write(*read) : read.error().text();
}

// input is read as a Probe. expected is either its canonical write or the exact error text.
struct Case {
    std::string input;
    std::string expected;
};

void expect_cases(const std::vector<Case>& cases) {
    for (const auto& [input, expected] : cases) {
        // The input is printed on a mismatch so the failing case can be found in the list.
        EXPECT_EQ(outcome<Probe>(input), expected) << input;
    }
}

// kMoney and kRow are canonical writes, with fields in the order the writer uses.
const std::string kMoney = R"({"coins":[{"amount":"1","unit":"gold"}],"said":"1 gold"})";
const std::string kRow = R"({"key":"item:1","name":"Runecloth","quality":"common","per_hour":"86",)"
                         R"("price_each":)" +
                         kMoney + R"(,"for_sale":"3 204"})";
// The array form lists FastRow's six values in field order without names. The cases below cut the
// last value or add one to check the length rules.
const std::string kRowValues = R"("item:1","Runecloth","common","86",)" + kMoney + R"(,"3 204")";

TEST(MarketRecords, FastList) {
    // Tag numbers count the variants as rows 0 and none 1. So 1 reads as none, 2 is out of range,
    // and -1 or 1.0 are not identifiers at all. A member of the other variant, rows on a none
    // list, is dropped. A repeated says is refused rather than the last one being taken.
    expect_cases({
        {R"({"kind":"fastest","fastest":{"says":"Nothing sells yet.","kind":"none","rows":[]}})",
         R"({"kind":"fastest","fastest":{"kind":"none","says":"Nothing sells yet."}})"},
        {R"({"kind":"fastest","fastest":{"kind":1,"says":"x"}})",
         R"({"kind":"fastest","fastest":{"kind":"none","says":"x"}})"},
        {R"({"kind":"fastest","fastest":[0,[]]})",
         R"({"kind":"fastest","fastest":{"kind":"rows","rows":[]}})"},
        {R"({"kind":"fastest","fastest":{"kind":"rows","rows":[)" + kRow + "]}}",
         R"({"kind":"fastest","fastest":{"kind":"rows","rows":[)" + kRow + "]}}"},
        {R"({"kind":"fastest","fastest":{"kind":2,"says":"x"}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {R"({"kind":"fastest","fastest":{"kind":-1,"says":"x"}})",
         "invalid type: integer `-1`, expected variant identifier"},
        {R"({"kind":"fastest","fastest":{"kind":1.0,"says":"x"}})",
         "invalid type: floating point `1.0`, expected variant identifier"},
        {R"({"kind":"fastest","fastest":{"kind":"None","says":"x"}})",
         "unknown variant `None`, expected `rows` or `none`"},
        {R"({"kind":"fastest","fastest":{"kind":"none","says":null}})",
         "invalid type: null, expected a string"},
        {R"({"kind":"fastest","fastest":{"kind":"none","says":"a","says":"b"}})",
         "duplicate field `says`"},
        {R"({"kind":"fastest","fastest":{"says":"x"}})", "missing field `kind`"},
        {R"({"kind":"fastest","fastest":["none"]})",
         "invalid length 0, expected struct variant FastList::None with 1 element"},
        {R"({"kind":"fastest","fastest":["rows"]})",
         "invalid length 0, expected struct variant FastList::Rows with 1 element"},
        {R"({"kind":"fastest","fastest":"none"})",
         "invalid type: string \"none\", expected internally tagged enum FastList"},
        {R"({"kind":"fastest","fastest":{"kind":"rows","rows":{}}})",
         "invalid type: map, expected a sequence"},
    });
}

TEST(MarketRecords, FastRowAndScanLine) {
    // A short array names the struct (5 of 6), while a long one fails on the sequence length (7
    // against 6). quality also takes a single-key map with a null value, and unknown keys such as
    // x are skipped. In ScanLine, sold's money variant is index 0, so [0,kMoney] reads as money.
    // The scan is rewritten as when, since, sold.
    expect_cases({
        // Another order, with a key of no field.
        {R"({"kind":"row","row":{"for_sale":"3 204","price_each":)" + kMoney +
             R"(,"per_hour":"86","quality":{"common":null},"name":"Runecloth","key":"item:1","x":[1]}})",
         R"({"kind":"row","row":)" + kRow + "}"},
        {R"({"kind":"row","row":[)" + kRowValues + "]}", R"({"kind":"row","row":)" + kRow + "}"},
        {R"({"kind":"row","row":[)" + kRowValues.substr(0, kRowValues.rfind(',')) + "]}",
         "invalid length 5, expected struct FastRow with 6 elements"},
        {R"({"kind":"row","row":[)" + kRowValues + R"(,"7"]})",
         "invalid length 7, expected 6 elements in sequence"},
        {R"({"kind":"row","row":{"key":"item:1","name":"Runecloth","quality":"common","per_hour":86,"price_each":)" +
             kMoney + R"(,"for_sale":"3"}})",
         "invalid type: integer `86`, expected a string"},
        {R"({"kind":"row","row":{"key":"item:1","name":"Runecloth","quality":"common","per_hour":"86","price_each":)" +
             kMoney + "}}",
         "missing field `for_sale`"},
        {R"({"kind":"row","row":{"key":"item:1","name":"Runecloth","quality":"Common","per_hour":"86","price_each":)" +
             kMoney + R"(,"for_sale":"3"}})",
         "unknown variant `Common`, expected one of `poor`, `common`, `uncommon`, `rare`, `epic`, "
         "`legendary`, `unknown`"},
        {R"({"kind":"row","row":"item:1"})",
         "invalid type: string \"item:1\", expected struct FastRow"},
        {R"({"kind":"scan","scan":{"sold":{"text":"First scan","kind":"plain"},"since":"—","when":"06:27"}})",
         R"({"kind":"scan","scan":{"when":"06:27","since":"—","sold":{"kind":"plain","text":"First scan"}}})"},
        {R"({"kind":"scan","scan":["18:42","3 h",[0,)" + kMoney + "]]}",
         R"({"kind":"scan","scan":{"when":"18:42","since":"3 h","sold":{"kind":"money","money":)" +
             kMoney + "}}}"},
        {R"({"kind":"scan","scan":["18:42","3 h"]})",
         "invalid length 2, expected struct ScanLine with 3 elements"},
        {R"({"kind":"scan","scan":{"when":"18:42","since":"3 h"}})", "missing field `sold`"},
    });
}

TEST(MarketRecords, Board) {
    // A board reads from either form and drops unknown keys. A bad ScanLine inside scans reports
    // only that ScanLine's own length, with no path to where it sits.
    expect_cases({
        {R"({"kind":"board","board":{"scans":[],"fastest":{"kind":"none","says":"s"},"tiles":[],"extra":{}}})",
         R"({"kind":"board","board":{"tiles":[],"fastest":{"kind":"none","says":"s"},"scans":[]}})"},
        {R"({"kind":"board","board":[[],["none","s"],[]]})",
         R"({"kind":"board","board":{"tiles":[],"fastest":{"kind":"none","says":"s"},"scans":[]}})"},
        {R"({"kind":"board","board":{"tiles":[],"fastest":{"kind":"none","says":"s"}}})",
         "missing field `scans`"},
        {R"({"kind":"board","board":[[],["none","s"]]})",
         "invalid length 2, expected struct MarketBoard with 3 elements"},
        {R"({"kind":"board","board":{"tiles":null,"fastest":{"kind":"none","says":"s"},"scans":[]}})",
         "invalid type: null, expected a sequence"},
        {R"({"kind":"board","board":{"tiles":[],"fastest":{"kind":"none","says":"s"},"scans":[["a","b"]]}})",
         "invalid length 2, expected struct ScanLine with 3 elements"},
    });
}

TEST(MarketRecords, TheAnswersOwnTag) {
    const std::string empty = R"({"title":"t","body":"b","steps":["one"]})";
    // The answer's own tag may come last, or be given by the array form, as the lower tags may.
    EXPECT_EQ(outcome<MarketAnswer>(R"({"empty":)" + empty + R"(,"kind":"empty"})"),
              R"({"kind":"empty","empty":)" + empty + "}");
    EXPECT_EQ(outcome<MarketAnswer>(R"(["empty",)" + empty + "]"),
              R"({"kind":"empty","empty":)" + empty + "}");
    // Only a tag below the answer's own may be numbered.
    EXPECT_EQ(outcome<MarketAnswer>(R"({"kind":1,"empty":)" + empty + "}"),
              "invalid type: integer `1`, expected variant identifier at line 1 column 9");
    // Column 14 is the end of the string "full": the brace is 1, "kind" spans 2 to 7, the colon is
    // 8 and "full" spans 9 to 14.
    EXPECT_EQ(outcome<MarketAnswer>(R"({"kind":"full"})"),
              "unknown variant `full`, expected `ready` or `empty` at line 1 column 14");
    // An empty array has no tag, so it fails as a missing kind at column 2, its closing bracket.
    EXPECT_EQ(outcome<MarketAnswer>("[]"), "missing field `kind` at line 1 column 2");
    // A tag with no body fails on the variant's length, and this message has no position.
    EXPECT_EQ(outcome<MarketAnswer>(R"(["ready"])"),
              "invalid length 0, expected struct variant MarketAnswer::Ready with 1 element");
    EXPECT_EQ(
        outcome<MarketAnswer>("null"),
        "invalid type: null, expected internally tagged enum MarketAnswer at line 1 column 4");
    // The item list's answer follows the same rules: an ItemList array of two values fails against
    // its three fields.
    EXPECT_EQ(outcome<ItemListAnswer>(R"(["ready",["shown",[]]])"),
              "invalid length 2, expected struct ItemList with 3 elements");
    EXPECT_EQ(outcome<ItemListAnswer>(R"({"kind":"list"})"),
              "unknown variant `list`, expected `ready` or `empty` at line 1 column 14");
}

// kLine holds ItemLine's twelve fields in the writer's order, with profit_each as the plain
// variant written {kind, text}.
const std::string kLine =
    R"({"key":"item:1","name":"Runecloth","quality":"common","price_each":)" + kMoney +
    R"(,"usual_each":)" + kMoney +
    R"(,"profit_each":{"kind":"plain","text":"No profit"},"per_hour":"86","regular":"Every day",)"
    R"("regular_tone":"up","for_sale":"3 204","demand":"High","demand_tone":"down"})";
// In the array form profit_each shrinks to [tag, text] and the twelve values stand in field order.
// Cutting at the last comma drops demand_tone's value and leaves 11.
const std::string kLineValues =
    R"("item:1","Runecloth","common",)" + kMoney + "," + kMoney +
    R"(,["plain","No profit"],"86","Every day","up","3 204","High","down")";

TEST(ItemListRecords, ItemLine) {
    const std::string line = R"({"kind":"line","line":)";
    // Field values are checked as they are met, so {"per_hour":86} is refused for its type before
    // any missing field is named. A tone read from the map {"down":{}} takes the empty map as the
    // unit. The numbered tag 1 reads profit_each as plain.
    expect_cases({
        {line +
             R"({"demand_tone":{"down":{}},"demand":"High","for_sale":"3 204","regular_tone":"up",)"
             R"("regular":"Every day","per_hour":"86","profit_each":[1,"No profit"],"usual_each":)" +
             kMoney + R"(,"price_each":)" + kMoney +
             R"(,"quality":"common","name":"Runecloth","key":"item:1","icon":"inv_fabric"}})",
         line + kLine + "}"},
        {line + "[" + kLineValues + "]}", line + kLine + "}"},
        {line + "[" + kLineValues.substr(0, kLineValues.rfind(',')) + "]}",
         "invalid length 11, expected struct ItemLine with 12 elements"},
        {line + "[" + kLineValues + R"(,"x"]})",
         "invalid length 13, expected 12 elements in sequence"},
        {R"({"kind":"line","line":{"per_hour":86}})",
         "invalid type: integer `86`, expected a string"},
        {R"({"kind":"line","line":{"regular":null}})", "invalid type: null, expected a string"},
        {line + kLine.substr(0, kLine.rfind(',')) + "}}", "missing field `demand_tone`"},
        {line + R"({"regular":"a","regular":"b"}})", "duplicate field `regular`"},
        {line + R"({"regular_tone":"Up"}})",
         "unknown variant `Up`, expected one of `plain`, `quiet`, `gold`, `up`, `down`, "
         "`caution`"},
        {line + "7}", "invalid type: integer `7`, expected struct ItemLine"},
    });
}

// The six sort names appear in this exact text, the same one the item_list command's refusals
// carry.
constexpr std::string_view kSorts =
    "expected one of `sales`, `profit`, `stock`, `demand`, `price`, `name`";

TEST(ItemListRecords, Column) {
    // Each case is prefixed with the Probe tag and the field for a Column.
    const std::string column = R"({"kind":"column","column":)";
    const std::string sortable =
        column +
        R"({"kind":"sortable","label":"Price","hint":"h","sort":"price","state":"current"}})";
    // Sortable is variant 0, so kind 0 reads as sortable. Map forms of both sort and state are
    // taken here, including {"price":{}} as the unit. A fixed column written with sort and state
    // keeps only label and hint. Sortable's array takes four values after the tag and fixed takes
    // two, and each error names that variant's own count.
    expect_cases({
        {column +
             R"({"state":"current","sort":"price","hint":"h","label":"Price","kind":"sortable"}})",
         sortable},
        {column + R"(["sortable","Price","h","price","current"]})", sortable},
        {column +
             R"({"kind":0,"label":"Price","hint":"h","sort":{"price":null},"state":{"current":{}}}})",
         sortable},
        {column +
             R"({"kind":"sortable","label":"Price","hint":"h","sort":{"price":{}},"state":"current"}})",
         sortable},
        // A fixed heading drops what only a sortable one carries.
        {column +
             R"({"kind":"fixed","label":"Usual","hint":"h","sort":"price","state":"current"}})",
         column + R"({"kind":"fixed","label":"Usual","hint":"h"}})"},
        {column + R"([1,"Usual","h"]})",
         column + R"({"kind":"fixed","label":"Usual","hint":"h"}})"},
        {column + R"(["sortable","Price","h","price"]})",
         "invalid length 3, expected struct variant Column::Sortable with 4 elements"},
        {column + R"(["fixed","Usual"]})",
         "invalid length 1, expected struct variant Column::Fixed with 2 elements"},
        {column + R"([]})", "missing field `kind`"},
        {column + R"({"label":"Usual","hint":"h"}})", "missing field `kind`"},
        {column + R"({"kind":2,"label":"Usual","hint":"h"}})",
         "invalid value: integer `2`, expected variant index 0 <= i < 2"},
        {column + R"({"kind":true,"label":"Usual","hint":"h"}})",
         "invalid type: boolean `true`, expected variant identifier"},
        {column + R"({"kind":"Fixed","label":"Usual","hint":"h"}})",
         "unknown variant `Fixed`, expected `sortable` or `fixed`"},
        {column + R"("Price"})",
         "invalid type: string \"Price\", expected internally tagged enum Column"},
        {column +
             R"({"kind":"sortable","label":"P","hint":"h","sort":{"price":1},"state":"other"}})",
         "invalid type: integer `1`, expected unit"},
        {column +
             R"({"kind":"sortable","label":"P","hint":"h","sort":{"price":null,"name":null},"state":"other"}})",
         "invalid value: map, expected map with a single key"},
        {column + R"({"kind":"sortable","label":"P","hint":"h","sort":{},"state":"other"}})",
         "invalid value: map, expected map with a single key"},
        {column + R"({"kind":"sortable","label":"P","hint":"h","sort":7,"state":"other"}})",
         "invalid type: integer `7`, expected string or map"},
        {column + R"({"kind":"sortable","label":"P","hint":"h","sort":"Price","state":"other"}})",
         "unknown variant `Price`, " + std::string(kSorts)},
        {column + R"({"kind":"sortable","label":"P","hint":"h","sort":"price ","state":"other"}})",
         "unknown variant `price `, " + std::string(kSorts)},
        {column + R"({"kind":"sortable","label":"P","hint":"h","sort":"price","state":"Current"}})",
         "unknown variant `Current`, expected `current` or `other`"},
    });
}

TEST(ItemListRecords, ListAndAsk) {
    // An unknown key on a list is dropped. In the array form, columns and rows may mix nested
    // arrays with objects.
    expect_cases({
        {R"({"kind":"list","list":{"rows":[],"columns":[],"shown":"No items","page":2}})",
         R"({"kind":"list","list":{"shown":"No items","columns":[],"rows":[]}})"},
        {R"({"kind":"list","list":["4 items",[["fixed","Usual","h"]],[)" + kLine + "]]}",
         R"({"kind":"list","list":{"shown":"4 items","columns":[{"kind":"fixed","label":"Usual","hint":"h"}],"rows":[)" +
             kLine + "]}}"},
        {R"({"kind":"list","list":{"shown":"s","columns":{},"rows":[]}})",
         "invalid type: map, expected a sequence"},
    });
    // ItemListAsk writes sort before asked, the order item_list sends.
    EXPECT_EQ(tavik::json::write(ItemListAsk{ItemSort::sales, ""}),
              R"({"sort":"sales","asked":""})");
    // Only the quote, the backslash and the 0x01 control byte are escaped. The spaces and é pass
    // through raw, so the text is neither trimmed nor re-encoded.
    EXPECT_EQ(tavik::json::write(ItemListAsk{ItemSort::name, " Rune\"\\\x01é "}),
              "{\"sort\":\"name\",\"asked\":\" Rune\\\"\\\\\\u0001é \"}");
}

}  // namespace
